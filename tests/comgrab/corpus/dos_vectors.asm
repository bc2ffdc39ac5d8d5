; Own interrupt vectors: INT 21h AH=25h sets INT 60h, AH=35h reads it back, INT 61h written straight into the IVT; both called.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 2560h
        mov dx, handler60
        int 21h
        mov ax, 3560h
        int 21h                 ; ES:BX
        mov al, 4               ; red: the vector did not read back
        cmp bx, handler60
        jne .shown
        mov dx, es
        mov cx, cs
        cmp dx, cx
        jne .shown
        mov al, 2               ; green: it did
.shown: mov [flag], al
        push 0
        pop es
        mov word [es:61h * 4], handler61
        mov [es:61h * 4 + 2], cs
        push 0A000h
        pop es
        xor di, di
        int 60h
        int 61h
        mov di, 180 * 320
        mov cx, 320 * 20
        mov al, [flag]
        rep stosb
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
; Upper band: 90 rows of a gradient.
handler60:
        xor bx, bx
.row:   mov cx, 320
        mov al, bl
        add al, 32
.px:    stosb
        loop .px
        inc bx
        cmp bx, 90
        jb .row
        iret
; Lower band: stripes.
handler61:
        mov bx, 90
.row:   mov cx, 320
.px:    mov al, cl
        and al, 8
        add al, bl
        stosb
        loop .px
        dec bx
        jnz .row
        iret
flag:   db 0
