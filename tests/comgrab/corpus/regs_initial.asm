; The registers a .COM starts with, as bit rows: FLAGS, AX, CX, DX XOR CS, BX, SP, BP, SI, DI, DS and SS XOR CS and the word at the top of the stack, caught by PUSHF and PUSHA as the first instructions.
org 100h
        pushf
        pusha
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        mov di, 2 * 320
        mov bp, sp
        mov ax, [bp + 16]
        call row16
        mov ax, [bp + 14]
        call row16
        mov ax, [bp + 12]
        call row16
        mov ax, [bp + 10]
        mov bx, cs
        xor ax, bx
        call row16
        mov ax, [bp + 8]
        call row16
        mov ax, [bp + 6]
        call row16
        mov ax, [bp + 4]
        call row16
        mov ax, [bp + 2]
        call row16
        mov ax, [bp]
        call row16
        mov ax, ds
        xor ax, bx
        call row16
        mov ax, ss
        xor ax, bx
        call row16
        mov ax, [bp + 18]
        call row16
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        add sp, 18
        ret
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
