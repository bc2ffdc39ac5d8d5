; EGA mode 0Dh with the PEL mask: 16 bars drawn in write mode 2, palette register 1 on 3Fh by INT 10h AX=1000h, colour select 04h by port 3C0h, DAC 40h-7Fh written through port 3C9h, then the PEL mask (port 3C6h) changed to 4Ch.
org 100h
        mov ax, 0Dh
        int 10h
        push 0A000h
        pop es
        mov dx, 3CEh
        mov ax, 0205h
        out dx, ax
        xor di, di
        mov bx, 200
.row:   xor cx, cx
.col:   mov al, cl
        shr al, 1
        mov ah, [es:di]
        stosb
        inc cx
        cmp cx, 32
        jb .col
        add di, 8
        dec bx
        jnz .row
        mov ax, 0005h
        out dx, ax
        mov ax, 1000h
        mov bx, 3F01h
        int 10h
        mov dx, 3DAh
        in al, dx
        mov dx, 3C0h
        mov al, 34h
        out dx, al
        mov al, 04h
        out dx, al
        mov dx, 3C8h
        mov al, 40h
        out dx, al
        inc dx
        mov cx, 3*64
.dac:   mov al, cl
        and al, 63
        out dx, al
        loop .dac
        mov dx, 3C6h
        mov al, 4Ch
        out dx, al
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
