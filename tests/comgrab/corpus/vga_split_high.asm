; Split screen at scan line 300 (pixel row 150): CRTC 11h unlocked, overflow 07h rewritten whole with bit 4 set, 09h bit 6 cleared; start address 1F40h (row 100).
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor cx, cx
.fill:  mov ax, di
        mov bx, 320
        xor dx, dx
        div bx
        mov bl, al              ; row
        mov al, dl
        shr al, 3               ; column / 8
        xor al, bl
        and al, 1Fh
        add al, 20h
        cmp bl, 100
        jb .put
        add al, 80h
.put:   stosb
        loop .fill
        mov dx, 3D4h
        mov al, 11h
        out dx, al
        inc dx
        in al, dx
        and al, 7Fh
        out dx, al
        dec dx
        mov ax, 1F0Ch
        out dx, ax
        mov ax, 400Dh
        out dx, ax
        mov ax, 2C18h
        out dx, ax
        mov ax, 1F07h           ; mode 13h's overflow, bit 4 = line compare bit 8
        out dx, ax
        mov ax, 0109h           ; max scan 1, bit 6 (line compare bit 9) off
        out dx, ax
        mov ah, 10h
        int 16h
        mov ax, 3
        int 10h
        ret
