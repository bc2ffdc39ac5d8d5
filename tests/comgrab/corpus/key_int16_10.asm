; Key wait INT 16h AH=10h (extended keyboard read); diagonal stripes, default palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        add ax, bx
        shr ax, 3
        and al, 15
        add al, 16
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        mov ah, 10h
        int 16h
        mov ax, 3
        int 10h
        ret
