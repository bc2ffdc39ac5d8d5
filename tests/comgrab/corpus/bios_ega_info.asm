; INT 10h AH=12h in mode 13h: BL=10h (EGA information: BH, BL, CH, CL) with junk preloaded, then BL=34h, 36h (refresh on), 31h, 32h, 33h with AL=0; every AX/BX/CX shown as bit rows.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        mov bx, 0FF10h
        mov cx, 0A5A5h
        mov ah, 12h
        int 10h
        mov [res], bx
        mov [res+2], cx
        mov si, subs
        mov bp, res+4
.sub:   lodsb
        mov bl, al
        mov bh, 77h
        mov ax, 1200h
        int 10h
        mov [bp], ax
        add bp, 2
        cmp si, subs+5
        jb .sub
        mov di, 320*2
        mov si, res
.show:  lodsw
        push si
        call bitrow
        pop si
        cmp si, res+14
        jb .show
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
subs:   db 34h, 36h, 31h, 32h, 33h
res:    times 7 dw 0
