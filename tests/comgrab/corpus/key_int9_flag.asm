; Own INT 9 handler (vector set through INT 21h AH=25h) reads port 60h, acknowledges the PIC and sets a flag; the main loop polls the flag, then restores the vector.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 3509h
        int 21h
        mov [old9], bx
        mov [old9+2], es
        mov ax, 2509h
        mov dx, kbd
        int 21h
        push 0A000h
        pop es
        xor di, di
        mov bx, 199
.row:   mov cx, 320
.col:   mov ax, cx
        add ax, bx
        shr ax, 3
        and al, 0Fh
        mov ah, bl
        and ah, 30h
        add al, ah
        add al, 20h
        stosb
        loop .col
        dec bx
        jns .row
.wait:  cmp byte [flag], 0
        je .wait
        push ds
        lds dx, [old9]
        mov ax, 2509h
        int 21h
        pop ds
        mov ax, 3
        int 10h
        ret
kbd:    push ax
        in al, 60h
        test al, 80h
        jnz .up
        mov [cs:flag], al
.up:    mov al, 20h
        out 20h, al
        pop ax
        iret
flag:   db 0
old9:   dd 0
