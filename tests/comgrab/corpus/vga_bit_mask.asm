; Bit mask register (GC 8) in write mode 0, unchained: a diagonal pattern in all planes, then every byte read (latches) and rewritten with mask 0Fh, 3Ch, F0h in three bands: unmasked bits keep the latched value.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C4h
        mov ax, 0604h
        out dx, ax
        mov ax, 0F02h
        out dx, ax
        mov dx, 3D4h
        mov ax, 0014h
        out dx, ax
        mov ax, 0E317h
        out dx, ax
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 80
.col:   mov al, cl
        add al, bl
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        mov dx, 3CEh
        xor di, di
        mov si, masks
        mov bp, 3
.band:  mov ah, [si]
        inc si
        mov al, 8
        out dx, ax
        mov cx, 5360
.px:    mov al, [es:di]
        mov al, 0E7h
        stosb
        loop .px
        dec bp
        jnz .band
        mov ax, 0FF08h
        out dx, ax
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        ret
masks:  db 0Fh, 3Ch, 0F0h
