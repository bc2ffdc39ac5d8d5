; EMS through INT 67h: driver found by the name EMMXXXX0 at the INT 67h vector's segment, AH=41h page frame, AH=43h four pages, AH=44h each mapped, the picture drawn into the frame and copied to A000h, AH=45h freed; status bytes and a presence row at the bottom.
org 100h
        mov ax, 13h
        int 10h
        mov ax, 3567h
        int 21h
        mov di, 0Ah
        mov si, name
        mov cx, 8
        repe cmpsb
        mov ax, 0
        jne .none
        dec ax
.none:  mov [found], ax
        test ax, ax
        jz .show
        mov ah, 41h
        int 67h
        mov [st], ah
        mov [frame], bx
        mov ah, 43h
        mov bx, 4
        int 67h
        mov [st + 1], ah
        mov [handle], dx
        xor bx, bx
.map:   mov ax, 4400h
        add al, bl
        mov dx, [handle]
        int 67h
        or [st + 2], ah
        inc bx
        cmp bx, 4
        jb .map
        mov es, [frame]
        xor di, di
.px:    mov ax, di
        mov al, ah
        xor al, [es:di - 1]
        and al, 7Fh
        add al, 32
        stosb
        cmp di, 64000
        jb .px
        push ds
        push es
        pop ds
        push 0A000h
        pop es
        xor si, si
        xor di, di
        mov cx, 32000
        rep movsw
        pop ds
        mov ah, 45h
        mov dx, [handle]
        int 67h
        mov [st + 3], ah
.show:  push 0A000h
        pop es
        mov di, 170 * 320
        mov ax, [found]
        call row16
        mov ax, [st]
        call row16
        mov ax, [st + 2]
        call row16
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
name:   db 'EMMXXXX0'
found:  dw 0
st:     db 0, 0, 0, 0
frame:  dw 0
handle: dw 0
; AX as 16 cells, high bit first (2 = clear, 14 = set), 18x8 each; DI moves on 10 rows.
row16:  pusha
        mov dx, ax
        mov bp, 16
.cell:  shl dx, 1
        sbb al, al
        and al, 12
        add al, 2
        mov cx, 8
.line:  push cx
        mov cx, 18
        rep stosb
        add di, 320 - 18
        pop cx
        loop .line
        sub di, 8 * 320 - 20
        dec bp
        jnz .cell
        popa
        add di, 10 * 320
        ret
