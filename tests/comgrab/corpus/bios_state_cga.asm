; INT 10h AX=1A00h and AH=1Bh in CGA mode 05h: AX and BX of 1A00h, AL of 1Bh, the state buffer's bytes 04h-3Fh and the first 16 bytes of the sft functionality table it points to, as bit rows in mode 13h.
        org 100h
        mov ax, 0005h
        int 10h
        mov ax, 1A00h
        int 10h
        mov [combo], ax
        mov [combo+2], bx
        mov ah, 1Bh
        xor bx, bx
        mov di, state
        int 10h
        mov [combo+4], ax
        push ds
        lds si, [state]
        mov di, sft
        mov cx, 8
        rep movsw
        pop ds

        mov ax, 0013h
        int 10h
        push 0A000h
        pop es
        xor bp, bp
        mov si, combo
        mov cx, 3
.top:   lodsw
        call row
        loop .top
        inc bp
        mov si, state+4
        mov cx, (64-4)/2
.st:    lodsw
        xchg al, ah             ; bytes in memory order, left to right
        call row
        loop .st
        mov si, sft
        mov cx, 8
.sf:    lodsw
        xchg al, ah
        call row
        loop .sf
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
combo:  times 3 dw 0
sft: times 16 db 0
state:  times 64 db 0
