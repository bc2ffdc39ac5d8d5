; CGA mode 05h set by INT 10h AX=0005h, its rows written by REP STOSW (even rows at B800:0000h, odd at B800:2000h) with a word pattern turned by the row; AH=0Bh BH=00h BL=1Ch (background light red, intensity on).
org 100h
        mov ax, 5
        int 10h
        mov ax, 0B00h
        mov bx, 001Ch
        int 10h
        push 0B800h
        pop es
        cld
        xor bx, bx
.row:   mov di, bx
        shr di, 1
        imul di, di, 80
        test bl, 1
        jz .even
        add di, 2000h
.even:  mov ax, 1B6Ch
        mov cl, bl
        shr cl, 2
        rol ax, cl
        mov cx, 40
        rep stosw
        inc bx
        cmp bx, 200
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
