; Keyboard intercept: own INT 15h handler written into the IVT under CLI sets a flag when the BIOS's INT 9 calls it with AH=4Fh and a make code in AL, and chains with JMP FAR; the main loop HLTs until the flag, restores the vector and empties the buffer with INT 16h AH=01h/00h.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        add ax, bx
        shr ax, 2
        mov dx, cx
        sub dx, bx
        shr dx, 3
        xor al, dl
        and al, 1Fh
        add al, 32
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        xor ax, ax
        mov es, ax
        cli
        mov eax, [es:15h * 4]
        mov [old], eax
        mov word [es:15h * 4], h15
        mov [es:15h * 4 + 2], cs
        sti
.wait:  hlt
        cmp byte [flag], 0
        je .wait
        cli
        mov eax, [old]
        mov [es:15h * 4], eax
        sti
.flush: mov ah, 1
        int 16h
        jz .done
        xor ah, ah
        int 16h
        jmp .flush
.done:  mov ax, 3
        int 10h
        ret
h15:    cmp ah, 4Fh
        jne .on
        test al, 80h
        jnz .on
        mov byte [cs:flag], 1
.on:    jmp far [cs:old]
flag:   db 0
old:    dd 0
