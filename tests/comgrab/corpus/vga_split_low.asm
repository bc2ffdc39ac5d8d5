; Split screen in chained mode 13h: line compare 0C7h (bit 8 cleared in overflow 07h, bit 9 in max scan 09h), start address on row 40: top half from row 40, bottom half from row 0.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 320
        mov al, bl
        and al, 0F0h
        shr al, 4
        add al, 20h
        test bl, 8
        jz .put
        add al, 48
.put:   rep stosb
        inc bx
        cmp bx, 204
        jb .row
        mov dx, 3D4h
        mov ax, 0C0Ch           ; start high = 0Ch
        out dx, ax
        mov ax, 800Dh           ; start low = 80h: 0C80h dwords = row 40
        out dx, ax
        mov ax, 0C718h          ; line compare low 8 bits
        out dx, ax
        mov al, 07h
        out dx, al
        inc dx
        in al, dx
        and al, 0EFh            ; line compare bit 8 off
        out dx, al
        dec dx
        mov al, 09h
        out dx, al
        inc dx
        in al, dx
        and al, 0BFh            ; line compare bit 9 off
        out dx, al
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
