; Own INT 6 handler (set with INT 21h AH=25h) for invalid opcodes: UD2 twice, the handler stepping over it and recording the faulting IP each time; then a third fault from an unused 0FFh /7 opcode; shown as bit rows.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 3506h
        int 21h
        mov [old6], bx
        mov [old6+2], es
        mov ax, 2506h
        mov dx, ud
        int 21h
        ud2
        ud2
        db 0FFh, 0FFh           ; FF /7: invalid
        push ds
        lds dx, [old6]
        mov ax, 2506h
        int 21h
        pop ds
        push 0A000h
        pop es
        mov di, 320*10
        mov ax, [count]
        call bitrow
        mov ax, [ips]
        call bitrow
        mov ax, [ips+2]
        call bitrow
        mov ax, [ips+4]
        call bitrow
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
ud:     push bp
        mov bp, sp
        push bx
        mov bx, [cs:count]
        add bx, bx
        push ax
        mov ax, [bp+2]
        mov [cs:ips+bx], ax
        pop ax
        add word [bp+2], 2
        inc word [cs:count]
        pop bx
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
old6:   dd 0
count:  dw 0
ips:    dw 0, 0, 0, 0
