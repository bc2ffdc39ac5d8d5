; Chained mode 13h scrolled down 50 rows by the start address (0FA0h, as one word OUT per register): the last 50 displayed rows lie past byte 64000.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop ds
        xor bx, bx
.fill:  mov ax, bx
        shr ax, 6
        add al, bl
        mov [bx], al
        inc bx
        jnz .fill
        mov dx, 3D4h
        mov ax, 0F0Ch
        out dx, ax
        mov ax, 0A00Dh
        out dx, ax
.wait:  mov ah, 1
        int 16h
        jz .wait
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
