; Key wait INT 21h AH=07h (direct input, no echo); y*y/x mix pattern, default palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, bx
        mul bx
        add ax, cx
        mov al, ah
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        mov ah, 7
        int 21h
        mov ax, 3
        int 10h
        ret
