; Unchained 256-colour mode: 3C4h/3C5h (memory mode, map mask), 3D4h/3D5h (underline, mode control); pixels written plane by plane.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C4h
        mov ax, 0604h           ; chain-4 off
        out dx, ax
        mov ax, 0F02h           ; all four planes
        out dx, ax
        push 0A000h
        pop es
        xor di, di
        xor ax, ax
        mov cx, 8000h
        rep stosw
        mov dx, 3D4h
        mov ax, 0014h           ; doubleword mode off
        out dx, ax
        mov ax, 0E317h          ; byte mode on
        out dx, ax
        mov bp, 0               ; plane
.plane: mov dx, 3C4h
        mov al, 2
        out dx, al
        inc dx
        mov cx, bp
        mov al, 1
        shl al, cl
        out dx, al
        xor di, di
        xor bx, bx              ; y
.row:   xor si, si              ; x / 4
.col:   mov ax, si
        shl ax, 2
        add ax, bp              ; x
        xor al, bl
        and al, 127
        add al, 16
        stosb
        inc si
        cmp si, 80
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        inc bp
        cmp bp, 4
        jb .plane
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
