; Own palette (blue to yellow, 64 steps repeated) set with one rep outsb, and an integer "tunnel" of squares and XOR.
org 100h
        mov ax, 13h
        int 10h
        mov di, pal
        xor cx, cx
.mk:    mov al, cl
        and al, 63
        stosb
        stosb
        mov al, 63
        sub al, cl
        and al, 63
        stosb
        inc cx
        cmp cx, 256
        jb .mk
        mov dx, 3C8h
        xor al, al
        out dx, al
        inc dx
        mov si, pal
        mov cx, 768
        rep outsb
        push 0A000h
        pop es
        xor di, di
        mov bx, -100
.row:   mov cx, -160
.col:   mov ax, cx
        imul ax
        mov si, ax
        mov ax, bx
        imul ax
        add ax, si
        shr ax, 5
        mov dx, cx
        xor dx, bx
        add al, dl
        stosb
        inc cx
        cmp cx, 160
        jl .col
        inc bx
        cmp bx, 100
        jl .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
pal:
