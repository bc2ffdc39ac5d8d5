; Unchained mode with a 640-pixel virtual width (CRTC offset 50h, 160 bytes a plane row) scrolled right by 84 pixels: start address 21 (bytes) and pixel panning 0 left as BIOS set it.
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
        mov ax, 5013h
        out dx, ax
        push 0A000h
        pop es
        mov bp, 0               ; plane
.plane: mov dx, 3C4h
        mov cx, bp
        mov ah, 1
        shl ah, cl
        mov al, 2
        out dx, ax
        xor di, di
        xor bx, bx              ; y
.row:   xor si, si              ; x / 4 in 0..159
.col:   mov ax, si
        shl ax, 2
        add ax, bp              ; x 0..639
        mov dx, ax
        shr dx, 5               ; 20 columns of 32
        add dl, bl
        and dl, 0Fh
        shr ax, 6
        add dl, 20h
        test al, 1
        jz .p
        add dl, 30h
.p:     mov al, dl
        stosb
        inc si
        cmp si, 160
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        inc bp
        cmp bp, 4
        jb .plane
        mov dx, 3D4h
        mov ax, 000Ch
        out dx, ax
        mov ax, 150Dh
        out dx, ax
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
