; Scan doubling by CRTC 09h bit 7 with maximum scan line 1 (81h): each memory row on four scan lines, 100 rows shown; rows numbered by colour.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov al, bl
        mov cx, 320
        rep stosb
        inc bx
        cmp bx, 200
        jb .row
        mov dx, 3D4h
        mov ax, 8109h
        out dx, ax
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
