; Trap flag: own INT 1 handler counts single steps over a 100-pass loop (TF set by POPF, cleared by the handler at the end marker), then INT 3 through its own handler; counts and the loop's sum as bit rows.
org 100h
        mov ax, 13h
        int 10h
        xor ax, ax
        mov es, ax
        mov eax, [es:1*4]
        mov [old1], eax
        mov eax, [es:3*4]
        mov [old3], eax
        mov word [es:1*4], step
        mov [es:1*4+2], cs
        mov word [es:3*4], brk
        mov [es:3*4+2], cs
        mov cx, 100
        xor dx, dx
        pushf
        pop ax
        or ah, 1                ; TF
        push ax
        popf
.loop:  add dx, cx
        loop .loop
stop:   nop
        nop
        int3
        mov [sum], dx
        mov eax, [old1]
        mov [es:1*4], eax
        mov eax, [old3]
        mov [es:3*4], eax
        push 0A000h
        pop es
        mov di, 320*20
        mov ax, [steps]
        call bitrow
        mov ax, [breaks]
        call bitrow
        mov ax, [sum]
        call bitrow
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
step:   push bp
        mov bp, sp
        inc word [cs:steps]
        cmp word [bp+2], stop
        jne .go
        and byte [bp+7], 0FEh   ; clear TF in the saved flags
.go:    pop bp
        iret
brk:    inc word [cs:breaks]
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
old1:   dd 0
old3:   dd 0
sum:    dw 0
steps:  dw 0
breaks: dw 0
