; FPU angle and distance per pixel: FPATAN of (y-100, x-160) scaled by 128/pi, FSQRT of the squared distance, both stored by FISTP with the rounding control set to truncate (FLDCW 0F7Fh); a spiral from their sum.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        fninit
        fldcw [trunc]
        xor di, di
        mov word [y], -100
.row:   mov word [x], -160
.col:   fild word [y]
        fild word [x]
        fpatan
        fmul dword [scale]
        fistp word [t]
        fild word [x]
        fimul word [x]
        fild word [y]
        fimul word [y]
        faddp st1, st0
        fsqrt
        fistp word [r]
        mov ax, [t]
        add ax, [r]
        add ax, [r]
        and al, 3Fh
        add al, 32
        stosb
        inc word [x]
        cmp word [x], 160
        jl .col
        inc word [y]
        cmp word [y], 100
        jl .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
trunc:  dw 0F7Fh
scale:  dd 40.74366543
x:      dw 0
y:      dw 0
t:      dw 0
r:      dw 0
