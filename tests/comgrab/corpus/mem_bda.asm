; BIOS data area: waits for the tick count 0040:006Ch to advance, then shows 0049h, 004Ah, 004Ch, 0063h, 0084h, 0085h, 0010h, 0013h as bit rows.
org 100h
        mov ax, 13h
        int 10h
        push 40h
        pop fs
        mov cx, 3
.tick:  mov ax, [fs:6Ch]
.same:  cmp ax, [fs:6Ch]
        je .same
        loop .tick
        push 0A000h
        pop es
        mov di, 4 * 320
        mov si, fields
.field: lodsw
        test ax, ax
        jz .done
        mov bx, ax
        mov dx, [fs:bx]
        push di
        mov bx, 16
.cell:  mov al, 6
        shl dx, 1
        jnc .put
        mov al, 11
.put:   mov cx, 10
.fill:  push cx
        mov cx, 16
        rep stosb
        add di, 320 - 16
        pop cx
        loop .fill
        sub di, 10 * 320 - 18
        dec bx
        jnz .cell
        pop di
        add di, 12 * 320
        jmp .field
.done:  xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
fields: dw 49h, 4Ah, 4Ch, 4Eh, 63h, 84h, 85h, 87h, 10h, 13h, 17h, 1Ah, 1Ch, 0
