; Key poll INT 16h AH=02h (shift flags: either Shift) and AH=01h (any key); concentric squares, default palette.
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
.py:    cmp ax, dx
        jae .big
        mov ax, dx
.big:   shr ax, 2
        add al, 32
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
.wait:  mov ah, 2
        int 16h
        test al, 3
        jnz .done
        mov ah, 1
        int 16h
        jz .wait
        xor ah, ah
        int 16h
.done:  mov ax, 3
        int 10h
        ret
