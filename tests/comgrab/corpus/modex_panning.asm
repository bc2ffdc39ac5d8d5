; Smooth scroll in unchained mode: start address 3 (12 pixels) plus pixel panning 2 (one more pixel in 256-colour mode), set in a vertical retrace; 1-pixel colour columns make every shift visible.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C4h
        mov ax, 0604h
        out dx, ax
        mov dx, 3D4h
        mov ax, 0014h
        out dx, ax
        mov ax, 0E317h
        out dx, ax
        push 0A000h
        pop es
        mov bp, 0
.plane: mov dx, 3C4h
        mov cx, bp
        mov ah, 1
        shl ah, cl
        mov al, 2
        out dx, ax
        xor di, di
        xor bx, bx
.row:   xor si, si
.col:   mov ax, si
        shl ax, 2
        add ax, bp              ; x
        mov ah, bl
        shr ah, 4
        and al, 0Fh
        shl ah, 4
        add al, ah
        stosb
        inc si
        cmp si, 80
        jb .col
        inc bx
        cmp bx, 204
        jb .row
        inc bp
        cmp bp, 4
        jb .plane
        mov dx, 3DAh
.vr:    in al, dx
        test al, 8
        jz .vr
        mov dx, 3D4h
        mov ax, 000Ch
        out dx, ax
        mov ax, 030Dh
        out dx, ax
        mov dx, 3DAh
        in al, dx
        mov dx, 3C0h
        mov al, 33h
        out dx, al
        mov al, 2
        out dx, al
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
