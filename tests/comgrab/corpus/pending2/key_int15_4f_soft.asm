; The BIOS's INT 9 routine calls the keyboard intercept: own INT 15h handler (set with INT 21h AH=25h) counts AH=4Fh calls and keeps AX and the caller's FLAGS from the interrupt frame; INT 9 called by the program twice; count, AX and flags as bit rows, then INT 16h AH=00h.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 3515h
        int 21h
        mov [old], bx
        mov [old + 2], es
        mov dx, h15
        mov ax, 2515h
        int 21h
        int 9
        int 9
        push ds
        lds dx, [old]
        mov ax, 2515h
        int 21h
        pop ds
        push 0A000h
        pop es
        mov di, 10 * 320
        mov ax, [count]
        call row16
        mov ax, [seen]
        call row16
        mov ax, [cf]
        call row16
.flush: mov ah, 1
        int 16h
        jz .key
        xor ah, ah
        int 16h
        jmp .flush
.key:   xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
h15:    cmp ah, 4Fh
        jne .on
        push bp
        mov bp, sp
        push ax
        mov ax, [bp + 6]
        mov [cs:cf], ax
        pop ax
        pop bp
        inc word [cs:count]
        mov [cs:seen], ax
.on:    jmp far [cs:old]
count:  dw 0
seen:   dw 0
cf:     dw 0
old:    dd 0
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
