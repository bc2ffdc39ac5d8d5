; Attribute controller by port 3C0h in mode 13h (flip-flop reset by reading 3DAh): palette registers 00h-0Fh reversed (0Fh-i), colour select 14h = 01h, then 20h to enable the display again; 256 swatches.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3DAh
        in al, dx
        mov dx, 3C0h
        xor cx, cx
.reg:   mov al, cl
        out dx, al
        mov al, 0Fh
        sub al, cl
        out dx, al
        inc cx
        cmp cx, 16
        jb .reg
        mov al, 14h
        out dx, al
        mov al, 01h
        out dx, al
        mov al, 20h
        out dx, al
        call sw256
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
; All 256 indices as 20x12 swatches, 16 to a row, rows 0-191.
sw256:  push 0A000h
        pop es
        xor di, di
        xor dx, dx
.r:     mov bp, 12
.l:     mov al, dh
        shl al, 4
        mov bl, 16
.c:     mov cx, 20
        rep stosb
        inc al
        dec bl
        jnz .c
        dec bp
        jnz .l
        inc dh
        cmp dh, 16
        jb .r
        ret
