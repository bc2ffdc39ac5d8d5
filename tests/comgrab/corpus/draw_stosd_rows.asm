; REP STOSD rows: EAX built per row from four shifted copies of the row number, 80 dwords a row; gradient of four-pixel groups.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor ebx, ebx
.row:   mov eax, ebx
        and al, 3Fh
        mov ah, al
        add ah, 40h
        mov edx, eax
        shl edx, 16
        mov dl, al
        not dl
        and dl, 7Fh
        mov dh, bl
        or eax, edx
        rol eax, 8
        mov cx, 80
        rep stosd
        inc bx
        cmp bx, 200
        jb .row
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
