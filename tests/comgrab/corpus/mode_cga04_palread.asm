; CGA mode 04h palette reads: INT 10h AX=1009h after the mode set, after AX=1002h, after AH=0Bh BH=01h BL=01h (palette 1) and after AH=0Bh BH=00h BL=14h (background); AX=1007h of register 2 and AX=1008h each time; drawn in mode 04h as bit rows (colour 3 for 1, 1 for 0, bytes in memory order).
        org 100h
        mov ax, 0004h
        int 10h
        mov di, results
        call reads
        mov ax, 1002h
        mov dx, regs
        int 10h
        call reads
        mov ah, 0Bh
        mov bx, 0101h
        int 10h
        call reads
        mov ah, 0Bh
        mov bx, 0014h
        int 10h
        call reads

        push 0B800h
        pop es
        xor bp, bp              ; line of cells
        mov si, results
.show:  lodsw
        xchg al, ah
        call cells
        inc bp
        cmp si, di
        jb .show
        xor ax, ax
        int 16h
        mov ax, 0003h
        int 10h
        ret

; Keeps 1009h's seventeen bytes (and a pad byte), 1007h's BH for register 2
; and 1008h's BH.
reads:  push di
        mov ax, 1009h
        mov dx, di
        int 10h
        pop di
        add di, 18
        mov ax, 1007h
        mov bl, 2
        int 10h
        mov cl, bh
        mov ax, 1008h
        int 10h
        mov al, cl
        mov ah, bh
        stosw
        ret

; Draws AX as 16 cells of 4x4 pixels, 8 apart, in slot BP: two slots a line,
; lines six pixel rows apart.
cells:  pusha
        mov bx, bp
        shr bx, 1
        imul bx, bx, 6
        mov cx, 16
        xor dx, dx              ; cell column in bytes
        test bp, 1
        jz .left
        mov dl, 40
.left:
.cell:  shl ax, 1
        push ax
        mov al, 55h
        jnc .zero
        mov al, 0FFh
.zero:  push bx
        mov ah, 4
.rows:  mov di, bx
        shr di, 1
        imul di, di, 80
        test bl, 1
        jz .even
        add di, 2000h
.even:  add di, dx
        mov [es:di], al
        inc bx
        dec ah
        jnz .rows
        pop bx
        pop ax
        add dx, 2
        loop .cell
        popa
        ret
regs:   db 00h, 3Ah, 3Ch, 3Eh, 04h, 05h, 06h, 07h
        db 18h, 19h, 1Ah, 1Bh, 1Ch, 1Dh, 1Eh, 1Fh
        db 09h
results:
