; Tiny-intro habits: AH=0 at start (MOV AL,13h alone sets the mode), LES BP,[BX] with BX=0 takes ES from the PSP's top-of-memory word (9FFFh), DI=FFFEh at start; every pixel from MUL DI by 0CCCDh (row and column in DH/DL), AAM 24 and SALC; all 65536 bytes of ES written.
org 100h
        mov al, 13h
        int 10h
        les bp, [bx]
.px:    mov ax, 0CCCDh
        mul di
        mov al, dh
        xor al, dl
        aam 24
        cmp al, 12
        db 0D6h
        and al, ah
        add al, 32
        stosb
        cmp di, 0FFFEh
        jne .px
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
