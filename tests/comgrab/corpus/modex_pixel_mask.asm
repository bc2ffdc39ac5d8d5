; Mode X style (mode 13h, then seq 4 = 06h, CRTC 14h = 00h, 17h = E3h): one pixel at a time, map mask = 1 << (x AND 3) sent as a word OUT, offset y*80 + x/4.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C4h
        mov ax, 0604h
        out dx, ax
        mov dx, 3D4h
        mov ax, 0014h
        out dx, ax
        mov ax, 0E317h
        out dx, ax
        push 0A000h
        pop es
        xor si, si              ; y
.row:   xor bx, bx              ; x
.col:   mov cl, bl
        and cl, 3
        mov ah, 1
        shl ah, cl
        mov al, 2
        mov dx, 3C4h
        out dx, ax
        imul di, si, 80
        mov dx, bx
        shr dx, 2
        add di, dx
        mov al, bl
        shr al, 1
        xor ax, si
        and al, 3Fh
        add al, 20h
        mov [es:di], al
        inc bx
        cmp bx, 320
        jb .col
        inc si
        cmp si, 200
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
