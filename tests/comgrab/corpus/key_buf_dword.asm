; Key wait on the BIOS keyboard buffer by one 32-bit read of 0000:041Ah (head in the low word, tail in the high word, compared after SHR EDX,16); the key dropped by writing the tail into the head.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
.px:    mov ax, di
        xor al, ah
        and al, 0F8h
        shr al, 2
        add al, 16
        stosb
        cmp di, 64000
        jb .px
        xor ax, ax
        mov fs, ax
.wait:  mov eax, [fs:41Ah]
        mov edx, eax
        shr edx, 16
        cmp ax, dx
        je .wait
        mov [fs:41Ah], dx
        mov ax, 3
        int 10h
        ret
