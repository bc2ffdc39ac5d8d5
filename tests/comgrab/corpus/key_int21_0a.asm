; Key wait by INT 21h AH=0Ah (buffered line input, ends at Enter, echo on the mode-13h screen); a field of 8x8 colour squares drawn before it.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 3
        mov dx, bx
        shr dx, 3
        add ax, dx
        and al, 0Fh
        add al, 40h
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        mov dx, buf
        mov ah, 0Ah
        int 21h
        mov ax, 3
        int 10h
        ret
buf:    db 10, 0
        times 11 db 0
