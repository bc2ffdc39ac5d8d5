; Key wait by polling port 60h for the space bar's make code 39h alone (other keys ignored); diagonal colour stripes with a word store.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor dx, dx
.row:   mov cx, 160
        mov bx, dx
.col:   mov ax, bx
        and al, 7Fh
        mov ah, al
        inc ah
        stosw
        add bx, 2
        loop .col
        inc dx
        cmp dx, 200
        jb .row
.wait:  in al, 60h
        cmp al, 39h
        jne .wait
        mov ax, 3
        int 10h
        ret
