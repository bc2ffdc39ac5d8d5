; Own INT 0 handler (IVT written directly) that counts and steps over the faulting 2-byte DIV; three divide errors in a row (DIV by 0, DIV by 0, IDIV overflow) after each return; counts and registers as bit rows.
org 100h
        mov ax, 13h
        int 10h
        xor ax, ax
        mov es, ax
        mov eax, [es:0]
        mov [old0], eax
        mov word [es:0], de
        mov [es:2], cs
        mov ax, 1234h
        xor bl, bl
        div bl                  ; 2 bytes
        mov [after], ax
        mov [c1], word 0
        mov ax, [count]
        mov [c1], ax
        mov dx, 5
        mov ax, 7
        xor cx, cx
        div cx                  ; 2 bytes
        mov [after+2], dx
        mov ax, 8000h
        mov bl, 0FFh
        idiv bl                 ; quotient 128: overflow
        mov [after+4], ax
        xor ax, ax
        mov es, ax
        mov eax, [old0]
        mov [es:0], eax
        push 0A000h
        pop es
        mov di, 320*10
        mov ax, [c1]
        call bitrow
        mov ax, [count]
        call bitrow
        mov ax, [after]
        call bitrow
        mov ax, [after+2]
        call bitrow
        mov ax, [after+4]
        call bitrow
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
de:     push bp
        mov bp, sp
        add word [bp+2], 2
        inc word [cs:count]
        pop bp
        iret
; AX = value: 16 cells of 20x12 pixels (bit 15 first), yellow for 1, dark green for 0; DI = top of the band, moved 14 rows down.
bitrow: push di
        mov bx, ax
        mov dx, 12
.r:     mov cx, 16
        push bx
.b:     shl bx, 1
        mov al, 2
        jnc .z
        mov al, 14
.z:     push cx
        mov cx, 19
        rep stosb
        mov al, 0
        stosb
        pop cx
        loop .b
        pop bx
        dec dx
        jnz .r
        pop di
        add di, 14*320
        ret
old0:   dd 0
count:  dw 0
c1:     dw 0
after:  dw 0, 0, 0
