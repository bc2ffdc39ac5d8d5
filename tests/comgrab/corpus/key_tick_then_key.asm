; Waits nine BIOS ticks on 0040:006Ch between drawing the top and the bottom half, then waits for a key with INT 16h AH=00h; sets mode 3 and ends with INT 21h AX=4C00h.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov cx, 32000
        mov al, 28h
.top:   stosb
        inc al
        and al, 3Fh
        or al, 20h
        loop .top
        push 40h
        pop ds
        mov bx, 9
.tick:  mov ax, [6Ch]
.same:  cmp ax, [6Ch]
        je .same
        dec bx
        jnz .tick
        push cs
        pop ds
        mov cx, 32000
.bot:   mov ax, di
        shr ax, 4
        and al, 0Fh
        add al, 50h
        stosb
        loop .bot
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        mov ax, 4C00h
        int 21h
