; Plasma from a sine table built with the FPU (FSIN), own 256-entry palette written through 3C8h/3C9h.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C8h
        xor al, al
        out dx, al
        inc dx
        xor cx, cx
.pal:   mov al, cl              ; R rises, G rises twice as fast, B falls
        shr al, 2
        out dx, al
        mov al, cl
        shr al, 1
        and al, 63
        out dx, al
        mov al, 255
        sub al, cl
        shr al, 2
        out dx, al
        inc cx
        cmp cx, 256
        jb .pal
        fninit
        xor bx, bx
.sin:   mov [tmp], bx
        fild word [tmp]
        fmul dword [step]
        fsin
        fmul dword [half]
        fadd dword [half]
        fistp word [tmp]
        mov al, [tmp]
        mov [table + bx], al
        inc bx
        cmp bx, 256
        jb .sin
        push 0A000h
        pop es
        xor di, di
        xor dx, dx              ; y
.row:   xor cx, cx              ; x
.col:   mov bx, cx
        add bx, bx
        and bx, 255
        mov al, [table + bx]
        mov bx, dx
        imul bx, bx, 3
        and bx, 255
        add al, [table + bx]
        mov bx, cx
        add bx, dx
        and bx, 255
        add al, [table + bx]
        mov ah, al
        shr ah, 2
        sub al, ah
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc dx
        cmp dx, 200
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
step:   dd 0.0245436926         ; 2 pi / 256
half:   dd 42.0
tmp:    dw 0
table:
