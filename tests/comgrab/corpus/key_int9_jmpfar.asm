; Own INT 9 handler that counts interrupts and passes on to the BIOS with JMP FAR [old]; the main loop waits with INT 16h AH=01h until the BIOS has put the key in its buffer.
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
        mov cx, 64000
.px:    mov ax, cx
        xor al, ah
        and al, 1Fh
        add al, 0C0h
        stosb
        loop .px
.wait:  mov ah, 1
        int 16h
        jz .wait
        mov ah, 0
        int 16h
        push ds
        lds dx, [old9]
        mov ax, 2509h
        int 21h
        pop ds
        mov ax, 3
        int 10h
        ret
kbd:    inc word [cs:count]
        jmp far [cs:old9]
count:  dw 0
old9:   dd 0
