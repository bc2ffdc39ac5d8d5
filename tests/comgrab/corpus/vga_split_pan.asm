; Split screen with pixel panning: attribute mode control 10h bit 5 set, so the part below line compare (row 120) is not panned while the top is (panning 06h, three pixels).
org 100h
        mov ax, 13h
        int 10h
        mov ax, 0A000h
        mov es, ax
        xor di, di
        mov dx, 200
.row:   mov cx, 320
.col:   mov ax, cx
        xor al, dl
        and al, 3Fh
        or al, 40h
        stosb
        loop .col
        dec dx
        jnz .row
        cli
        mov dx, 3DAh
        in al, dx
        mov dx, 3C0h
        mov al, 30h             ; mode control, address source on
        out dx, al
        inc dx
        in al, dx               ; read at 3C1h
        dec dx
        or al, 20h
        out dx, al
        mov al, 33h
        out dx, al
        mov al, 06h
        out dx, al
        sti
        mov dx, 3D4h
        mov ax, 0EF18h          ; line compare 239: scan lines 0-239 top
        out dx, ax
        mov al, 7
        out dx, al
        inc dx
        in al, dx
        and al, ~10h
        out dx, al
        dec dx
        mov al, 9
        out dx, al
        inc dx
        in al, dx
        and al, ~40h
        out dx, al
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
