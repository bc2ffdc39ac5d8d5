; Ends in mode 13h with INT 21h AH=00h (terminate, CS at the PSP) after an INT 16h AH=01h/00h key; sloped stripes built with ADD/ADC carries.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor ax, ax
        xor dx, dx
        mov cx, 64000
.px:    add dx, 4321
        adc al, 3
        mov bl, al
        and bl, 3Fh
        xchg al, bl
        add al, 20h
        stosb
        xchg al, bl
        loop .px
.poll:  mov ah, 1
        int 16h
        jz .poll
        mov ah, 0
        int 16h
        mov ah, 0
        int 21h
