; Port 3C6h PEL mask set to 0Fh (read back and shown), then all 256 indices drawn: the mask folds them onto 16 colours.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C6h
        mov al, 0Fh
        out dx, al
        in al, dx
        mov [mask], al
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, bx
        shr ax, 3
        shl al, 4
        mov dx, cx
        shr dx, 4
        add al, dl
        stosb
        inc cx
        cmp cx, 256
        jb .col
        mov al, [mask]
        mov cx, 64
        rep stosb
        inc bx
        cmp bx, 128
        jb .row
        xor ah, ah
        int 16h
        mov dx, 3C6h
        mov al, 0FFh
        out dx, al
        mov ax, 3
        int 10h
        ret
mask:   db 0
