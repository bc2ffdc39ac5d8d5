; Key wait by polling port 64h (bit 0, output buffer full) and reading port 60h until Esc; brick pattern.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov al, 4               ; brick
        test bl, 7
        jz .mortar
        mov ax, cx
        test bl, 8
        jz .even
        add ax, 8
.even:  test al, 15
        mov al, 4
        jnz .put
.mortar: mov al, 7
.put:   stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
.wait:  in al, 64h
        test al, 1
        jz .wait
        in al, 60h
        cmp al, 1
        jne .wait
        mov ax, 3
        int 10h
        ret
