; Own INT 8 handler with the PIT's channel 0 reprogrammed to 1193 (about 1 kHz); each of 200 ticks lets the main loop draw one row; then the PIT and vector are restored and INT 16h waits.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 3508h
        int 21h
        mov [old8], bx
        mov [old8+2], es
        mov dx, tick
        mov ax, 2508h
        int 21h
        cli
        mov al, 36h
        out 43h, al
        mov ax, 1193
        out 40h, al
        mov al, ah
        out 40h, al
        sti
        push 0A000h
        pop es
        xor di, di
        xor bx, bx              ; rows drawn
.next:  mov ax, [count]
        cmp ax, bx
        je .next
        mov al, bl
        xor al, 55h
        and al, 7Fh
        mov cx, 320
        rep stosb
        inc bx
        cmp bx, 200
        jb .next
        cli
        mov al, 36h
        out 43h, al
        xor al, al
        out 40h, al
        out 40h, al
        sti
        push ds
        lds dx, [old8]
        mov ax, 2508h
        int 21h
        pop ds
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        ret
tick:   inc word [cs:count]
        push ax
        mov al, 20h
        out 20h, al
        pop ax
        iret
count:  dw 0
old8:   dd 0
