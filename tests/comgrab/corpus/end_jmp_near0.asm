; Ends in mode 13h by a near JMP to offset 0 (the INT 20h at the start of the PSP) after an INT 21h AH=08h key; blocks of 40x25 in 64 colours.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov ax, bx
        mov cl, 25
        div cl
        mov dh, al
        shl dh, 3
        xor si, si
.col:   mov ax, si
        mov cl, 40
        div cl
        add al, dh
        add al, 40h
        stosb
        inc si
        cmp si, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        mov ah, 8
        int 21h
        jmp word 0
