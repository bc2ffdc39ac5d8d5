; Key wait INT 21h AX=0C08h (flush the type-ahead buffer, then input without echo); bars of 8 colours in 25-row bands.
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
        mov dl, al
        shl dl, 3
        mov cx, 320
.col:   mov ax, cx
        shr ax, 5
        and al, 7
        add al, dl
        add al, 10h
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        mov ax, 0C08h
        int 21h
        mov ax, 3
        int 10h
        ret
