; Key wait INT 16h AH=00h; x XOR y pattern in the default palette; ends with INT 20h.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx              ; y
.row:   xor cx, cx              ; x
.col:   mov al, cl
        xor al, bl
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        int 20h
