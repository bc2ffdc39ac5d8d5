; Unchained mode, two pages: page 0 (offset 0) and page 1 (offset 16000 of each plane) drawn with all planes at once (map mask 0Fh), then the start address flipped to page 1 (3E80h) after a retrace wait.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C4h
        mov ax, 0604h
        out dx, ax
        mov ax, 0F02h
        out dx, ax
        mov dx, 3D4h
        mov ax, 0014h
        out dx, ax
        mov ax, 0E317h
        out dx, ax
        push 0A000h
        pop es
        xor di, di
        mov cx, 16000
        mov al, 4
        rep stosb               ; page 0: plain red
        xor bx, bx
.row:   mov cx, 80
.col:   mov al, cl
        xor al, bl
        and al, 3Fh
        add al, 40h
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        mov dx, 3DAh
.ret:   in al, dx
        test al, 8
        jz .ret
        mov dx, 3D4h
        mov ax, 3E0Ch
        out dx, ax
        mov ax, 800Dh
        out dx, ax
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
