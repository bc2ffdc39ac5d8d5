; Key wait on the BIOS keyboard buffer through a far pointer 0040:001Ah loaded with LES; the key is dropped by copying the tail to the head.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 0A000h
        mov ds, ax
        xor bx, bx
        xor si, si              ; y
.row:   xor cx, cx              ; x
.col:   mov ax, cx
        and ax, si
        and al, 18h
        mov dx, cx
        xor dx, si
        and dl, 7
        add al, dl
        add al, 30h
        mov [bx], al
        inc bx
        inc cx
        cmp cx, 320
        jne .col
        inc si
        cmp si, 200
        jne .row
        push cs
        pop ds
        les bx, [kbuf]
.wait:  mov ax, [es:bx]
        cmp ax, [es:bx+2]
        jz .wait
        mov ax, [es:bx+2]
        mov [es:bx], ax
        mov ax, 3
        int 10h
        ret
kbuf:   dw 001Ah, 0040h
