; A20 through the XMS driver (INT 2Fh AX=4300h/4310h, far calls AH=07h query, 03h global enable, 07h, 04h disable): results and a wrap probe (FFFF:0500h against 0000:04F0h) after each step as bit rows.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 4300h
        int 2Fh
        mov [installed], al
        mov ax, 4310h
        int 2Fh
        mov [xms], bx
        mov [xms+2], es
        mov di, out
        mov ah, 07h
        call step
        mov ah, 03h
        call step
        mov ah, 07h
        call step
        mov ah, 04h
        call step
        mov ah, 07h
        call step
        push 0A000h
        pop es
        mov di, 320*2
        mov si, out
.show:  lodsw
        push si
        call bitrow
        pop si
        cmp si, out+20
        jb .show
        mov al, [installed]
        mov ah, 0
        call bitrow
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
; AH = XMS function; stores AX then the wrap probe (1 when FFFF:0500h lands at 0000:04F0h) at [DI]
step:   call far [xms]
        mov [di], ax
        push ds
        xor bx, bx
        mov ds, bx
        mov bx, 0FFFFh
        mov es, bx
        mov bl, [4F0h]
        mov byte [4F0h], 11h
        mov byte [es:500h], 22h
        xor ax, ax
        cmp byte [4F0h], 22h
        jne .nowrap
        inc ax
.nowrap: mov [4F0h], bl
        pop ds
        mov [di+2], ax
        add di, 4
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
installed: db 0
xms:    dd 0
out:    times 10 dw 0
