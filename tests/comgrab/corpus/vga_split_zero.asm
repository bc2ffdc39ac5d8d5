; Line compare 0 (all three bits cleared) with the start address at row 100: only scan line 0 shows the scrolled memory, the rest of the screen comes from address 0.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 320
        mov al, bl
        shr al, 2
        add al, 20h
        cmp bx, 100
        jb .p
        mov al, 0Ch
.p:     rep stosb
        inc bx
        cmp bx, 200
        jb .row
        mov dx, 3D4h
        mov ax, 1F0Ch
        out dx, ax
        mov ax, 400Dh
        out dx, ax
        mov ax, 0018h
        out dx, ax
        mov ax, 0F07h           ; mode 13h's overflow 1Fh without bit 4
        out dx, ax
        mov ax, 0109h
        out dx, ax
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
