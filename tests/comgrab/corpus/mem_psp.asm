; The PSP: INT 20h at 0, top of memory at 2, the INT 21h/RETF stub at 50h, the blank FCBs at 5Ch/6Ch, the empty command tail at 80h; bit rows, then a far call into the stub (INT 21h AH=30h).
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        mov di, 2 * 320 + 8
        mov si, fields
.field: lodsw
        cmp ax, 0FFFFh
        je .done
        mov bx, ax
        mov dl, [bx]
        push di
        mov bx, 8
.cell:  mov al, 8
        shl dl, 1
        jnc .put
        mov al, 15
.put:   mov cx, 4
.fill:  push cx
        mov cx, 16
        rep stosb
        add di, 320 - 16
        pop cx
        loop .fill
        sub di, 4 * 320 - 18
        dec bx
        jnz .cell
        pop di
        add di, 5 * 320
        jmp .field
.done:  mov ah, 30h             ; the CP/M-style entry: CALL FAR PSP:0050h
        push cs
        push word .back
        push cs
        push word 50h
        retf
.back:  mov di, 190 * 320
        movzx cx, al
        imul cx, cx, 20
        mov al, 12
        rep stosb
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
fields: dw 0, 1, 2, 3, 50h, 51h, 52h, 5Ch, 5Dh, 64h, 6Ch, 6Dh, 74h, 80h, 81h, 82h
        dw 18h, 19h, 1Ah, 1Bh, 1Ch, 1Dh, 2Eh, 32h, 33h, 0FFFFh
