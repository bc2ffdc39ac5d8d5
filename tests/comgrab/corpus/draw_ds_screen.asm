; DS=A000h: pixels written with MOV [BX+SI] (BX = row start, SI = column), the colour table read through a CS: override; then a column copied with MOVSB from DS:SI to ES:DI inside the screen.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 0A000h
        mov ds, ax
        mov es, ax
        xor bx, bx
.row:   xor si, si
.col:   mov ax, si
        xor ax, bx
        shr ax, 3
        and ax, 7
        mov di, ax
        mov al, [cs:colours+di]
        add al, bh
        mov [bx+si], al
        inc si
        cmp si, 320
        jb .col
        add bx, 320
        cmp bx, 64000
        jb .row
        xor bx, bx
.copy:  lea si, [bx+20]
        lea di, [bx+300]
        mov cx, 16
        rep movsb
        add bx, 320
        cmp bx, 64000
        jb .copy
        push cs
        pop ds
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
colours: db 1, 4, 9, 12, 2, 14, 5, 11
