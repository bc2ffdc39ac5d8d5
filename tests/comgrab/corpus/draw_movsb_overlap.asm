; Overlapping string moves inside the screen: REP MOVSB with DI = SI+1 spreads one pixel along a row, DI = SI+320 repeats the first row down, REP MOVSW with DI = SI+3 a pattern of three; emulated as a block move they would differ.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        push 0A000h
        pop ds
        xor di, di
        mov cx, 320
        xor ax, ax
.first: mov ax, cx
        shr al, 2
        and al, 3Fh
        add al, 20h
        stosb
        loop .first
        xor si, si
        mov di, 320
        mov cx, 320*99
        rep movsb               ; rows 1-99 repeat row 0
        mov byte [320*100], 0Eh
        mov si, 320*100
        mov di, 320*100+1
        mov cx, 320*40-1
        rep movsb               ; rows 100-139 all colour 0Eh
        mov word [320*140], 0C28h
        mov byte [320*140+2], 34h
        mov si, 320*140
        mov di, 320*140+3
        mov cx, 320*30
        rep movsw
        push cs
        pop ds
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
