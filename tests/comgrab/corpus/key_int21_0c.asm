; Key wait INT 21h AH=0Ch AL=07h (flush the buffer, then direct input); stepped colour ramp, default palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 5
        mov dx, bx
        shr dx, 5
        imul dx, dx, 10
        add ax, dx
        add al, 176
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        mov ax, 0C07h
        int 21h
        mov ax, 3
        int 10h
        ret
