; Maximum scan line (CRTC 09h) set to C1h: double scan on top of two lines a row, so each memory row shows on four scan lines and rows 0-99 fill the screen.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor dx, dx
.row:   xor cx, cx
.px:    mov al, dl
        add al, cl
        and al, 0F8h
        or al, 4
        xor al, cl
        stosb
        inc cx
        cmp cx, 320
        jne .px
        inc dx
        cmp dx, 200
        jne .row
        mov dx, 3D4h
        mov ax, 0C109h
        out dx, ax
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
