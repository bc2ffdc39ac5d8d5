; VBE INT 10h AX=4F01h CX=0101h (mode information of 640x480x256) after mode 13h was set by AX=4F02h: status, attributes, window A, granularity, bytes per line, width, height, planes and bits per pixel as bit rows.
org 100h
        mov ax, 4F02h
        mov bx, 13h
        int 10h
        mov ax, 4F01h
        mov cx, 101h
        mov di, info
        int 10h
        mov [status], ax
        push 0A000h
        pop es
        mov di, 320*2
        mov ax, [status]
        call bitrow
        mov si, fields
.f:     lodsb
        cbw
        push si
        mov si, ax
        mov ax, [info+si]
        call bitrow
        pop si
        cmp si, fields+7
        jb .f
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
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
fields: db 0, 2, 4, 10h, 12h, 14h, 18h
status: dw 0
info:
