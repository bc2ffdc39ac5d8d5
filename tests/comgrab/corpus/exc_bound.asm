; Own INT 5 handler for BOUND: an index out of its limits faults, the handler clamps AX into the range and returns to retry; then a second BOUND faults below the range; the clamped values and the count as bit rows and as a bar.
org 100h
        mov ax, 13h
        int 10h
        xor ax, ax
        mov es, ax
        mov eax, [es:5*4]
        mov [old5], eax
        cli
        mov word [es:5*4], br
        mov [es:5*4+2], cs
        sti
        mov ax, 500
        bound ax, [lim]
        mov [v1], ax
        mov ax, -3
        bound ax, [lim]
        mov [v2], ax
        mov eax, [old5]
        mov [es:5*4], eax
        push 0A000h
        pop es
        mov di, 320*10
        mov ax, [count]
        call bitrow
        mov ax, [v1]
        call bitrow
        mov ax, [v2]
        call bitrow
        mov cx, [v1]            ; a bar as long as the first clamped index
        mov al, 28h
        rep stosb
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
br:     inc word [cs:count]
        cmp ax, [cs:lim]
        jge .high
        mov ax, [cs:lim]
        iret
.high:  mov ax, [cs:lim+2]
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
lim:    dw 10, 300
old5:   dd 0
count:  dw 0
v1:     dw 0
v2:     dw 0
