; Unchained 320x200 set from text mode with no BIOS call: word tables sent with REP OUTSW to 3C4h, 3D4h, 3CEh; pixels drawn through the map mask plane by plane; own palette ramp from entry 16 up.
org 100h
        mov dx, 3C2h
        mov al, 63h
        out dx, al
        mov dx, 3C4h
        mov si, seq
        mov cx, 6
        rep outsw
        mov dx, 3D4h
        mov ax, 0E11h
        out dx, ax
        mov cx, 25
        rep outsw
        mov dx, 3CEh
        mov cx, 9
        rep outsw
        mov dx, 3DAh
        in al, dx
        mov dx, 3C0h
        xor ax, ax
.attr:  out dx, al
        xchg al, ah
        out dx, al
        xchg al, ah
        inc al
        cmp al, 16
        jb .attr
        mov si, attr
        mov cx, 5
.at2:   lodsb
        out dx, al
        lodsb
        out dx, al
        loop .at2
        mov dx, 3C8h
        mov al, 16
        out dx, al
        inc dx
        mov bl, 16
.pal:   mov al, bl
        and al, 3Fh
        out dx, al
        mov al, bl
        shr al, 2
        out dx, al
        mov al, 20
        out dx, al
        inc bl
        jnz .pal
        push 0A000h
        pop es
        mov dx, 3C4h
        mov ax, 0F02h
        out dx, ax
        xor di, di
        xor ax, ax
        mov cx, 8000h
        rep stosw
        mov bp, 1               ; plane bit
.plane: mov dx, 3C4h
        mov ax, bp
        mov ah, al
        mov al, 2
        out dx, ax
        xor di, di
        mov bx, 0
.row:   mov cx, 80
.col:   mov ax, cx
        mul bp
        add ax, bx
        and al, 0EFh
        or al, 10h
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        shl bp, 1
        cmp bp, 16
        jb .plane
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
seq:    dw 0100h, 0101h, 0F02h, 0003h, 0604h, 0300h
crtc:   dw 5F00h, 4F01h, 5002h, 8203h, 5404h, 8005h, 0BF06h, 1F07h, 0008h, 4109h
        dw 000Ah, 000Bh, 000Ch, 000Dh, 000Eh, 000Fh, 9C10h, 8E11h, 8F12h, 2813h
        dw 0014h, 9615h, 0B916h, 0E317h, 0FF18h
gc:     dw 0000h, 0001h, 0002h, 0003h, 0004h, 4005h, 0506h, 0F07h, 0FF08h
attr:   db 10h, 41h, 11h, 00h, 12h, 0Fh, 13h, 00h, 34h, 00h
