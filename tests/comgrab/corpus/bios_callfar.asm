; The BIOS reached without INT: PUSHF and CALL FAR through the vectors read from 0000:0040h (INT 10h: mode 13h, AH=0Ch pixels of a 128x128 square, mode 3) and 0000:0058h (INT 16h AH=00h key).
org 100h
        xor ax, ax
        mov fs, ax
        mov ax, 13h
        pushf
        call far [fs:10h * 4]
        xor dx, dx
.row:   xor cx, cx
.col:   mov al, cl
        xor al, dl
        shr al, 3
        add al, 32
        mov ah, 0Ch
        xor bh, bh
        push cx
        push dx
        add cx, 96
        add dx, 36
        pushf
        call far [fs:10h * 4]
        pop dx
        pop cx
        inc cx
        cmp cx, 128
        jb .col
        inc dx
        cmp dx, 128
        jb .row
        xor ah, ah
        pushf
        call far [fs:16h * 4]
        mov ax, 3
        pushf
        call far [fs:10h * 4]
        ret
