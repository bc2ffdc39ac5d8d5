; Key wait that wants the space bar: INT 16h AH=00h in a loop until AL = 20h; other keys are read and dropped.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor si, si
.row:   mov cx, 320
.col:   mov ax, si
        mul cx
        xor al, ah
        and al, 3Fh
        add al, 80h
        stosb
        loop .col
        inc si
        cmp si, 200
        jb .row
.wait:  xor ah, ah
        int 16h
        cmp al, ' '
        jne .wait
        mov ax, 3
        int 10h
        ret
