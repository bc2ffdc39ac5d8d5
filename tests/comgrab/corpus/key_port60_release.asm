; Key wait for a key's release: port 60h polled until a break code (bit 7 set); checkerboard of 4x4 cells in two greys.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor dx, dx
.row:   mov cx, 320
.col:   mov ax, cx
        xor ax, dx
        and al, 4
        shl al, 1
        add al, 17h
        stosb
        loop .col
        inc dx
        cmp dx, 200
        jb .row
.wait:  in al, 60h
        test al, 80h
        jz .wait
        mov ax, 3
        int 10h
        ret
