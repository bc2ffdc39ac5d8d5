; Key poll INT 21h AH=0Bh (input status, AL=FFh when a key waits), then AH=08h takes it; XOR of shifted coordinates.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        shr ax, 1
        mov dx, bx
        shl dx, 1
        xor ax, dx
        and al, 31
        add al, 32
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
.wait:  mov ah, 0Bh
        int 21h
        test al, al
        jz .wait
        mov ah, 8
        int 21h
        mov ax, 3
        int 10h
        ret
