; INT 10h AH=06h (scroll up) and AH=07h (scroll down) windows of the mode-13h screen, with fill colours and AL=0 clear.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov al, cl
        add al, bl
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        mov ax, 0603h           ; up 3 lines
        mov bh, 4
        mov cx, 0102h           ; rows 1..10, columns 2..15
        mov dx, 0A0Fh
        int 10h
        mov ax, 0702h           ; down 2 lines
        mov bh, 9
        mov cx, 0C14h           ; rows 12..22, columns 20..37
        mov dx, 1625h
        int 10h
        mov ax, 0600h           ; clear
        mov bh, 14
        mov cx, 0218h           ; rows 2..5, columns 24..30
        mov dx, 051Eh
        int 10h
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
