; Drawing backwards with the direction flag set: STD, then REP STOSB of whole rows from the last pixel down, a right-aligned triangle by REP STOSB from each row's end, and STOSW pairs stepping down two bytes; CLD before the BIOS calls.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        std
        mov di, 63999
        mov bx, 199
.row:   mov al, bl
        shr al, 2
        add al, 16
        mov cx, 320
        rep stosb
        dec bx
        jns .row
        mov bx, 199
.tri:   mov ax, bx
        mov dx, 320
        mul dx
        add ax, 319
        mov di, ax
        mov cx, bx
        inc cx
        mov al, 40
        rep stosb
        dec bx
        jns .tri
        mov di, 100 * 320 + 150
        mov cx, 60
        mov ax, 0E04h
.pair:  stosw
        sub di, 320 - 2
        loop .pair
        cld
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
