; Horizontal pixel panning (attribute register 13h = 04h, two pixels in 256-colour mode) with the start address 0005h: the picture moves 22 pixels left.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov cx, 32000
.fill:  mov ax, di
        shr ax, 1
        mov bx, ax
        and al, 0Fh             ; 1-pixel columns of distinct colours
        shr bx, 8
        shl bl, 4
        add al, bl
        stosb
        loop .fill
        mov cx, 32000
.fill2: mov ax, di
        and al, 3Fh
        add al, 40h
        stosb
        loop .fill2
        mov dx, 3D4h
        mov ax, 000Ch
        out dx, ax
        mov ax, 050Dh
        out dx, ax
        mov dx, 3DAh
        in al, dx               ; attribute flip-flop to index
        mov dx, 3C0h
        mov al, 33h             ; register 13h, palette address source on
        out dx, al
        mov al, 04h
        out dx, al
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        ret
