; Ends in mode 13h by a far jump to PSP:0000 (CS:0, the INT 20h there) after an INT 21h AH=07h key; checker of 16x10 cells.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 0A000h
        mov es, ax
        xor di, di
        xor dx, dx              ; y
.row:   xor cx, cx              ; x
.col:   mov ax, cx
        shr ax, 4
        mov bx, dx
        push ax
        mov ax, bx
        mov bl, 10
        div bl
        mov bl, al
        pop ax
        add al, bl
        and al, 1
        mov ah, bl
        shl al, 3
        add al, ah
        add al, 20h
        stosb
        inc cx
        cmp cx, 320
        jne .col
        inc dx
        cmp dx, 200
        jne .row
        mov ah, 7
        int 21h
        push cs
        push word 0
        retf
