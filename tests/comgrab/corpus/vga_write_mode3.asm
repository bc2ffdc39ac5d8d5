; Write mode 3 in unchained mode (GC 5 = 43h): set/reset (GC 0) gives the colour per 20-row band, the byte written (ANDed with the bit mask FFh) selects which bits of each plane take it; rotate (GC 3) 0.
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
        mov cx, 8000h
        mov ax, 0C3C3h
        rep stosw
        mov dx, 3CEh
        mov ax, 4305h
        out dx, ax
        mov ax, 0FF08h
        out dx, ax
        xor di, di
        xor bx, bx
.row:   mov ax, bx
        mov cl, 20
        div cl
        mov ah, al
        add ah, 3
        mov al, 0               ; set/reset
        out dx, ax
        mov cx, 80
.col:   mov al, [es:di]         ; latches
        mov al, cl
        xor al, bl
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        mov ax, 0000h
        out dx, ax
        mov ax, 4005h
        out dx, ax
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        ret
