; Ends in mode 13h with INT 21h AX=4C01h after a port 60h wait for any make code (bit 7 clear, not 0); the picture drawn by LODSB/STOSB from a generated row.
org 100h
        mov ax, 13h
        int 10h
        mov di, rowbuf
        mov cx, 320
        xor ax, ax
.gen:   mov al, cl
        mul al
        mov al, ah
        add al, 20h
        stosb
        loop .gen
        push 0A000h
        pop es
        xor di, di
        mov dx, 200
.row:   mov si, rowbuf
        mov cx, 320
.cp:    lodsb
        add al, dl
        stosb
        loop .cp
        dec dx
        jnz .row
.wait:  in al, 60h
        test al, al
        jz .wait
        test al, 80h
        jnz .wait
        mov ax, 4C01h
        int 21h
rowbuf:
