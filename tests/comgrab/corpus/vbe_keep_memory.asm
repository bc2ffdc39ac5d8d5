; VBE mode set with bit 15 (BX=8013h, keep video memory) after a picture was drawn in BIOS mode 13h: the picture stays; then INT 10h AH=00h AL=93h (BIOS keep-memory bit) keeps it again.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor dx, dx
.row:   mov cx, 320
.col:   mov ax, cx
        sub ax, dx
        sar ax, 2
        and al, 3Fh
        add al, 40h
        stosb
        loop .col
        inc dx
        cmp dx, 200
        jb .row
        mov ax, 4F02h
        mov bx, 8013h
        int 10h
        mov di, 100*320         ; a stripe after the first mode set
        mov cx, 320*10
        mov al, 0Fh
        rep stosb
        mov ax, 0093h
        int 10h
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
