; CGA mode 04h through the BIOS: INT 10h AH=0Bh BH=01h (palette 0) and BH=00h (background blue), pixels by AH=0Ch (a box XORed with bit 7 set), the right half a mirror read back by AH=0Dh, AH=0Fh's AX as a row of cells.
org 100h
        mov ax, 4
        int 10h
        mov ax, 0B00h
        mov bx, 0100h
        int 10h
        mov ax, 0B00h
        mov bx, 0001h
        int 10h
        xor dx, dx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 4
        mov bx, dx
        shr bx, 3
        add ax, bx
        and al, 3
        mov ah, 0Ch
        xor bh, bh
        int 10h
        inc cx
        cmp cx, 160
        jb .col
        inc dx
        cmp dx, 200
        jb .row
        mov dx, 60
.xrow:  mov cx, 40
.xcol:  mov ax, 0C83h
        xor bh, bh
        int 10h
        inc cx
        cmp cx, 120
        jb .xcol
        inc dx
        cmp dx, 140
        jb .xrow
        xor dx, dx
.mrow:  xor cx, cx
.mcol:  mov ah, 0Dh
        xor bh, bh
        int 10h
        push cx
        neg cx
        add cx, 319
        mov ah, 0Ch
        int 10h
        pop cx
        inc cx
        cmp cx, 160
        jb .mcol
        inc dx
        cmp dx, 200
        jb .mrow
        mov ah, 0Fh
        int 10h
        mov si, ax
        mov bp, 16              ; cells, high bit first, at x = 32 + 16*i
        mov cx, 32
.bit:   shl si, 1
        mov al, 1
        adc al, 0
        add al, al
        dec al                  ; 1 for a 0 bit, 3 for a 1 bit
        mov dx, 180
.crow:  push cx
        mov di, 12
.cpix:  mov ah, 0Ch
        xor bh, bh
        int 10h
        inc cx
        dec di
        jnz .cpix
        pop cx
        inc dx
        cmp dx, 192
        jb .crow
        add cx, 16
        dec bp
        jnz .bit
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
