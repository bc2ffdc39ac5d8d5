; Own 8x8 graphics font through INT 10h AX=1121h (ES:BP table, CX=8 bytes a glyph, BL=0 with DL=25 rows); characters 1-6 of it written by INT 10h AH=0Eh in colours per row on 24 text rows of mode 13h.
org 100h
        mov ax, 13h
        int 10h
        push cs
        pop es
        mov bp, font
        mov cx, 8
        xor bl, bl
        mov dl, 25
        mov ax, 1121h
        int 10h
        xor si, si
.line:  mov cx, 40
.ch:    mov ax, si
        add ax, cx
        mov bl, 6
        div bl
        mov al, ah
        inc al
        mov bx, si
        add bl, 33
        mov ah, 0Eh
        push cx
        int 10h
        pop cx
        loop .ch
        inc si
        cmp si, 24
        jb .line
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
font:   times 8 db 0
        db 0FFh, 81h, 81h, 81h, 81h, 81h, 81h, 0FFh
        db 18h, 3Ch, 7Eh, 0FFh, 0FFh, 7Eh, 3Ch, 18h
        db 0AAh, 55h, 0AAh, 55h, 0AAh, 55h, 0AAh, 55h
        db 0F0h, 0F0h, 0F0h, 0F0h, 0Fh, 0Fh, 0Fh, 0Fh
        db 80h, 0C0h, 0E0h, 0F0h, 0F8h, 0FCh, 0FEh, 0FFh
        db 0FFh, 0, 0FFh, 0, 0FFh, 0, 0FFh, 0
