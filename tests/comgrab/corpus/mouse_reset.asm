; INT 33h AX=0000h (mouse reset: AX=FFFFh, BX=buttons) and AX=0003h (position, buttons) shown as bit rows.
org 100h
        mov ax, 13h
        int 10h
        xor ax, ax
        int 33h
        mov [vals], ax
        mov [vals + 2], bx
        mov ax, 3
        int 33h
        mov [vals + 4], bx
        mov [vals + 6], cx
        mov [vals + 8], dx
        push 0A000h
        pop es
        mov di, 10 * 320
        mov si, vals
        mov bp, 5
.val:   lodsw
        mov dx, ax
        push di
        mov bx, 16
.cell:  mov al, 1
        shl dx, 1
        jnc .put
        mov al, 14
.put:   mov cx, 12
.fill:  push cx
        mov cx, 16
        rep stosb
        add di, 320 - 16
        pop cx
        loop .fill
        sub di, 12 * 320 - 18
        dec bx
        jnz .cell
        pop di
        add di, 16 * 320
        dec bp
        jnz .val
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
vals:   times 5 dw 0
