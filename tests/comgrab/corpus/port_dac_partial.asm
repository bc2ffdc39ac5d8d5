; A palette loop of 3*100+2 writes from entry 1 (not a multiple of 3): entries 1-100 complete, entry 101 only R and G; own palette, ramp.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C8h
        mov al, 1
        out dx, al
        inc dx
        xor cx, cx
.pal:   mov al, cl
        and al, 63
        out dx, al
        inc cx
        cmp cx, 3 * 100 + 2
        jb .pal
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 1
        cmp al, 110
        jb .put
        sub al, 50
.put:   stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
