; Dumps, as pixel indices from A000:0000 on: the PSP (256 bytes), the BIOS
; data area (256) and the interrupt table (1024) as the program finds them,
; the BIOS data area after mode 13h (256), the environment (256), the PSP
; after INT 21h AH=30h called with SP=FFFEh (256), then CS and SP.
org 100h
        mov di, buf
        xor si, si
        mov cx, 256
        rep movsb
        push ds
        push 40h
        pop ds
        xor si, si
        mov cx, 256
        rep movsb
        push 0
        pop ds
        xor si, si
        mov cx, 1024
        rep movsb
        pop ds
        mov ax, 13h
        int 10h
        push ds
        push 40h
        pop ds
        xor si, si
        mov cx, 256
        rep movsb
        pop ds
        push ds
        mov ds, [2Ch]
        xor si, si
        mov cx, 256
        rep movsb
        pop ds
        mov ah, 30h
        int 21h
        xor si, si
        mov cx, 256
        rep movsb
        mov ax, cs
        stosw
        mov ax, sp
        stosw
        push 0A000h
        pop es
        xor di, di
        mov si, buf
        mov cx, 2304 + 4
        rep movsb
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
buf:
