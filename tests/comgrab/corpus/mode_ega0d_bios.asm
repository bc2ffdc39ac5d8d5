; EGA mode 0Dh through the BIOS: pixels by INT 10h AH=0Ch (a box XORed with bit 7 set), the lower half a copy turned upside down read back by AH=0Dh, AH=0Fh's AX as a row of cells, then AH=0Bh BH=00h background 01h.
org 100h
        mov ax, 0Dh
        int 10h
        xor dx, dx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 3
        mov bx, dx
        shr bx, 2
        xor ax, bx
        and al, 15
        mov ah, 0Ch
        xor bh, bh
        int 10h
        inc cx
        cmp cx, 320
        jb .col
        inc dx
        cmp dx, 100
        jb .row
        mov dx, 20
.xrow:  mov cx, 37
.xcol:  mov ax, 0C8Bh
        xor bh, bh
        int 10h
        inc cx
        cmp cx, 203
        jb .xcol
        inc dx
        cmp dx, 71
        jb .xrow
        xor dx, dx
.mrow:  xor cx, cx
.mcol:  mov ah, 0Dh
        xor bh, bh
        int 10h
        push dx
        neg dx
        add dx, 199
        mov ah, 0Ch
        int 10h
        pop dx
        inc cx
        cmp cx, 320
        jb .mcol
        inc dx
        cmp dx, 100
        jb .mrow
        mov ah, 0Fh
        int 10h
        mov si, ax
        mov bp, 16
        mov cx, 29
.bit:   shl si, 1
        mov al, 9
        jnc .zero
        mov al, 14
.zero:  mov dx, 92
.crow:  push cx
        mov di, 13
.cpix:  mov ah, 0Ch
        xor bh, bh
        int 10h
        inc cx
        dec di
        jnz .cpix
        pop cx
        inc dx
        cmp dx, 108
        jb .crow
        add cx, 17
        dec bp
        jnz .bit
        mov ax, 0B00h
        mov bx, 0001h
        int 10h
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
