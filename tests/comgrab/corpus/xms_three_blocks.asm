; XMS AH=08h, three AH=09h blocks (4, 8 and 16 KB), AH=0Eh of each, of a locked (twice) and an unlocked one, of a freed one, a refused free of a locked block; INT 15h AH=88h, AH=87h there and back through 200000h; AX, BX, DX and FLAGS as bit rows.
        org 100h
        mov ax, 4300h
        int 2Fh
        mov di, results
        stosw
        mov ax, 4310h
        int 2Fh
        mov [xms], bx
        mov [xms+2], es
        push cs
        pop es
%macro call_xms 1
        mov ah, %1
        call far [xms]
        call keep3
%endmacro
        call_xms 08h
        mov dx, 4
        call_xms 09h
        mov [h1], dx
        mov dx, 8
        call_xms 09h
        mov [h2], dx
        mov dx, 16
        call_xms 09h
        mov [h3], dx
        mov dx, [h1]
        call_xms 0Eh
        mov dx, [h2]
        call_xms 0Eh
        mov dx, [h3]
        call_xms 0Eh
        mov dx, [h2]
        call_xms 0Ch
        mov dx, [h2]
        call_xms 0Ch
        mov dx, [h2]
        call_xms 0Eh
        mov dx, [h2]
        call_xms 0Dh
        mov dx, [h2]
        call_xms 0Eh
        mov dx, [h1]
        call_xms 0Ah
        mov dx, [h1]
        call_xms 0Eh
        mov dx, [h2]
        call_xms 0Ah            ; still locked once
        mov dx, [h2]
        call_xms 0Dh
        mov dx, [h2]
        call_xms 0Ah
        mov dx, [h3]
        call_xms 0Ah
        call_xms 08h

        mov ah, 88h
        int 15h
        call keep_flags
        mov ax, cs              ; linear address of the pattern and copy
        mov dx, 16
        mul dx
        add ax, pattern
        adc dl, 0
        mov [gdt+16+2], ax
        mov [gdt+16+4], dl
        mov word [gdt+24+2], 0
        mov byte [gdt+24+4], 20h
        mov si, gdt
        mov cx, 16
        mov ah, 87h
        int 15h
        call keep_flags
        mov ax, cs
        mov dx, 16
        mul dx
        add ax, back
        adc dl, 0
        mov [gdt+24+2], ax
        mov [gdt+24+4], dl
        mov word [gdt+16+2], 0
        mov byte [gdt+16+4], 20h
        mov si, gdt
        mov cx, 16
        mov ah, 87h
        int 15h
        call keep_flags
        mov si, back
        mov cx, 16
        rep movsw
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

keep3:  stosw
        mov ax, bx
        stosw
        mov ax, dx
        stosw
        ret

keep_flags:
        pushf
        stosw
        pop ax
        and ax, 0FFFh
        stosw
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
xms:    dd 0
h1:     dw 0
h2:     dw 0
h3:     dw 0
count:  dw 0
gdt:    times 16 db 0
        dw 0FFFFh, 0, 9300h, 0  ; source
        dw 0FFFFh, 0, 9300h, 0  ; destination
        times 16 db 0
pattern:
%assign i 0
%rep 16
        dw 1111h * (i & 15) ^ (0F00Fh >> (i & 7))
%assign i i+1
%endrep
back:   times 16 dw 0
results:
