; INT 10h AH=0Ch (put pixel) draws a pattern, AH=0Dh (get pixel) reads it back for a mirrored copy.
org 100h
        mov ax, 13h
        int 10h
        xor dx, dx              ; row
.row:   xor cx, cx              ; column
.col:   mov al, cl
        xor al, dl
        and al, 63
        add al, 32
        mov ah, 0Ch
        xor bh, bh
        int 10h
        inc cx
        cmp cx, 96
        jb .col
        inc dx
        cmp dx, 96
        jb .row
        xor dx, dx
.row2:  xor cx, cx
.col2:  mov ah, 0Dh
        xor bh, bh
        int 10h
        push cx
        push dx
        neg cx
        add cx, 300
        add dx, 100
        mov ah, 0Ch
        int 10h
        pop dx
        pop cx
        inc cx
        cmp cx, 96
        jb .col2
        inc dx
        cmp dx, 96
        jb .row2
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
