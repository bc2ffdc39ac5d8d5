; Key wait by INT 21h AH=3Fh from handle 0 with a count of one (waits for a whole line, ends at Enter); horizontal waves from a 64-entry triangle table built at run time.
        org 100h
        mov ax, 0013h
        int 10h
        mov di, wave            ; 0, 2, ... 62, 62, ... 2, 0
        xor ax, ax
        mov cx, 32
.up:    stosb
        add al, 2
        loop .up
        mov cx, 32
.down:  sub al, 2
        stosb
        loop .down
        push 0A000h
        pop es
        xor di, di
        xor dx, dx
.rows:  xor cx, cx
.cols:  mov bx, cx
        add bx, dx
        and bx, 63
        mov al, [wave+bx]
        mov bx, dx
        shl bx, 1
        add bx, cx
        shr bx, 1
        and bx, 63
        add al, [wave+bx]
        shr al, 2
        add al, 10h
        stosb
        inc cx
        cmp cx, 320
        jb .cols
        inc dx
        cmp dx, 200
        jb .rows
        mov ah, 3Fh
        xor bx, bx
        mov cx, 1
        mov dx, buffer
        int 21h
        mov ax, 0003h
        int 10h
        ret
buffer: db 0
wave:
