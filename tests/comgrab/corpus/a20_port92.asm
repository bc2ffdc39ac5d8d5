; A20 through port 92h (bit 1): a wrap probe (FFFF:0510h against 0000:0500h) and port 92h's value, before, after setting bit 1 and after clearing it, as bit rows.
org 100h
        mov ax, 13h
        int 10h
        mov di, out
        call probe
        in al, 92h
        or al, 2
        out 92h, al
        call probe
        in al, 92h
        and al, 0FDh
        out 92h, al
        call probe
        push 0A000h
        pop es
        mov di, 320*2
        mov si, out
.show:  lodsw
        push si
        call bitrow
        pop si
        cmp si, out+12
        jb .show
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
; Stores port 92h, then 1 when FFFF:0510h lands at 0000:0500h, at [DI].
probe:  in al, 92h
        xor ah, ah
        mov [di], ax
        push ds
        xor bx, bx
        mov ds, bx
        mov bx, 0FFFFh
        mov es, bx
        mov bl, [500h]
        mov byte [500h], 33h
        mov byte [es:510h], 44h
        xor ax, ax
        cmp byte [500h], 44h
        jne .nowrap
        inc ax
.nowrap: mov [500h], bl
        pop ds
        mov [di+2], ax
        add di, 4
        ret
; AX = value: 16 cells of 20x12 pixels (bit 15 first), yellow for 1, dark green for 0.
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
out:    times 6 dw 0
