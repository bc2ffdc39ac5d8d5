; Key wait with interrupts off: CLI, then port 60h polled until a make code (01h-80h after DEC, so 00h and break codes loop); STI lets the BIOS take the key, which is then read out with INT 16h AH=01h/00h after a tick wait.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov ax, bx
        mov cx, 320
.col:   push ax
        add al, cl
        test al, 16
        pop ax
        mov al, bl
        jz .a
        not al
.a:     and al, 3Fh
        add al, 16
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        cli
.wait:  in al, 60h
        dec al
        js .wait
        sti
        xor ax, ax
        mov es, ax
        mov bx, [es:46Ch]
.tick:  hlt
        cmp bx, [es:46Ch]
        je .tick
.flush: mov ah, 1
        int 16h
        jz .done
        xor ah, ah
        int 16h
        jmp .flush
.done:  mov ax, 3
        int 10h
        ret
