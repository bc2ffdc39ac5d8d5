; Key wait INT 21h AH=08h (input without echo); grid lines on a coloured field, default palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov al, 1
        test cl, 15
        jz .line
        test bl, 15
        jnz .put
.line:  mov al, 14
.put:   stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        mov ah, 8
        int 21h
        mov ax, 3
        int 10h
        ret
