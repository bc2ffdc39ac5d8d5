; Back buffer in the segment after the program (CS+1000h, DS pointed there), drawn with STOSB, copied with REP MOVSW 32000 to A000h, then one REP MOVSD backwards (STD) copying the top 100 rows over the bottom shifted by a dword.
org 100h
        mov ax, 13h
        int 10h
        mov ax, cs
        add ax, 1000h
        mov es, ax
        xor di, di
        mov bx, 0
.row:   mov cx, 320
.col:   mov ax, cx
        shr ax, 2
        sub ax, bx
        and al, 3Fh
        add al, 80h
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        push es
        pop ds
        push 0A000h
        pop es
        xor si, si
        xor di, di
        mov cx, 32000
        rep movsw
        push es
        pop ds
        std
        mov si, 32000-4
        mov di, 64000-8
        mov cx, 8000
        rep movsd
        cld
        push cs
        pop ds
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
