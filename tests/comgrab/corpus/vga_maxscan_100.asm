; Maximum scan line (CRTC 09h) raised from 1 to 3 in mode 13h: each memory row shown on four scan lines, only rows 0-99 of memory visible (320x100 look).
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 320
.col:   mov al, bl
        test cl, 4
        jz .a
        not al
.a:     and al, 7Fh
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jne .row
        mov dx, 3D4h
        mov al, 9
        out dx, al
        inc dx
        in al, dx
        and al, 0E0h
        or al, 3
        out dx, al
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
