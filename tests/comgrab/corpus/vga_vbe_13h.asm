; Mode 13h through VBE: INT 10h AX=4F02h BX=0013h, then AX=4F03h; AX of the set and BX of the query shown as bit rows over a diagonal pattern.
org 100h
        mov ax, 4F02h
        mov bx, 13h
        int 10h
        mov [setax], ax
        mov ax, 4F03h
        int 10h
        mov [getax], ax
        mov [getbx], bx
        push 0A000h
        pop es
        xor di, di
        xor dx, dx
.row:   xor cx, cx
.px:    mov al, cl
        add al, dl
        shr al, 2
        add al, 32
        stosb
        inc cx
        cmp cx, 320
        jne .px
        inc dx
        cmp dx, 200
        jne .row
        ; three words as 16 cells of 16x10, 1 = colour 15, 0 = colour 4
        mov si, setax
        mov di, 20*320 + 32
        mov bp, 3
.word:  mov bx, [si]
        add si, 2
        mov cx, 16
.bit:   mov al, 4
        shl bx, 1
        jnc .zero
        mov al, 15
.zero:  push cx
        push di
        mov dx, 10
.cell:  mov cx, 14
        rep stosb
        add di, 320 - 14
        dec dx
        jnz .cell
        pop di
        pop cx
        add di, 16
        loop .bit
        add di, 30*320 - 16*16
        dec bp
        jnz .word
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
setax: dw 0
getax: dw 0
getbx: dw 0
