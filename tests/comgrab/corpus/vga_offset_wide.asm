; Chained mode 13h with the CRTC offset (13h) raised from 28h to 3Ch: rows 480 bytes apart, the lower part past the 64 KB window.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor cx, cx              ; 65536 bytes: all of the window
.fill:  mov ax, di
        mov bx, 320
        xor dx, dx
        div bx                  ; ax = row, dx = column
        shr dx, 4
        and al, 0F8h
        add al, dl
        stosb
        loop .fill
        mov dx, 3D4h
        mov ax, 3C13h
        out dx, ax
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        ret
