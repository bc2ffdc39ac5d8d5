; INT 10h AH=12h BL=10h (EGA information) in mode 13h: BX and CX shown as bit rows of 16 cells over vertical bands.
org 100h
        mov ax, 13h
        int 10h
        mov ah, 12h
        mov bl, 10h
        mov bh, 0FFh
        mov cx, 0FFFFh
        int 10h
        mov [infobx], bx
        mov [infocx], cx
        push 0A000h
        pop es
        xor di, di
        mov dx, 200
.row:   xor cx, cx
.px:    mov ax, cx
        shr ax, 3
        add al, 16
        stosb
        inc cx
        cmp cx, 320
        jne .px
        dec dx
        jnz .row
        mov si, infobx
        mov di, 40*320 + 32
        mov bp, 2
.word:  mov bx, [si]
        add si, 2
        mov cx, 16
.bit:   mov al, 0
        shl bx, 1
        jnc .zero
        mov al, 14
.zero:  push cx
        push di
        mov dx, 12
.cell:  mov cx, 14
        rep stosb
        add di, 320 - 14
        dec dx
        jnz .cell
        pop di
        pop cx
        add di, 16
        loop .bit
        add di, 40*320 - 16*16
        dec bp
        jnz .word
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
infobx: dw 0
infocx: dw 0
