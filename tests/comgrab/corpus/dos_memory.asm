; INT 21h AH=4Ah (shrink to 4 KB), 48h (allocate 64000 bytes), 49h (free): the picture is built off screen and copied.
org 100h
        mov sp, 1000h
        mov ah, 4Ah
        mov bx, 100h            ; 4 KB
        int 21h
        setc [fail]
        mov ah, 48h
        mov bx, 64000 / 16
        int 21h
        jnc .got
        or byte [fail], 2
        jmp .show
.got:   mov [buffer], ax
        mov es, ax
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 2
        mov dx, bx
        shr dx, 2
        xor al, dl
        and al, 7
        add al, 8
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
.show:  mov ax, 13h
        int 10h
        push 0A000h
        pop es
        test byte [fail], 2
        jnz .status
        push ds
        mov ds, [buffer]
        xor si, si
        xor di, di
        mov cx, 32000
        rep movsw
        pop ds
        mov ah, 49h
        push es
        mov es, [buffer]
        int 21h
        pop es
        jnc .status
        or byte [fail], 4
.status: mov al, [fail]         ; a bar: 2 (green) when all three calls succeeded
        add al, 2
        xor di, di
        mov cx, 320 * 8
        rep stosb
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
fail:   db 0
buffer: dw 0
