; Key wait INT 21h AH=01h (read with echo); vertical bars, default palette; ends with INT 21h AH=4Ch.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov dx, 200
.row:   xor cx, cx
.col:   mov al, cl
        shr al, 2
        stosb
        inc cx
        cmp cx, 320
        jb .col
        dec dx
        jnz .row
        mov ah, 1
        int 21h
        mov ax, 3
        int 10h
        mov ax, 4C00h
        int 21h
