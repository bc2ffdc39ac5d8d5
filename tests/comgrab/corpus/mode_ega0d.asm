; EGA mode 0Dh (320x200, 16 colours, planar at A000h, 40 bytes a row) set by INT 10h AX=000Dh; each plane written through the map mask (3C4h index 2) with 8-pixel columns whose colour is (column + row/8) AND 15.
org 100h
        mov ax, 0Dh
        int 10h
        push 0A000h
        pop es
        mov dx, 3C4h
        mov bp, 1
.plane: mov ax, bp
        mov ah, al
        mov al, 2
        out dx, ax
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, bx
        shr ax, 3
        add ax, cx
        and ax, bp
        neg al
        sbb al, al
        stosb
        inc cx
        cmp cx, 40
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        shl bp, 1
        cmp bp, 16
        jb .plane
        mov ax, 0F02h
        out dx, ax
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
