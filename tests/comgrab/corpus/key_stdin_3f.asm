; Key wait by reading standard input with INT 21h AH=3Fh (handle 0, one byte into a buffer); ramp bands, the lower half 80h further up the palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 320
.col:   mov ax, cx
        shr ax, 2
        add ax, bx
        and al, 3Fh
        cmp bl, 100
        jb .put
        add al, 80h
.put:   stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        mov ah, 3Fh
        xor bx, bx
        mov cx, 1
        mov dx, buf
        int 21h
        mov ax, 3
        int 10h
        ret
buf:    db 0
