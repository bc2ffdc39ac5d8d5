; Ends in mode 13h with INT 20h after an INT 21h AH=08h key wait; vertical gradient bands drawn row by row with rep stosb.
org 100h
        mov ax, 0013h
        int 10h
        mov ax, 0A000h
        mov es, ax
        xor di, di
        xor bx, bx
.row:   mov al, bl
        shr al, 1
        add al, 16
        mov cx, 320
        rep stosb
        inc bx
        cmp bl, 200
        jne .row
        mov ah, 08h
        int 21h
        int 20h
