; Ends by INT 27h (stay resident, DX = bytes to keep from the PSP) after the key and mode 3; before it INT 21h AH=62h (current PSP, against CS) and AH=51h as bit rows over a pattern of squared distances.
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
        mov di,40*320
        mov bx,40
.y:     xor cx,cx
.x:     mov ax,cx
        sub ax,160
        imul ax,ax
        mov dx,bx
        sub dx,120
        imul dx,dx
        add ax,dx
        shr ax,6
        add al,20h
        stosb
        inc cx
        cmp cx,320
        jb .x
        inc bx
        cmp bx,200
        jb .y
        mov ah,62h
        int 21h
        mov ax,cs
        xor ax,bx
        SHOW ax,0
        SHOW bx,1
        mov ah,51h
        int 21h
        mov ax,cs
        xor ax,bx
        SHOW ax,2
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        mov dx,theend
        int 27h
theend:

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
