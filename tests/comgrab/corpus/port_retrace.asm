; Port 3DAh retrace waits (bit 3 vertical retrace, both edges; bit 0 display enable) between drawing steps; own grey palette.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C8h
        xor al, al
        out dx, al
        inc dx
.grey:  out dx, al
        out dx, al
        out dx, al
        inc ax
        cmp al, 64
        jb .grey
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.band:  mov dx, 3DAh
.end:   in al, dx
        test al, 8
        jnz .end
.start: in al, dx
        test al, 8
        jz .start
.de:    in al, dx               ; wait for display enable (bit 0 clear)
        test al, 1
        jnz .de
        mov al, bl
        mov cx, 320 * 4
        rep stosb
        inc bx
        cmp bx, 50
        jb .band
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
