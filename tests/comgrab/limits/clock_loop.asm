; Spends the PC's clock on HLT rather than on instructions, for ever: each
; time round it halts until the next timer interrupt, then changes a pixel,
; so that it never looks like a wait.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        sti
again:
        hlt
        inc byte [es:bx]
        inc bx
        jmp again
