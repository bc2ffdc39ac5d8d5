; Own INT 0 handler that repairs the divisor (BX := 7, then 3) and returns to retry the same DIV: two divide errors, each followed by a successful division; quotients and remainders shown as bands of colour.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 3500h
        int 21h
        mov [old0], bx
        mov [old0+2], es
        mov ax, 2500h
        mov dx, fix
        int 21h
        push 0A000h
        pop es
        mov ax, 1000
        xor dx, dx
        xor bx, bx
        div bx                  ; faults, retried with 7: 142 r 6
        mov [q1], ax
        mov [r1], dx
        mov ax, 200
        xor dx, dx
        xor bx, bx
        div bx                  ; faults, retried with 3: 66 r 2
        mov [q2], ax
        mov [r2], dx
        push ds
        lds dx, [old0]
        mov ax, 2500h
        int 21h
        pop ds
        mov di, 320*20
        mov ax, [q1]
        call bitrow
        mov ax, [r1]
        call bitrow
        mov ax, [q2]
        call bitrow
        mov ax, [r2]
        call bitrow
        mov ax, [tries]
        call bitrow
        mov cx, [q1]            ; a bar q1 pixels long
        mov al, 0Ch
        rep stosb
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
fix:    inc word [cs:tries]
        mov bx, 7
        cmp word [cs:tries], 1
        je .r
        mov bx, 3
.r:     iret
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
tries:  dw 0
q1:     dw 0
r1:     dw 0
q2:     dw 0
r2:     dw 0
