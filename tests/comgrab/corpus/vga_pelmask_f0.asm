; PEL mask 3C6h = F0h after drawing all 256 indices in 20x12 swatches: only the high nibble reaches the DAC (entries 0, 16, 32... shown).
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx              ; y
.row:   xor si, si              ; x
.col:   mov ax, bx
        mov cl, 12
        div cl                  ; al = y / 12 (0..16)
        mov ah, al
        shl ah, 4
        mov ax, si
        mov cl, 20
        div cl
        mov dl, al              ; x / 20
        mov ax, bx
        mov cl, 12
        div cl
        shl al, 4
        add al, dl
        stosb
        inc si
        cmp si, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        mov dx, 3C6h
        mov al, 0F0h
        out dx, al
        mov ah, 8
        int 21h
        mov ax, 3
        int 10h
        ret
