; INT 10h DAC calls in other forms: AX=1012h block of 6 from entry 250 (to the end), AX=1017h reads 8 back from 248, AX=1010h sets entry 0 from 1015h's read of entry 4 with red and blue swapped, 1012h writes the read block at 16; 256 swatches and the read values as bit rows.
org 100h
%macro SHOW 2
        mov ax,%1
        mov bp,%2
        call rowbits
%endmacro
        mov ax,13h
        int 10h
        push 0A000h
        pop es
        cld
        xor di,di
        mov cx,32000
        mov ax,1414h
        rep stosw
        push ds
        pop es
        mov ax,1012h
        mov bx,250
        mov cx,6
        mov dx,blk
        int 10h
        mov ax,1017h
        mov bx,248
        mov cx,8
        mov dx,back
        int 10h
        mov ax,1015h
        mov bx,4
        int 10h
        and dx,0FF00h
        mov [r4],dx
        mov [r4+2],cx
        xchg dh,cl
        mov ax,1010h
        xor bx,bx
        int 10h
        mov ax,1012h
        mov bx,16
        mov cx,8
        mov dx,back
        int 10h
        ; swatches, 16x12 each, below the rows
        push 0A000h
        pop es
        mov di,8*6*320
        xor bx,bx
.y:     mov dx,9
.l:     mov al,bl
        mov cx,16
.x:     push cx
        mov cx,20
        rep stosb
        pop cx
        inc al
        loop .x
        dec dx
        jnz .l
        add bl,16
        jnz .y
        mov si,back
        xor bp,bp
.w:     lodsw
        call rowbits
        inc bp
        cmp bp,6
        jb .w
        SHOW [r4],6
        SHOW [r4+2],7
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        ret
blk:    db 63,0,0, 0,63,0, 0,0,63, 63,63,0, 0,63,63, 63,0,63
back:   times 24 db 0EEh
r4:     dd 0

; rowbits: AX drawn as 16 cells (bit 15 at the left, green 1, red 0) on row BP,
; rows 6 pixels apart
rowbits:
        pusha
        push es
        push 0A000h
        pop es
        mov dx,ax
        imul di,bp,6*320
        mov cx,16
.cell:  mov al,4
        shl dx,1
        jnc .put
        mov al,2
.put:   push cx
        mov bx,5
.line:  mov cx,18
        rep stosb
        add di,320-18
        dec bx
        jnz .line
        sub di,5*320-20
        pop cx
        loop .cell
        pop es
        popa
        ret
