; VBE AX=4F00h information block (first 20 bytes), the first 24 modes of its list, its OEM string, AX=4F01h for mode 101h (first 50 bytes) and for mode 13h: 66 words as rows of 16 cells.
org 100h
        mov ax, 13h
        int 10h
        push cs
        pop es
        mov di, info
        mov ax, 4F00h
        int 10h
        mov [ret00], ax
        ; copy mode list (24 words) and oem string (8 bytes)
        push ds
        lds si, [info+0Eh]
        push cs
        pop es
        mov di, modes
        mov cx, 24
        rep movsw
        pop ds
        push ds
        lds si, [info+06h]
        mov di, oem
        mov cx, 4
        rep movsw
        pop ds
        push cs
        pop es
        mov di, mbuf
        mov ax, 4F01h
        mov cx, 101h
        int 10h
        mov [ret01], ax
        mov si, mbuf
        mov di, minfo
        mov cx, 25
        rep movsw
        mov di, mbuf
        mov ax, 4F01h
        mov cx, 13h
        int 10h
        mov [ret01b], ax
        push 0A000h
        pop es
        xor di, di
        mov si, words
        mov bp, 66
.w:     lodsw
        mov bx, ax
        mov cx, 16
.b:     mov al, 1
        shl bx, 1
        jnc .z
        mov al, 15
.z:     push cx
        mov cx, 20
        rep stosb
        pop cx
        loop .b
        add di, 320*2
        dec bp
        jnz .w
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
words:
info:   times 10 dw 0        ; 0..13h
modes:  times 24 dw 0
oem:    times 4 dw 0
minfo:  times 25 dw 0        ; 0..31h
ret00:  dw 0
ret01:  dw 0
ret01b: dw 0
mbuf:   times 256 db 0
