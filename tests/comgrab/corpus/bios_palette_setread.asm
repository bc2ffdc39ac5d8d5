; Mode 13h: INT 10h AX=1000h/1007h (register 5), 1001h/1008h (border), 1002h/1009h (all seventeen), 1010h/1015h (DAC 7), 1012h/1017h (eight from 100, twelve read from 98); AH=0Ch over a STOSB pattern, AH=0Dh at eight places; reads as bit rows, swatches 96-111.
        org 100h
        mov ax, 0013h
        int 10h
        push 0A000h
        pop es
        xor di, di              ; background: x + y AND 7Fh, lower half only
        mov di, 100*320
        mov dx, 100
.bg:    mov cx, 320
.bgx:   mov ax, cx
        add ax, dx
        and al, 7Fh
        stosb
        loop .bgx
        inc dx
        cmp dx, 200
        jb .bg
        mov di, 180*320          ; swatches of 96-111
        mov al, 96
.sw:    mov cx, 20
        rep stosb
        inc al
        cmp al, 112
        jb .sw
        push cs
        pop es

        mov di, results
        mov ax, 1000h
        mov bx, 1A05h
        int 10h
        mov ax, 1007h
        mov bx, 0005h
        int 10h
        mov ax, bx
        stosw
        mov ax, 1001h
        mov bh, 2Ch
        int 10h
        mov ax, 1008h
        xor bx, bx
        int 10h
        mov ax, bx
        stosw
        push di
        mov ax, 1002h
        mov dx, regs
        int 10h
        mov ax, 1009h
        mov dx, regs_back
        int 10h
        mov ax, 1010h
        mov bx, 7
        mov dh, 10h
        mov cx, 2030h
        int 10h
        xor cx, cx
        xor dx, dx
        mov ax, 1015h
        mov bx, 7
        int 10h
        pop di
        mov ax, dx
        stosw
        mov ax, cx
        stosw
        push di
        mov ax, 1012h
        mov bx, 100
        mov cx, 8
        mov dx, dac
        int 10h
        mov ax, 1017h
        mov bx, 98
        mov cx, 12
        mov dx, dac_back
        int 10h
        pop di

        mov cx, 40              ; a diagonal of pixels, colour 60h + x AND 0Fh
.plot:  mov dx, cx
        add dx, 120
        mov al, cl
        and al, 0Fh
        or al, 60h
        mov ah, 0Ch
        xor bh, bh
        push cx
        add cx, 100
        int 10h
        pop cx
        loop .plot
        mov si, probes
        mov bl, 8
.get:   lodsw
        mov cx, ax
        lodsw
        mov dx, ax
        mov ah, 0Dh
        push bx
        xor bh, bh
        int 10h
        pop bx
        stosw
        dec bl
        jnz .get

        push 0A000h
        pop es
        mov dx, di
        xor bp, bp
        mov si, results
.show:  lodsw
        call row
        cmp si, dx
        jb .show
        mov si, regs_back
        mov cx, 9
.regs:  lodsw
        xchg al, ah
        call row
        loop .regs
        mov si, dac_back
        mov cx, 18
.dacs:  lodsw
        xchg al, ah
        call row
        loop .dacs
        xor ax, ax
        int 16h
        mov ax, 0003h
        int 10h
        ret

; Draws AX as a row of 16 cells (bit 15 first), 8x4 pixels each, 0Fh for a
; one and 01h for a zero; slot BP (two a line, five lines of pixels apart),
; then BP moves on. ES is the mode-13h screen.
row:
        pusha
        mov bx, bp
        shr bx, 1
        imul di, bx, 5*320
        test bp, 1
        jz .left
        add di, 160
.left:  mov cx, 16
.cell:  mov dl, 01h
        shl ax, 1
        jnc .zero
        mov dl, 0Fh
.zero:  push di
        push cx
        push ax
        mov al, dl
        mov bl, 4
.line:  mov cx, 8
        rep stosb
        add di, 320-8
        dec bl
        jnz .line
        pop ax
        pop cx
        pop di
        add di, 10
        loop .cell
        popa
        inc bp
        ret
regs:   db 00h, 01h, 02h, 03h, 04h, 1Ah, 06h, 07h
        db 08h, 09h, 0Ah, 0Bh, 2Ch, 0Dh, 0Eh, 0Fh
        db 15h
dac:    db 63, 0, 0,   0, 63, 0,   0, 0, 63,   63, 63, 0
        db 63, 0, 63,  0, 63, 63,  40, 20, 10, 10, 20, 40
probes: dw 101, 121,  102, 122,  140, 160,  0, 0
        dw 319, 199,  150, 150,  103, 100,  139, 159
regs_back:
        times 18 db 0EEh
dac_back:
        times 36 db 0EEh
results:
