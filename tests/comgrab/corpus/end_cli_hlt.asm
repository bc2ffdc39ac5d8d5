; Ends by halting with interrupts off (CLI, HLT) in mode 13h after an INT 21h AH=01h key; four colour quadrants with a fine grid.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor dx, dx
.row:   xor bx, bx
.col:   mov al, 28h
        cmp bx, 160
        jb .l
        add al, 8
.l:     cmp dx, 100
        jb .t
        add al, 4
.t:     test bl, 7
        jz .g
        test dl, 7
        jnz .p
.g:     mov al, 0Fh
.p:     stosb
        inc bx
        cmp bx, 320
        jb .col
        inc dx
        cmp dx, 200
        jb .row
        mov ah, 1
        int 21h
        cli
        hlt
