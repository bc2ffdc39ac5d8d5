; VBE AX=4F00h: its AX, the whole mode list it points to (42 modes and FFFFh) and the 28 bytes from its OEM string pointer, as rows of 16 cells.
org 100h
        mov ax, 13h
        int 10h
        push cs
        pop es
        mov di, info
        mov ax, 4F00h
        int 10h
        mov [ret00], ax
        push ds
        lds si, [cs:info+0Eh]
        push cs
        pop es
        mov di, modes
        mov cx, 48
        rep movsw
        pop ds
        push ds
        lds si, [cs:info+06h]
        mov di, oem
        mov cx, 14
        rep movsw
        pop ds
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
ret00:  dw 0
modes:  times 48 dw 0
oem:    times 14 dw 0
        times 3 dw 0
info:   times 512 db 0
