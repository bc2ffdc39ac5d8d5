; CGA mode 04h display registers: both banks filled by REP STOSB with a byte pattern, then the CRTC start address 0029h (word addressing: 82 bytes on in each bank, two lines and eight pixels).
org 100h
        mov ax, 4
        int 10h
        push 0B800h
        pop es
        cld
        xor di, di
.b:     mov ax, di
        mov cl, al
        shr ax, 5
        xor al, cl
        and al, 0E7h
        stosb
        cmp di, 4000h
        jb .b
        mov dx, 3D4h
        mov ax, 000Ch
        out dx, ax
        mov ax, 290Dh
        out dx, ax
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
