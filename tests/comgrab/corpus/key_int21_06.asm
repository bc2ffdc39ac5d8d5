; Key poll INT 21h AH=06h DL=FFh (direct console input, ZF set when none); triangles, default palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        sub ax, bx
        and al, 63
        add al, 100
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
.wait:  mov ah, 6
        mov dl, 0FFh
        int 21h
        jz .wait
        mov ax, 3
        int 10h
        ret
