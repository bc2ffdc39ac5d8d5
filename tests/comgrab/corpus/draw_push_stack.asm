; Drawing with PUSH: interrupts off, SS:SP = A000h:FA00h, each row pushed right to left as words; SS:SP restored before the key wait.
org 100h
        mov ax, 13h
        int 10h
        mov [savesp], sp
        cli
        mov ax, 0A000h
        mov ss, ax
        mov sp, 64000
        mov bx, 199
.row:   mov cx, 160
.col:   mov ax, cx
        xor ax, bx
        and al, 3Fh
        add al, 40h
        mov ah, al
        add ah, 2
        push ax
        loop .col
        dec bx
        jns .row
        mov ax, cs
        mov ss, ax
        mov sp, [savesp]
        sti
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
savesp: dw 0
