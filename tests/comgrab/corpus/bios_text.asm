; INT 10h AH=02h/03h (cursor), 09h/0Ah (characters), 0Eh (teletype, scrolling the mode-13h screen) with the BIOS font.
org 100h
        mov ax, 13h
        int 10h
        ; enough teletype lines to scroll the 25-row screen a few times
        mov si, 30
.line:  mov bl, 40
        add bx, si
        mov cx, 38
        mov al, 'A'
        add ax, si
.char:  mov ah, 0Eh
        int 10h
        inc al
        loop .char
        mov ax, 0E0Dh
        int 10h
        mov ax, 0E0Ah
        int 10h
        dec si
        jnz .line
        ; characters with a colour at a set cursor place
        mov ah, 2
        xor bh, bh
        mov dx, 0305h           ; row 3, column 5
        int 10h
        mov ax, 0958h           ; 'X'
        mov bx, 000Eh
        mov cx, 7
        int 10h
        mov ah, 2
        mov dx, 0A0Ah
        int 10h
        mov ax, 0A4Fh           ; 'O'
        mov bl, 0Ch
        mov cx, 12
        int 10h
        ; where the cursor is now, shown as two bars
        mov ah, 2
        mov dx, 1014h
        int 10h
        mov ah, 3
        int 10h
        push 0A000h
        pop es
        mov di, 190 * 320
        movzx cx, dh
        mov al, 15
        rep stosb
        mov di, 195 * 320
        movzx cx, dl
        mov al, 10
        rep stosb
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
