; INT 21h AH=19h (drive), 30h (version), INT 11h (equipment), INT 12h (memory size) shown as bit rows; ends with INT 21h AX=4C00h.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        mov di, 10 * 320
        mov ah, 19h
        int 21h
        call bits8
        mov ah, 30h
        int 21h
        push bx
        push cx
        call bits16
        pop cx
        pop bx
        mov ax, bx
        call bits16
        mov ax, cx
        call bits16
        int 11h
        call bits16
        int 12h
        call bits16
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        mov ax, 4C00h
        int 21h
; AX as 16 cells (high bit first), 18 pixels wide, 14 rows; DI moves on 20 rows.
bits16: push ax
        mov al, ah
        call bits8
        sub di, 20 * 320 - 8 * 18
        pop ax
        call bits8
        sub di, 8 * 18
        ret
; AL as 8 cells.
bits8:  push di
        mov dl, al
        mov bx, 8
.cell:  mov al, 4
        shl dl, 1
        jnc .put
        mov al, 10
.put:   mov cx, 14
.fill:  push cx
        mov cx, 16
        rep stosb
        add di, 320 - 16
        pop cx
        loop .fill
        sub di, 14 * 320 - 18
        dec bx
        jnz .cell
        pop di
        add di, 20 * 320
        ret
