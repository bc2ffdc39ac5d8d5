; Key wait by polling the BIOS keyboard buffer (0040:001Ah head against 001Ch tail), then emptying it; rings, default palette.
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
        imul ax
        mov si, ax
        mov ax, bx
        sub ax, 100
        imul ax
        add ax, si
        shr ax, 6
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        push 40h
        pop ds
.wait:  mov ax, [1Ah]
        cmp ax, [1Ch]
        je .wait
        mov ax, [1Ch]
        mov [1Ah], ax
        push cs
        pop ds
        mov ax, 3
        int 10h
        ret
