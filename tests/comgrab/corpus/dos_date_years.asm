; INT 21h AH=2Bh of 31 December 1999, 1 March 2000, 28 February 2099, 30 February 2010 (refused) and 1980's first day, each followed by AH=2Ah (AL, CX, DX); the host's date put back at the end.
        org 100h
        mov ah, 2Ah
        int 21h
        mov [host], cx
        mov [host+2], dx
        mov di, results
        mov si, dates
.next:  lodsw
        test ax, ax
        jz .shown
        mov cx, ax
        lodsw
        mov dx, ax
        mov ah, 2Bh
        int 21h
        stosw                   ; AL: 0 or FFh
        mov ah, 2Ah
        int 21h
        stosw
        xchg ax, cx
        stosw
        xchg ax, dx
        stosw
        jmp .next
.shown: mov cx, [host]
        mov dx, [host+2]
        mov ah, 2Bh
        int 21h

        mov ax, 0013h
        int 10h
        push 0A000h
        pop es
        xor bp, bp
        mov si, results
.show:  lodsw
        call row
        cmp si, di
        jb .show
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
host:   dw 0, 0
dates:  dw 1999, 0C1Fh
        dw 2000, 0301h
        dw 2099, 021Ch
        dw 2010, 021Eh          ; no such day: the date stays
        dw 1980, 0101h
        dw 0
results:
