; Key wait by polling port 60h until the Esc make code (01h); diamond pattern, default palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        sub ax, 160
        jns .px
        neg ax
.px:    mov dx, bx
        sub dx, 100
        jns .py
        neg dx
.py:    add ax, dx
        shr ax, 3
        add al, 40
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
.wait:  in al, 60h
        dec al
        jnz .wait
        mov ax, 3
        int 10h
        ret
