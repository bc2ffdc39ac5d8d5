; Key wait INT 21h AX=0C01h (flush the type-ahead buffer, then read with echo) after two keys put in by INT 16h AH=05h; diamonds from |x-160|+|y-100| in 32-entry bands of the default palette.
        org 100h
        mov ax, 0013h
        int 10h
        mov ah, 05h
        mov cx, 1E61h
        int 16h
        mov ah, 05h
        mov cx, 3062h
        int 16h
        push 0A000h
        pop es
        xor di, di
        mov bx, -100
.rows:  mov cx, -160
.cols:  mov ax, cx
        cwd
        xor ax, dx
        sub ax, dx              ; |x|
        mov si, ax
        mov ax, bx
        cwd
        xor ax, dx
        sub ax, dx
        add ax, si
        shr ax, 2
        and al, 1Fh
        add al, 20h
        stosb
        inc cx
        cmp cx, 160
        jl .cols
        inc bx
        cmp bx, 100
        jl .rows
        mov ax, 0C01h
        int 21h
        mov ax, 0003h
        int 10h
        mov ax, 4C00h
        int 21h
