; Mode 13h set from text mode without the BIOS: misc output, sequencer (reset around it), CRTC after unlocking 11h, graphics controller and attribute registers from tables; own grey-blue palette.
org 100h
        cli
        mov dx, 3C4h
        mov ax, 0100h           ; synchronous reset
        out dx, ax
        mov dx, 3C2h
        mov al, 63h
        out dx, al
        mov dx, 3C4h
        mov si, seq
        mov cx, 4
.seq:   lodsw
        out dx, ax
        loop .seq
        mov ax, 0300h           ; out of reset
        out dx, ax
        mov dx, 3D4h
        mov ax, 0E11h           ; unlock CRTC 0-7
        out dx, ax
        mov si, crtc
        xor bx, bx
.crtc:  mov al, bl
        mov ah, [si+bx]
        out dx, ax
        inc bx
        cmp bx, 25
        jb .crtc
        mov dx, 3CEh
        mov si, gc
        xor bx, bx
.gc:    mov al, bl
        mov ah, [si+bx]
        out dx, ax
        inc bx
        cmp bx, 9
        jb .gc
        mov dx, 3DAh
        in al, dx
        mov dx, 3C0h
        mov si, attr
        xor bx, bx
.attr:  mov al, bl
        out dx, al
        mov al, [si+bx]
        out dx, al
        inc bx
        cmp bx, 21
        jb .attr
        mov al, 20h             ; palette address source: display on
        out dx, al
        sti
        mov dx, 3C8h
        xor al, al
        out dx, al
        inc dx
        xor cx, cx
.pal:   mov al, cl
        shr al, 2
        out dx, al
        out dx, al
        mov al, cl
        not al
        shr al, 2
        out dx, al
        inc cl
        jnz .pal
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov cx, 320
.col:   mov ax, cx
        xor ax, bx
        add al, bl
        stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        ret
seq:    dw 0101h, 0F02h, 0003h, 0E04h
crtc:   db 5Fh, 4Fh, 50h, 82h, 54h, 80h, 0BFh, 1Fh, 00h, 41h, 00h, 00h, 00h, 00h, 00h, 00h
        db 9Ch, 8Eh, 8Fh, 28h, 40h, 96h, 0B9h, 0A3h, 0FFh
gc:     db 00h, 00h, 00h, 00h, 00h, 40h, 05h, 0Fh, 0FFh
attr:   db 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
        db 41h, 00h, 0Fh, 00h, 00h
