; XLATB colour mapping: a 256-byte table built at run time after the program (a bit-reversal permutation), each pixel's (x+y) index mapped through it with BX at the table.
org 100h
        mov ax, 13h
        int 10h
        mov di, table
        xor cx, cx
.t:     mov al, cl
        mov ah, 0
        mov dx, 8
.rev:   shr al, 1
        rcl ah, 1
        dec dx
        jnz .rev
        mov al, ah
        stosb
        inc cl
        jnz .t
        push 0A000h
        pop es
        xor di, di
        mov bx, table
        xor dx, dx
.row:   mov cx, 320
.col:   mov ax, cx
        add ax, dx
        xlatb
        stosb
        loop .col
        inc dx
        cmp dx, 200
        jb .row
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
table:
