; INT 10h AX=1000h (set an attribute palette register) and AX=1002h (all sixteen and the border) called in mode 13h; 256 swatches.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 1000h
        mov bx, 0C01h           ; register 1 := 0Ch
        int 10h
        mov ax, 1000h
        mov bx, 3F05h           ; register 5 := 3Fh
        int 10h
        mov ax, 1002h
        push cs
        pop es
        mov dx, regs
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, bx
        shr ax, 3
        shl al, 4
        mov dx, cx
        shr dx, 4
        add al, dl
        stosb
        inc cx
        cmp cx, 256
        jb .col
        add di, 64
        inc bx
        cmp bx, 128
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
regs:   db 0, 9, 10, 11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 0
