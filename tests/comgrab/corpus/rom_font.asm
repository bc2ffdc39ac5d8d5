; Reads the ROM 8x8 font at F000:FA6Eh directly (first 128 characters) and draws all of them, two colours per glyph.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        push 0F000h
        pop ds
        mov si, 0FA6Eh
        xor bx, bx              ; character
.chr:   mov ax, bx
        and ax, 31
        imul di, ax, 10
        mov ax, bx
        shr ax, 5
        imul ax, ax, 12 * 320
        add di, ax
        add di, 320 * 40 + 2
        mov dx, 8
.line:  lodsb
        mov ah, al
        mov cx, 8
.bit:   mov al, bl
        and al, 7
        add al, 8
        shl ah, 1
        jc .put
        mov al, 1
.put:   stosb
        loop .bit
        add di, 320 - 8
        dec dx
        jnz .line
        inc bx
        cmp bx, 128
        jb .chr
        push cs
        pop ds
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
