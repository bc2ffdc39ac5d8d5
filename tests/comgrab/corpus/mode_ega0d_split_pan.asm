; EGA mode 0Dh display registers: each plane filled through the map mask with its own byte pattern, then the CRTC start address 0193h, pixel panning 5 (attribute 13h by port 3C0h) and line compare 12Bh (CRTC 18h = 2Bh, bit 8 already set in 07h): from line 150 the screen restarts at 0.
org 100h
        mov ax, 0Dh
        int 10h
        push 0A000h
        pop es
        cld
        mov dx, 3C4h
        mov bx, 1               ; plane bit
        mov bp, 3               ; multiplier
.plane: mov ah, bl
        mov al, 2
        out dx, ax
        xor di, di
        xor si, si
.byte:  mov ax, si
        imul ax, bp
        mov cx, si
        shr cx, 6
        add ax, cx
        stosb
        inc si
        cmp si, 8000h
        jb .byte
        inc bp
        shl bl, 1
        cmp bl, 16
        jb .plane
        mov ax, 0F02h
        out dx, ax
        mov dx, 3D4h
        mov ax, 010Ch
        out dx, ax
        mov ax, 930Dh
        out dx, ax
        mov ax, 2B18h
        out dx, ax
        mov dx, 3DAh
        in al, dx
        mov dx, 3C0h
        mov al, 33h
        out dx, al
        mov al, 5
        out dx, al
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
