; Write mode 2 in unchained mode (GC 5 = 42h): the low 4 bits of each byte written pick 00h or FFh per plane, the bit mask (GC 8) changing every 8 rows keeps the latched bits loaded by a read first.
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
        mov ax, 5A5Ah           ; background byte in all four planes
        rep stosw
        mov dx, 3CEh
        mov ax, 4205h
        out dx, ax
        xor di, di
        xor bx, bx              ; row
.row:   mov ah, bl
        shr ah, 3
        mov al, 1
        mov cl, ah
        and cl, 7
        rol al, cl
        mov ah, bl
        and ah, 0F8h
        or ah, al               ; bit mask for this band
        mov al, 8
        out dx, ax
        mov cx, 80
.col:   mov al, [es:di]         ; load the latches
        mov al, cl
        add al, bl
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        mov ax, 0FF08h
        out dx, ax
        mov ax, 4005h
        out dx, ax
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
