; FLAGS by PUSHF and LAHF after SHL/SHR/SAR by one, ROL and RCR by one and by CL=3, IMUL (fits and overflows), DAA, DAS, AAA and AAS; each AX and FLAGS as bit rows.
        org 100h
        mov di, results
%macro keep 0
        pushf
        stosw
        pop ax
        stosw
%endmacro
        mov ax, 4000h
        shl ax, 1               ; OF on: top bit changes
        keep
        mov ax, 0C001h
        shl ax, 1               ; CF on, OF off
        keep
        mov ax, 8000h
        shr ax, 1               ; OF = old top bit
        keep
        mov ax, 8001h
        sar ax, 1               ; OF off, CF on
        keep
        mov ax, 8000h
        rol ax, 1
        keep
        stc
        mov ax, 0001h
        rcr ax, 1
        keep
        mov cl, 3
        mov ax, 6001h
        rol ax, cl
        keep
        clc
        mov cl, 3
        mov ax, 0005h
        rcr ax, cl
        keep
        mov ax, 100
        mov bx, 300
        imul bx                 ; fits in AX
        keep
        mov ax, 200
        mov bx, 300
        imul bx                 ; needs DX
        keep
        mov ax, -3
        imul ax, ax, 0B000h     ; three-operand form, overflows
        keep
        mov al, 0FFh
        mov bl, 2
        imul bl                 ; AL=FEh, fits
        keep
        mov ax, 0039h
        add al, 48h             ; 81h, AF on
        daa
        keep
        mov ax, 0099h
        add al, 01h
        daa                     ; 00h, CF on
        keep
        mov ax, 0010h
        sub al, 01h
        das
        keep
        mov ax, 0009h
        add al, 05h
        aaa
        keep
        mov ax, 0105h
        sub al, 07h
        aas
        keep
        mov ax, 00FFh
        add al, 01h
        lahf
        stosw
        xor ax, ax
        mov al, 7Fh
        inc al
        lahf
        stosw
        mov [count], di

        mov ax, 0013h
        int 10h
        push 0A000h
        pop es
        xor bp, bp
        mov si, results
.show:  lodsw
        call row
        cmp si, [count]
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
count:  dw 0
results:
