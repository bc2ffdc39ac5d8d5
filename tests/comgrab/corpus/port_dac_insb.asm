; DAC read back with REP INSB: 3C7h = 0, then 768 bytes from 3C9h into a buffer; each value turned into 63 - v and the whole table sent back by byte OUTs in a LOOP; 256 swatches of the inverted default palette.
org 100h
        mov ax, 13h
        int 10h
        push ds
        pop es
        mov dx, 3C7h
        xor al, al
        out dx, al
        mov dx, 3C9h
        mov di, buf
        mov cx, 768
        rep insb
        mov si, buf
        mov cx, 768
.inv:   mov al, 63
        sub al, [si]
        mov [si], al
        inc si
        loop .inv
        mov dx, 3C8h
        xor al, al
        out dx, al
        inc dx
        mov si, buf
        mov cx, 768
.out:   lodsb
        out dx, al
        loop .out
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
buf:
