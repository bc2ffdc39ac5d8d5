; EGA mode 0Dh with the attribute controller's colour select: 16 bars drawn in write mode 3 (set/reset through the byte as mask), DAC 60h-6Fh loaded by INT 10h AX=1012h, then by port 3C0h mode control 81h (palette bits 5-4 from colour select) and colour select 06h.
org 100h
        mov ax, 0Dh
        int 10h
        push 0A000h
        pop es
        mov dx, 3CEh
        mov ax, 0305h           ; write mode 3
        out dx, ax
        xor bp, bp              ; colour
.bar:   mov ax, bp
        mov ah, al
        xor al, al              ; set/reset = colour
        out dx, ax
        mov di, bp
        add di, di
        mov bx, 200
.line:  mov al, 0FFh
        mov [es:di], al
        mov [es:di+1], al
        add di, 40
        dec bx
        jnz .line
        inc bp
        cmp bp, 16
        jb .bar
        mov ax, 0005h
        out dx, ax
        push cs
        pop es
        mov ax, 1012h
        mov bx, 60h
        mov cx, 16
        mov dx, table
        int 10h
        mov dx, 3DAh
        in al, dx
        mov dx, 3C0h
        mov al, 10h
        out dx, al
        mov al, 81h
        out dx, al
        mov al, 14h
        out dx, al
        mov al, 06h
        out dx, al
        mov al, 20h
        out dx, al
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
table:  db 63,0,0, 0,63,0, 0,0,63, 63,63,0, 0,63,63, 63,0,63, 32,32,32, 63,40,10
        db 10,20,30, 30,20,10, 50,50,50, 5,5,5, 40,0,20, 20,40,0, 0,20,40, 60,60,20
