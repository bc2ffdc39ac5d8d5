; DAC written with word OUTs to 3C8h (index in AL, red in AH going to 3C9h), then green and blue as byte OUTs to 3C9h; 256 swatches of the new palette.
org 100h
        mov ax, 13h
        int 10h
        xor bx, bx
.pal:   mov dx, 3C8h
        mov al, bl
        mov ah, bl
        shr ah, 2
        out dx, ax
        inc dx
        mov al, bl
        imul ax, ax, 3
        and al, 3Fh
        out dx, al
        mov al, bl
        shr al, 2
        not al
        and al, 3Fh
        out dx, al
        inc bl
        jnz .pal
        call sw256
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
; All 256 indices as 20x12 swatches, 16 to a row, rows 0-191.
sw256:  push 0A000h
        pop es
        xor di, di
        xor dx, dx
.r:     mov bp, 12
.l:     mov al, dh
        shl al, 4
        mov bl, 16
.c:     mov cx, 20
        rep stosb
        inc al
        dec bl
        jnz .c
        dec bp
        jnz .l
        inc dh
        cmp dh, 16
        jb .r
        ret
