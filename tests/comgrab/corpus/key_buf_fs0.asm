; Key wait on the BIOS buffer addressed from segment 0 through FS (0000:041Ah head minus 0000:041Ch tail); ends in mode 13h with INT 21h AH=4Ch.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
.px:    mov ax, di
        shr ax, 5
        xor ax, di
        and al, 0Fh
        or al, 0B0h
        stosb
        cmp di, 64000
        jne .px
        xor ax, ax
        mov fs, ax
.wait:  mov ax, [fs:41Ah]
        sub ax, [fs:41Ch]
        jz .wait
        mov ah, 4Ch
        int 21h
