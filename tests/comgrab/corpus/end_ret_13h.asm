; Ends in mode 13h with RET (to the INT 20h at PSP:0) after an INT 16h AH=00h key; text mode never restored.
org 100h
        mov al, 13h
        int 10h
        push word 0A000h
        pop es
        xor di, di
        mov cx, 64000
.px:    mov ax, di
        xor al, ah
        shr al, 2
        add al, 32
        stosb
        loop .px
        xor ah, ah
        int 16h
        ret
