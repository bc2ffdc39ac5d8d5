; CMOS/RTC through ports 70h/71h: waits for the update-in-progress bit (register 0Ah bit 7) to clear and the seconds (register 00h) to change, then shows registers 0Ah (bits 0-6), 0Bh, 0Dh, 10h, 14h, 15h and 16h as bit rows.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        mov al, 0
        call cmos
        mov bl, al
.sec:   mov al, 0Ah
        call cmos
        test al, 80h
        jnz .sec
        mov al, 0
        call cmos
        cmp al, bl
        je .sec
        mov di, 10 * 320
        mov si, regs
.show:  lodsb
        cmp al, 0FFh
        je .done
        mov ah, al
        call cmos
        cmp ah, 0Ah
        jne .put
        and al, 7Fh
.put:   xchg al, ah
        call row16
        jmp .show
.done:  xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
cmos:   out 70h, al
        jmp $ + 2
        in al, 71h
        ret
regs:   db 0Ah, 0Bh, 0Dh, 10h, 14h, 15h, 16h, 0FFh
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
