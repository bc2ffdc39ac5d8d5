; After the first key (INT 16h AH=00h) it draws the picture again inverted and hangs on jmp $ in mode 13h; the grab is the first picture.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor bp, bp              ; 0, then FFh
.draw:  xor di, di
        mov bx, 200
.row:   mov cx, 320
.col:   mov ax, cx
        sub ax, bx
        mov ah, al
        shr al, 2
        xor al, ah
        and al, 3Fh
        add al, 60h
        xor ax, bp
        stosb
        loop .col
        dec bx
        jnz .row
        test bp, bp
        jnz .hang
        xor ax, ax
        int 16h
        mov bp, 0FFh
        jmp .draw
.hang:  jmp $
