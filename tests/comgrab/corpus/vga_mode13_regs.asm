; Mode 13h set without the BIOS: misc output, sequencer (reset around it), CRTC (unlocked), graphics and attribute registers written from tables; own grey-blue palette, XOR pattern.
org 100h
        mov dx, 3C2h
        mov al, 63h
        out dx, al
        mov dx, 3C4h
        mov ax, 0100h           ; synchronous reset
        out dx, ax
        mov si, seqtab
        mov cx, 4
        mov bl, 1
.seq:   mov al, bl
        mov ah, [si]
        out dx, ax
        inc si
        inc bl
        loop .seq
        mov ax, 0300h           ; end of reset
        out dx, ax
        mov dx, 3D4h
        mov ax, 0011h           ; unlock CRTC 0-7
        out dx, ax
        mov si, crtctab
        xor bl, bl
        mov cx, 25
.crtc:  mov al, bl
        mov ah, [si]
        out dx, ax
        inc si
        inc bl
        loop .crtc
        mov dx, 3CEh
        mov si, gctab
        xor bl, bl
        mov cx, 9
.gc:    mov al, bl
        mov ah, [si]
        out dx, ax
        inc si
        inc bl
        loop .gc
        mov dx, 3DAh
        in al, dx               ; attribute flip-flop to index
        mov dx, 3C0h
        mov si, attrtab
        xor bl, bl
        mov cx, 21
.attr:  mov al, bl
        out dx, al
        mov al, [si]
        out dx, al
        inc si
        inc bl
        loop .attr
        mov al, 20h             ; screen on
        out dx, al
        ; palette: entry i = (i/4, i/4, 63 - i/4)
        mov dx, 3C8h
        xor al, al
        out dx, al
        inc dx
        xor cx, cx
.pal:   mov al, cl
        shr al, 2
        out dx, al
        out dx, al
        mov ah, 63
        sub ah, al
        mov al, ah
        out dx, al
        inc cl
        jnz .pal
        ; picture: (x XOR y) + x/8, written over all 64 KB
        push 0A000h
        pop es
        xor di, di
        xor dx, dx              ; y
.row:   xor cx, cx              ; x
.px:    mov al, cl
        xor al, dl
        mov ah, cl
        shr ah, 3
        add al, ah
        stosb
        inc cx
        cmp cx, 320
        jne .px
        inc dx
        cmp dx, 200
        jne .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
seqtab:  db 01h, 0Fh, 00h, 0Eh
crtctab: db 5Fh, 4Fh, 50h, 82h, 54h, 80h, 0BFh, 1Fh, 00h, 41h, 00h, 00h, 00h, 00h, 00h, 00h
         db 9Ch, 8Eh, 8Fh, 28h, 40h, 96h, 0B9h, 0A3h, 0FFh
gctab:   db 00h, 00h, 00h, 00h, 00h, 40h, 05h, 0Fh, 0FFh
attrtab: db 00h, 01h, 02h, 03h, 04h, 05h, 06h, 07h, 08h, 09h, 0Ah, 0Bh, 0Ch, 0Dh, 0Eh, 0Fh
         db 41h, 00h, 0Fh, 00h, 00h
