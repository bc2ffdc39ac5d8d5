; FPU per pixel: FILD x*x+y*y, FSQRT, FISTP (round to nearest) gives the distance from the centre; rings of 4 pixels in a 64-entry band of the default palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        finit
        mov word [y], -100
.row:   mov word [x], -160
.col:   mov ax, [x]
        imul ax
        mov [sq], ax
        mov [sq+2], dx
        mov ax, [y]
        imul ax
        add [sq], ax
        adc [sq+2], dx
        fild dword [sq]
        fsqrt
        fistp word [d]
        mov al, [d]
        shr al, 2
        and al, 3Fh
        add al, 20h
        stosb
        inc word [x]
        cmp word [x], 160
        jl .col
        inc word [y]
        cmp word [y], 100
        jl .row
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
x:      dw 0
y:      dw 0
sq:     dd 0
d:      dw 0
