; Palette through INT 10h AX=1012h in two calls (entries 0-127, then 128-255) from a table built at run time in the segment after the program (ES:DX there); 256 16x12 swatches.
org 100h
        mov ax, 13h
        int 10h
        mov ax, cs
        add ax, 1000h
        mov es, ax
        xor di, di
        xor cx, cx
.tab:   mov al, cl
        shr al, 2
        stosb                   ; red
        mov al, cl
        and al, 3Fh
        stosb                   ; green
        mov al, cl
        not al
        shr al, 3
        stosb                   ; blue
        inc cl
        jnz .tab
        mov ax, 1012h
        xor bx, bx
        mov cx, 128
        xor dx, dx
        int 10h
        mov ax, 1012h
        mov bx, 128
        mov cx, 128
        mov dx, 128*3
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor si, si
.col:   mov ax, bx
        mov cl, 12
        div cl
        shl al, 4
        mov dx, si
        shr dx, 4
        add al, dl
        stosb
        inc si
        cmp si, 320
        jb .col
        inc bx
        cmp bx, 192
        jb .row
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
