; Key poll INT 16h AH=11h with a HLT between polls (sleeps until the next interrupt), then AH=10h takes the key; radial-ish pattern from |x|+|y| and x XOR y.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov dx, -100
.row:   mov bx, -160
.col:   mov ax, bx
        cwd
        xor ax, dx
        sub ax, dx
        mov cx, ax
        mov ax, [cs:y]
        xor ax, bx
        and al, 8
        add al, cl
        add al, 20h
        stosb
        inc bx
        cmp bx, 160
        jl .col
        inc word [cs:y]
        mov dx, [cs:y]
        cmp dx, 100
        jl .row
.wait:  hlt
        mov ah, 11h
        int 16h
        jz .wait
        mov ah, 10h
        int 16h
        mov ax, 3
        int 10h
        ret
y:      dw -100
