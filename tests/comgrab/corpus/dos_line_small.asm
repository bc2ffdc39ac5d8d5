; INT 21h AH=0Ah at limits 3, 1 and 2 and AH=3Fh (handle 0) with counts 2 then 5 over one line, keys put in by INT 16h AH=05h with backspaces in the middle and on an empty line, no line filled; buffers, AX and cursors as bit rows.
        org 100h
        mov ax, 0013h
        int 10h
        mov di, results
        mov si, keys_a
        call stuff
        mov dx, 1000h
        mov bx, line_a
        call line
        mov si, keys_b
        call stuff
        mov dx, 1200h
        mov bx, line_b
        call line
        mov si, keys_c
        call stuff
        mov dx, 1400h
        mov bx, line_c
        call line
        mov si, keys_d
        call stuff
        mov dx, 1600h
        call cursor
        mov dx, read_a
        mov cx, 2
        call read
        mov dx, read_b
        mov cx, 5
        call read

        push 0A000h
        pop es
        xor bp, bp
        mov si, results
.show:  lodsw
        xchg al, ah             ; bytes in memory order
        call row
        cmp si, di
        jb .show
        xor ax, ax
        int 16h
        mov ax, 0003h
        int 10h
        ret

; Puts the keys from SI (a zero word ends them) into the BIOS buffer.
stuff:  lodsw
        test ax, ax
        jz .done
        mov cx, ax
        mov ah, 05h
        int 16h
        jmp stuff
.done:  ret

cursor: mov ah, 02h
        xor bx, bx
        int 10h
        ret

; Line input into BX from cursor row/column DX; keeps the first six bytes
; of the buffer and the cursor after.
line:   push bx
        call cursor
        pop dx
        push dx
        mov ah, 0Ah
        int 21h
        pop si
        movsw
        movsw
        movsw
        jmp keep_cursor

; AH=3Fh of CX bytes into DX; keeps AX, four bytes and the cursor.
read:   push dx
        mov ah, 3Fh
        xor bx, bx
        int 21h
        xchg al, ah
        stosw
        pop si
        movsw
        movsw
keep_cursor:
        mov ah, 03h
        xor bx, bx
        int 10h
        mov ax, dx
        xchg al, ah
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
k_bs    equ 0E08h
k_enter   equ 1C0Dh
keys_a: dw 1E61h, k_bs, 3062h, 2E63h, k_bs, 1265h, k_enter, 0
keys_b: dw k_bs, k_enter, 0
keys_c: dw 1970h, k_bs, k_bs, 1071h, k_enter, 0
keys_d: dw 326Dh, 316Eh, k_bs, 186Fh, 256Bh, k_enter, 0
line_a: db 3, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh
line_b: db 1, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh
line_c: db 2, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh
read_a: db 0EEh, 0EEh, 0EEh, 0EEh
read_b: db 0EEh, 0EEh, 0EEh, 0EEh, 0EEh
results:
