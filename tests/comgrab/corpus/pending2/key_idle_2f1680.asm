; Key poll INT 16h AH=01h with INT 2Fh AX=1680h (release time slice) between polls; the AX that 1680h returned shown as a bit row over a ramp.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
.px:    mov ax, di
        shr ax, 5
        stosb
        cmp di, 64000
        jb .px
        mov ax, 1680h
        int 2Fh
        mov di, 60 * 320
        call row16
.wait:  mov ax, 1680h
        int 2Fh
        mov ah, 1
        int 16h
        jz .wait
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
; AX as 16 cells, high bit first (2 = clear, 14 = set), 18x8 each; DI moves on 10 rows.
row16:  pusha
        mov dx, ax
        mov bp, 16
.cell:  shl dx, 1
        sbb al, al
        and al, 12
        add al, 2
        mov cx, 8
.line:  push cx
        mov cx, 18
        rep stosb
        add di, 320 - 18
        pop cx
        loop .line
        sub di, 8 * 320 - 20
        dec bp
        jnz .cell
        popa
        add di, 10 * 320
        ret
