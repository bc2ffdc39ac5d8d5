; Own INT 9 handler in the old XT style: reads port 60h, acknowledges the keyboard by pulsing bit 7 of port 61h, sends EOI, stores the make code; the main loop waits for a stored code.
org 100h
        mov ax, 13h
        int 10h
        xor ax, ax
        mov es, ax
        cli
        push dword [es:9*4]
        pop dword [old9]
        mov word [es:9*4], kbd
        mov [es:9*4+2], cs
        sti
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 320
.col:   mov ax, bx
        shr ax, 3
        add ax, cx
        shr ax, 3
        and al, 3
        mov ah, bl
        shr ah, 5
        shl ah, 2
        add al, ah
        add al, 30h
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
.wait:  mov al, [code]
        test al, al
        jz .wait
        xor ax, ax
        mov es, ax
        cli
        push dword [old9]
        pop dword [es:9*4]
        sti
        mov ax, 3
        int 10h
        ret
kbd:    push ax
        in al, 60h
        test al, 80h
        jnz .ack
        mov [cs:code], al
.ack:   in al, 61h
        or al, 80h
        out 61h, al
        and al, 7Fh
        out 61h, al
        mov al, 20h
        out 20h, al
        pop ax
        iret
code:   db 0
old9:   dd 0
