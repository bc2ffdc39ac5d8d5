; Key poll INT 21h AH=0Bh (input status) with HLT between polls, AL tested with INC (FFh when a key waits), then AH=07h takes it; interleaved ramps.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 160
.col:   mov al, cl
        add al, bl
        and al, 1Fh
        add al, 20h
        mov ah, bl
        shr ah, 1
        and ah, 1Fh
        add ah, 60h
        stosw
        loop .col
        inc bx
        cmp bx, 200
        jb .row
.wait:  hlt
        mov ah, 0Bh
        int 21h
        inc al
        jnz .wait
        mov ah, 7
        int 21h
        mov ax, 3
        int 10h
        ret
