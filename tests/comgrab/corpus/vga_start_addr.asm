; Chained mode 13h scrolled by the CRTC start address (0Ch/0Dh = 012Ch, 1200 bytes: 3 rows and 240 pixels), written high byte then low byte.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 0A000h
        mov es, ax
        xor di, di
        xor cx, cx
.fill:  mov ax, di
        mov bx, 200
        xor dx, dx
        div bx                  ; ax = offset / 200, dx = rest
        xor al, dl
        and al, 7Fh
        stosb
        loop .fill
        mov dx, 3D4h
        mov al, 0Ch
        out dx, al
        inc dx
        mov al, 01h
        out dx, al
        dec dx
        mov al, 0Dh
        out dx, al
        inc dx
        mov al, 2Ch
        out dx, al
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        int 20h
