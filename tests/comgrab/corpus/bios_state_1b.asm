; INT 10h state queries in mode 13h: AX=1A00h (display combination), AH=0Fh (mode, columns, page), AX=1130h BH=0 and BH=1 (the INT 1Fh/43h pointers, CX, DL), AH=1Bh BX=0 (64-byte state table: AL and its first 34 words) as bit rows.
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
        mov ax,1A00h
        int 10h
        SHOW ax,0
        SHOW bx,1
        mov ah,0Fh
        int 10h
        SHOW ax,2
        mov al,bh
        xor ah,ah
        SHOW ax,3
        mov ax,1130h
        mov bh,0
        int 10h
        mov [fp],bp
        SHOW es,4
        SHOW [fp],5
        SHOW cx,6
        xor dh,dh
        SHOW dx,7
        mov ax,1130h
        mov bh,1
        int 10h
        mov [fp],bp
        SHOW es,8
        SHOW [fp],9
        push ds
        pop es
        mov di,state
        mov ah,1Bh
        xor bx,bx
        int 10h
        xor ah,ah
        SHOW ax,10
        ; word 0/1 is a ROM pointer; the rest is the live state
        mov si,state
        mov bp,11
.w:     lodsw
        call rowbits
        inc bp
        cmp bp,11+21
        jb .w
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        ret
fp:     dw 0
state:  times 64 db 0EEh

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
