; INT 15h AH=86h (wait CX:DX microseconds) and INT 1Ah AH=00h (tick count) as delays between drawing steps.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov bx, 10              ; ten bands of 20 rows
.band:  mov ah, 86h
        xor cx, cx
        mov dx, 20000           ; 20 ms
        int 15h
        xor ah, ah
        int 1Ah
        mov si, dx
.tick:  xor ah, ah
        int 1Ah
        cmp dx, si
        je .tick
        mov al, bl
        add al, 40
        mov cx, 320 * 20
        rep stosb
        dec bx
        jnz .band
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
