; VBE from text mode: INT 10h AX=4F02h BX=0013h sets mode 13h, AX=4F03h reads it back, AX=4F00h fills an info block; AX, BX and the version word shown as bit rows.
org 100h
        mov ax, 4F02h
        mov bx, 0013h
        int 10h
        mov [r1], ax
        mov bx, 1234h
        mov ax, 4F03h
        int 10h
        mov [r2], ax
        mov [r3], bx
        mov ax, 4F00h
        mov di, info
        int 10h
        mov [r4], ax
        push 0A000h
        pop es
        mov di, 320*120
        mov cx, 320*80
.bg:    mov ax, di
        shr ax, 6
        and al, 1Fh
        add al, 20h
        stosb
        loop .bg
        mov di, 320*4
        mov ax, [r1]
        call bitrow
        mov ax, [r2]
        call bitrow
        mov ax, [r3]
        call bitrow
        mov ax, [r4]
        call bitrow
        mov ax, [info+4]        ; VBE version
        call bitrow
        mov ax, [info]          ; 'VE'
        call bitrow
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
r1:     dw 0
r2:     dw 0
r3:     dw 0
r4:     dw 0
info:
