; DOS text output in mode 13h: INT 21h AH=02h, 09h and 40h (handle 1), INT 29h (with BL=0Ch); ends with INT 21h AH=00h.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h             ; a frame, so that the text lies on a picture
        pop es
        xor di, di
        mov cx, 320 * 4
        mov al, 9
        rep stosb
        mov di, 196 * 320
        mov cx, 320 * 4
        rep stosb
        mov ah, 2
        mov dl, 13
        int 21h
        mov dl, 10
        int 21h
        mov cx, 20
        mov dl, '0'
.chars: int 21h
        inc dx
        loop .chars
        mov ah, 9
        mov dx, dollar
        int 21h
        mov ah, 40h
        mov bx, 1
        mov cx, handle_len
        mov dx, handle
        int 21h
        mov si, fast
        mov bl, 0Ch             ; INT 29h is called with BL = 0Ch
.fast:  lodsb
        test al, al
        jz .wait
        int 29h
        jmp .fast
.wait:  mov ah, 8
        int 21h
        mov ax, 3
        int 10h
        mov ah, 0
        int 21h
dollar: db 13, 10, 'DOS print string', 13, 10, '$'
handle: db 'Written to handle 1', 13, 10, 'second line', 13, 10
handle_len equ $ - handle
fast:   db 'INT 29h fast output', 13, 10, 0
