; Relies on the memory past the program being zero: a row buffer beyond the file accumulates, never cleared first.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor si, si
.col:   mov al, [buffer + si]
        add al, bl
        mov dl, byte [si + buffer + 320]
        xor dl, al
        shr dl, 3
        add al, dl
        mov [buffer + si], al
        shr al, 2
        stosb
        inc si
        cmp si, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
buffer:
