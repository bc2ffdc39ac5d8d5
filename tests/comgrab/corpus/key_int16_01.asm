; Key poll INT 16h AH=01h until a key, then AH=00h takes it; x*y pattern, default palette; ends with RET.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        mul bl
        shr ax, 3
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
.wait:  mov ah, 1
        int 16h
        jz .wait
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
