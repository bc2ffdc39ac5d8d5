; Ends by staying resident: after an INT 16h AH=00h key and mode 3, INT 21h AX=3100h keeps 20h paragraphs; the picture is a Moire of squared distances from two centres.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        sub ax, 100
        imul ax
        mov si, ax
        mov ax, bx
        sub ax, 80
        imul ax
        add si, ax
        mov ax, cx
        sub ax, 220
        imul ax
        mov bp, ax
        mov ax, bx
        sub ax, 120
        imul ax
        add ax, bp
        xor ax, si
        mov al, ah
        and al, 0Fh
        add al, 16
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        mov dx, 20h
        mov ax, 3100h
        int 21h
