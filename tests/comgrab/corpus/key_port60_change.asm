; Key wait by reading port 60h once and polling until it reads something else; rings from x*x+y*y from 16-bit IMUL squares.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov si, -100
.row:   mov bx, -160
.col:   mov ax, bx
        imul bx
        mov cx, ax
        mov ax, si
        imul si
        add ax, cx
        shr ax, 7
        and al, 1Fh
        add al, 20h
        stosb
        inc bx
        cmp bx, 160
        jl .col
        inc si
        cmp si, 100
        jl .row
        in al, 60h
        mov ah, al
.wait:  in al, 60h
        cmp al, ah
        je .wait
        mov ax, 3
        int 10h
        ret
