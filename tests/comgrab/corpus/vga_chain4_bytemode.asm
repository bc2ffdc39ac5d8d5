; Chain-4 left on while the CRTC goes to byte mode (doubleword off, 17h = E3h): the display scans the planes, where chained byte n sits in plane n AND 3 at n AND NOT 3, so only every fourth group of four pixels shows.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.fill:  mov ax, bx
        mov cl, 7
        shr ax, cl
        xor al, bl
        stosb
        inc bx
        jnz .fill
        mov dx, 3D4h
        mov ax, 0014h
        out dx, ax
        mov ax, 0E317h
        out dx, ax
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
