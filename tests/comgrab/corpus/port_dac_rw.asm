; Ports 3C7h/3C9h read the default palette, 3C8h/3C9h write it back halved and channel-swapped; port 3CCh (misc output) shown.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C7h
        xor al, al
        out dx, al
        add dx, 2
        mov di, table
        mov cx, 768
.read:  in al, dx
        mov [di], al
        inc di
        loop .read
        mov dx, 3C8h
        xor al, al
        out dx, al
        inc dx
        mov si, table
        mov cx, 256
.write: mov al, [si + 2]
        out dx, al
        mov al, [si]
        shr al, 1
        out dx, al
        mov al, [si + 1]
        out dx, al
        add si, 3
        loop .write
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 4
        mov dx, bx
        shr dx, 4
        shl dx, 4
        add ax, dx
        stosb
        inc cx
        cmp cx, 256
        jb .col
        add di, 64
        inc bx
        cmp bx, 160
        jb .row
        mov dx, 3CCh
        in al, dx
        mov di, 170 * 320
        mov cx, 320 * 20
        rep stosb
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
table:
