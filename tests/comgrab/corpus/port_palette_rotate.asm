; Palette cycling: 40 frames, each after a vertical retrace, rotating entries 1-255 by one and sending all 768 bytes with REP OUTSB to 3C9h; the picture shows the palette after the 40th turn.
org 100h
        mov ax, 13h
        int 10h
        mov di, pal
        xor cx, cx
.p:     mov al, cl
        and al, 3Fh
        stosb
        mov al, cl
        shr al, 2
        stosb
        mov al, 63
        sub al, cl
        and al, 3Fh
        stosb
        inc cl
        jnz .p
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 320
.col:   mov ax, cx
        add ax, bx
        shr ax, 1
        or al, 1
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        push ds
        pop es
        mov bp, 40
.frame: mov dx, 3DAh
.a:     in al, dx
        test al, 8
        jnz .a
.b:     in al, dx
        test al, 8
        jz .b
        mov si, pal+3
        mov di, tmp
        movsw
        movsb
        mov si, pal+6
        mov di, pal+3
        mov cx, 254*3
        rep movsb
        mov si, tmp
        movsw
        movsb
        mov dx, 3C8h
        xor al, al
        out dx, al
        inc dx
        mov si, pal
        mov cx, 768
        rep outsb
        dec bp
        jnz .frame
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
tmp:    db 0, 0, 0
pal:
