; Own INT 1Ch handler (user timer tick, vector read with INT 21h AH=35h and set with AH=25h) counts ticks and chains on with JMP FAR; the main loop HLTs and draws one 10-row band per tick, 20 bands; vector restored, then INT 16h AH=00h.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 351Ch
        int 21h
        mov [old], bx
        mov [old + 2], es
        mov dx, tick
        mov ax, 251Ch
        int 21h
        push 0A000h
        pop es
        xor di, di
        xor bl, bl
.band:  hlt
        mov al, [cnt]
        cmp al, bl
        jbe .band
        mov al, bl
        shl al, 2
        add al, 32
        mov cx, 3200
.fill:  stosb
        xor al, 1
        loop .fill
        inc bl
        cmp bl, 20
        jb .band
        push ds
        lds dx, [old]
        mov ax, 251Ch
        int 21h
        pop ds
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
tick:   inc byte [cs:cnt]
        jmp far [cs:old]
cnt:    db 0
old:    dd 0
