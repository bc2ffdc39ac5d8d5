; CGA mode 04h drawn one pixel at a time by OR into B800h (bank by row bit 0, shift by column AND 3), a diagonal XORed with colour 3; INT 10h AH=0Bh BH=01h palette 0, BH=00h background 09h, AX=1000h on registers 1 and 3.
        org 100h
        mov ax, 0004h
        int 10h
        push 0B800h
        pop es
        xor dx, dx              ; row
.rows:  xor cx, cx              ; column
.cols:  mov ax, cx
        shr ax, 3
        mov bx, dx
        shr bx, 4
        add ax, bx
        and al, 3
        call plot_or
        inc cx
        cmp cx, 320
        jb .cols
        inc dx
        cmp dx, 200
        jb .rows
        xor dx, dx              ; a diagonal, three pixels wide
.diag:  mov cx, dx
        add cx, 60
        mov si, 3
.wide:  mov al, 3
        call plot_xor
        inc cx
        dec si
        jnz .wide
        inc dx
        cmp dx, 200
        jb .diag

        mov ah, 0Bh
        mov bx, 0100h           ; palette 0: green, red, brown
        int 10h
        mov ah, 0Bh
        mov bx, 0009h           ; background light blue
        int 10h
        mov ax, 1000h
        mov bx, 2D01h           ; register 1 to 2Dh
        int 10h
        mov ax, 1000h
        mov bx, 0703h           ; register 3 to 07h
        int 10h
        xor ax, ax
        int 16h
        mov ax, 0003h
        int 10h
        ret

; DI and the mask for the pixel at column CX, row DX; AL (0-3) shifted to
; its place.
locate:
        push cx
        mov di, dx
        shr di, 1
        imul di, di, 80
        test dl, 1
        jz .even
        add di, 2000h
.even:  mov bx, cx
        shr bx, 2
        add di, bx
        not cl
        and cl, 3
        shl cl, 1
        shl al, cl
        pop cx
        ret

plot_or:
        call locate
        or [es:di], al
        ret

plot_xor:
        call locate
        xor [es:di], al
        ret
