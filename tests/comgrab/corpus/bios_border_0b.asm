; INT 10h AH=0Bh in mode 13h: BH=00h BL=1Ch (background and border colour), then BH=01h BL=01h (CGA palette select); 256 swatches drawn after.
org 100h
        mov ax, 13h
        int 10h
        mov ah, 0Bh
        mov bx, 001Ch
        int 10h
        mov ah, 0Bh
        mov bx, 0101h
        int 10h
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
