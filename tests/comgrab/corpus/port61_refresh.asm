; Delay by counting toggles of the refresh bit (port 61h bit 4), 20000 changes between drawing each quarter of the screen; a ramp in four colour groups.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov bl, 32
.part:  mov cx, 16000
        mov al, bl
.fill:  stosb
        inc al
        and al, 0Fh
        or al, bl
        loop .fill
        mov cx, 20000
        in al, 61h
        and al, 10h
        mov ah, al
.tog:   in al, 61h
        and al, 10h
        cmp al, ah
        je .tog
        mov ah, al
        loop .tog
        add bl, 16
        cmp bl, 96
        jb .part
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
