; A20 through the keyboard controller: command D1h to 64h and output port DFh (on) or DDh (off) to 60h, each after 64h bit 1 clears; a wrap probe (FFFF:0500h against 0000:04F0h) before, after on and after off, as bit rows.
org 100h
        mov ax, 13h
        int 10h
        call probe
        mov ah, 0DFh
        call outport
        call probe
        mov ah, 0DDh
        call outport
        call probe
        push 0A000h
        pop es
        mov di, 320*30
        mov si, res
.s:     lodsw
        push si
        call bitrow
        pop si
        cmp si, res+6
        jb .s
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
outport: call ready
        mov al, 0D1h
        out 64h, al
        call ready
        mov al, ah
        out 60h, al
        call ready
        ret
ready:  in al, 64h
        test al, 2
        jnz ready
        ret
; stores 0FFFFh at [res+n] when a write through FFFF:0500h lands at 0000:04F0h, else 0
probe:  push ds
        xor bx, bx
        mov ds, bx
        dec bx
        mov es, bx
        mov cl, [4F0h]
        mov byte [4F0h], 0
        mov byte [es:500h], 5Ah
        xor ax, ax
        cmp byte [4F0h], 5Ah
        jne .n
        dec ax
.n:     mov [4F0h], cl
        pop ds
        mov bx, [slot]
        mov [res+bx], ax
        add word [slot], 2
        ret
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
slot:   dw 0
res:    times 3 dw 0
