; INT 16h AH=05h puts keys into the BIOS buffer (CX=1E61h, then 3062h): AL after each, AH=01h's look at the first, AH=00h's two reads as bit rows; then AH=00h waits for the real key.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        mov di, 4 * 320
        mov ah, 5
        mov cx, 1E61h
        int 16h
        call row16
        mov ah, 5
        mov cx, 3062h
        int 16h
        call row16
        mov ah, 1
        int 16h
        call row16
        xor ah, ah
        int 16h
        call row16
        xor ah, ah
        int 16h
        call row16
        mov ah, 1
        int 16h
        lahf
        mov al, 0
        and ah, 40h
        call row16
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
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
