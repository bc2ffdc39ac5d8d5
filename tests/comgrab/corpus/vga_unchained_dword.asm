; Chain-4 turned off with the CRTC left in doubleword mode, then all four planes cleared to colour 0 through the map mask: the display keeps the chained picture drawn before.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor dx, dx
.row:   xor cx, cx
.px:    mov ax, cx
        add ax, dx
        shr ax, 1
        xor al, dl
        stosb
        inc cx
        cmp cx, 320
        jne .px
        inc dx
        cmp dx, 200
        jne .row
        mov dx, 3C4h
        mov ax, 0604h
        out dx, ax
        mov ax, 0F02h
        out dx, ax
        xor di, di
        xor ax, ax
        mov cx, 8000h
        rep stosw
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
