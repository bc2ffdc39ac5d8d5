; INT 10h AX=1A00h (read display combination: AL=1Ah when supported, BL active, BH inactive) and AH=1Bh (functionality state into a 64-byte buffer: its mode byte and column count) in mode 13h, as bit rows.
org 100h
        mov ax, 13h
        int 10h
        mov bx, 0FFFFh
        mov ax, 1A00h
        int 10h
        mov [r], ax
        mov [r+2], bx
        mov ah, 1Bh
        xor bx, bx
        mov di, buf
        int 10h
        mov [r+4], ax
        mov al, [buf+4]         ; current mode
        mov ah, [buf+5]         ; columns, low byte
        mov [r+6], ax
        mov ax, [buf+22h]       ; rows, character height
        mov [r+8], ax
        push 0A000h
        pop es
        mov di, 320*4
        mov si, r
.s:     lodsw
        push si
        call bitrow
        pop si
        cmp si, r+10
        jb .s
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
r:      times 5 dw 0
buf:
