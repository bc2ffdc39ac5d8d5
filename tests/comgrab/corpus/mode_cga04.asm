; CGA mode 04h (320x200, 4 colours) set by INT 10h AX=0004h: even rows at B800:0000h, odd rows at B800:2000h, 80 bytes a row, four 2-bit pixels a byte; a band pattern per row.
org 100h
        mov ax, 4
        int 10h
        push 0B800h
        pop es
        xor bx, bx
.row:   mov di, bx
        shr di, 1
        imul di, di, 80
        test bl, 1
        jz .even
        add di, 2000h
.even:  mov cx, 80
.col:   mov al, cl
        add al, bl
        shr al, 3
        and al, 3
        mov ah, 55h
        mul ah
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
