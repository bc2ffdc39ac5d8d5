; Key wait on port 64h bit 0 (output buffer full), then port 60h read; any make code ends the wait, a break code goes back to polling.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 320
.col:   mov al, bl
        shr al, 2
        mov ah, cl
        shr ah, 3
        mul ah
        and al, 3Fh
        add al, 10h
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jne .row
.wait:  in al, 64h
        test al, 1
        jz .wait
        in al, 60h
        test al, 80h
        jnz .wait
        mov ax, 3
        int 10h
        ret
