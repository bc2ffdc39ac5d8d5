; EGA mode 0Dh pages: INT 10h AH=0Ch with BH=01h draws on page 1 (2000h bytes on), BH=09h nowhere, AH=0Dh reads page 1 back; CRTC start address 2000h (3D4h index 0Ch) shows page 1; before, mode 04h with AH=0Bh palette 0 and mode 03h, so AH=0Bh BH=00h in 0Dh takes the palette 03h noted.
org 100h
        mov ax, 4
        int 10h
        mov ax, 0B00h
        mov bx, 0100h
        int 10h
        mov ax, 3
        int 10h
        mov ax, 0Dh
        int 10h
        xor dx, dx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 3
        mov bx, dx
        shr bx, 3
        add ax, bx
        and al, 15
        mov ah, 0Ch
        mov bh, 1
        int 10h
        inc cx
        cmp cx, 320
        jb .col
        inc dx
        cmp dx, 100
        jb .row
        mov dx, 50
.brow:  mov cx, 100
.bcol:  mov ax, 0C0Fh
        mov bh, 9
        int 10h
        mov ax, 0C0Eh
        xor bh, bh
        int 10h
        inc cx
        cmp cx, 200
        jb .bcol
        inc dx
        cmp dx, 150
        jb .brow
        mov dx, 100
.mrow:  xor cx, cx
.mcol:  push dx
        sub dx, 100
        mov ah, 0Dh
        mov bh, 1
        int 10h
        pop dx
        push cx
        neg cx
        add cx, 319
        xor al, 5
        mov ah, 0Ch
        int 10h
        pop cx
        inc cx
        cmp cx, 320
        jb .mcol
        inc dx
        cmp dx, 200
        jb .mrow
        mov ax, 0B00h
        mov bx, 0002h
        int 10h
        mov dx, 3D4h
        mov ax, 200Ch
        out dx, ax
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
