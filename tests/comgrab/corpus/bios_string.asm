; INT 10h AH=13h (write string: AL=01h with one colour, AL=03h with a colour per character) and AH=0Fh (current mode) in mode 13h.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 1301h
        mov bx, 000Bh
        mov cx, msg1_len
        mov dx, 0202h
        mov bp, msg1
        int 10h
        mov ax, 1303h
        xor bh, bh
        mov cx, msg2_len / 2
        mov dx, 0604h
        mov bp, msg2
        int 10h
        ; mode, columns and page as bars
        mov ah, 0Fh
        int 10h
        push 0A000h
        pop es
        mov di, 160 * 320
        push ax
        movzx cx, al
        mov al, 12
        rep stosb
        pop ax
        mov di, 170 * 320
        movzx cx, ah
        mov al, 13
        rep stosb
        mov di, 180 * 320
        movzx cx, bh
        inc cx
        mov al, 14
        rep stosb
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
msg1:   db 'Size matters: 256 bytes!'
msg1_len equ $ - msg1
msg2:   db 'R', 4, 'A', 6, 'I', 14, 'N', 2, 'B', 1, 'O', 5, 'W', 13
msg2_len equ $ - msg2
