; Ends in mode 13h with INT 21h AX=4C2Ah (exit code 42) after polling INT 16h AH=01h; concentric diamonds via a 16-bit multiply.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov bp, -100            ; y - 100
.row:   mov si, -160            ; x - 160
.col:   mov ax, si
        imul ax
        mov bx, ax
        mov ax, bp
        imul ax
        add ax, bx
        mov al, ah
        and al, 0Fh
        add al, 40h
        stosb
        inc si
        cmp si, 160
        jl .col
        inc bp
        cmp bp, 100
        jl .row
.poll:  mov ah, 1
        int 16h
        jz .poll
        mov ax, 4C2Ah
        int 21h
