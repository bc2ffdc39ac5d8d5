; PIT ports 40h-43h (channel 0 counter latched as a delay, channel 2 programmed), speaker gate on port 61h, PIC ports 20h/21h.
org 100h
        mov ax, 13h
        int 10h
        mov al, 0B6h            ; channel 2, square wave
        out 43h, al
        mov ax, 1193
        out 42h, al
        mov al, ah
        out 42h, al
        in al, 61h
        and al, 0FCh            ; speaker stays off
        out 61h, al
        in al, 61h
        and al, 3
        mov [gate], al
        mov al, 36h             ; channel 0 at the standard 18.2 Hz
        out 43h, al
        xor al, al
        out 40h, al
        out 40h, al
        in al, 21h
        mov [imr], al
        mov al, 20h
        out 20h, al
        push 0A000h
        pop es
        xor di, di
        mov bx, 8
.band:  mov si, 2               ; a short delay: two passes of the counter below 8000h
.pass:  call counter
        cmp ax, 8000h
        jb .pass
.low:   call counter
        cmp ax, 8000h
        jae .low
        dec si
        jnz .pass
        mov al, bl
        add al, 80
        mov cx, 320 * 20
        rep stosb
        dec bx
        jnz .band
        mov al, [imr]
        mov cx, 320 * 20
        rep stosb
        mov al, [gate]
        add al, 9
        mov cx, 320 * 20
        rep stosb
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
counter:
        xor al, al
        out 43h, al
        in al, 40h
        mov ah, al
        in al, 40h
        xchg al, ah
        ret
gate:   db 0
imr:    db 0
