; XMS memory moves: INT 2Fh AX=4300h/4310h, AH=09h allocates 64 KB, AH=0Bh moves a 64000-byte picture from conventional memory into it and back shifted by 3 rows and 1 pixel to the screen, AH=0Ah frees; AX of each call as bit rows at the top.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 4300h
        int 2Fh
        cmp al, 80h
        jne .key
        mov ax, 4310h
        int 2Fh
        mov [xms], bx
        mov [xms + 2], es
        mov ax, cs
        add ax, 1000h
        mov es, ax
        mov [src + 2], ax
        xor di, di
.px:    mov ax, di
        mov bx, ax
        shr bx, 6
        xor al, bl
        and al, 3Fh
        add al, 64
        stosb
        cmp di, 64000
        jb .px
        mov ah, 9
        mov dx, 64
        call far [xms]
        mov [res], ax
        mov [mv1 + 10], dx
        mov [mv2 + 4], dx
        mov [hnd], dx
        mov si, mv1
        mov ah, 0Bh
        call far [xms]
        mov [res + 2], ax
        mov si, mv2
        mov ah, 0Bh
        call far [xms]
        mov [res + 4], ax
        mov ah, 0Ah
        mov dx, [hnd]
        call far [xms]
        mov [res + 6], ax
        push 0A000h
        pop es
        xor di, di
        mov si, res
        mov cx, 4
.show:  lodsw
        call row16
        loop .show
.key:   xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
xms:    dd 0
hnd:    dw 0
res:    dw 0, 0, 0, 0
; length, source handle, source offset, destination handle, destination offset
mv1:    dd 64000
        dw 0
src:    dw 0, 0
        dw 0
        dd 0
mv2:    dd 64000 - 3 * 320 - 2
        dw 0
        dd 0
        dw 0
        dw 3 * 320 + 1, 0A000h
; AX as 16 cells, high bit first (2 = clear, 14 = set), 18x8 each; DI moves on 10 rows.
row16:  pusha
        mov dx, ax
        mov bp, 16
.cell:  shl dx, 1
        sbb al, al
        and al, 12
        add al, 2
        mov cx, 8
.line:  push cx
        mov cx, 18
        rep stosb
        add di, 320 - 18
        pop cx
        loop .line
        sub di, 8 * 320 - 20
        dec bp
        jnz .cell
        popa
        add di, 10 * 320
        ret
