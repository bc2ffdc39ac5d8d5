; Key wait on the BIOS keyboard buffer read through [si]: DS=0040h, LODSW of the head at 1Ah against the tail at [si]=1Ch; then INT 16h AH=00h takes the key.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov dl, 0
.row:   mov cx, 160
        mov ax, 0
.col:   mov al, cl
        add al, dl
        and al, 3Fh
        add al, 20h
        mov ah, al
        stosw
        loop .col
        inc dl
        cmp dl, 200
        jne .row
        push 40h
        pop ds
.wait:  mov si, 1Ah
        lodsw
        cmp ax, [si]
        je .wait
        push cs
        pop ds
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        ret
