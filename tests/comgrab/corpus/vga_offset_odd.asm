; CRTC offset 29h in chained mode 13h (rows 328 bytes apart instead of 320): a picture drawn for 320-byte rows shears to the left by 8 pixels a row.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 320
.col:   mov al, cl
        shr al, 4
        add al, bl
        and al, 0Fh
        add al, 20h
        cmp cl, 160
        jb .p
        mov al, 28h
.p:     stosb
        loop .col
        inc bx
        cmp bx, 204
        jb .row
        mov dx, 3D4h
        mov al, 13h
        out dx, al
        inc dx
        mov al, 29h
        out dx, al
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
