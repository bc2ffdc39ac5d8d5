; Split screen in unchained mode: a status bar at offset 0 (the part below line compare 359, pixel row 180), the playfield drawn at offset 2000 shown above it through the start address 07D0h.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C4h
        mov ax, 0604h
        out dx, ax
        mov ax, 0F02h
        out dx, ax
        mov dx, 3D4h
        mov ax, 0014h
        out dx, ax
        mov ax, 0E317h
        out dx, ax
        push 0A000h
        pop es
        xor di, di
        mov cx, 20*80
.bar:   mov ax, di
        and al, 0Fh
        add al, 10h
        stosb
        loop .bar
        mov di, 2000
        xor bx, bx
.row:   mov cx, 80
.col:   mov al, cl
        add al, bl
        shr al, 1
        and al, 3Fh
        add al, 40h
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        mov ax, 070Ch
        out dx, ax
        mov ax, 0D00Dh
        out dx, ax
        mov ax, 6718h           ; 359 = 167h
        out dx, ax
        mov al, 7
        out dx, al
        inc dx
        in al, dx
        or al, 10h
        out dx, al
        dec dx
        mov al, 9
        out dx, al
        inc dx
        in al, dx
        and al, 0BFh
        out dx, al
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
