; Key poll INT 16h AH=11h until a key, then AH=10h takes it; checkerboard of 8x8 cells, default palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 3
        mov dx, bx
        shr dx, 3
        add ax, dx
        and al, 1
        mov ah, 40
        mul ah
        add al, cl
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
.wait:  mov ah, 11h
        int 16h
        jz .wait
        mov ah, 10h
        int 16h
        mov ax, 3
        int 10h
        ret
