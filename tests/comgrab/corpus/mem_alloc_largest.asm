; DOS memory as programs probe it: INT 21h AH=48h before shrinking (refused, AX=8), AH=4Ah to 1000h paragraphs, AH=48h BX=FFFFh (refused, BX = largest), then AH=48h of 1000h paragraphs filled and copied to the lower half; results as bit rows.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        mov di, 2 * 320
        mov bx, 1000h
        mov ah, 48h
        int 21h
        call result
        push es
        push cs
        pop es
        mov bx, 1000h
        mov ah, 4Ah
        int 21h
        pop es
        call result
        mov bx, 0FFFFh
        mov ah, 48h
        int 21h
        call result
        xor ax, ax
        cmp bx, 1000h
        jb .small
        dec ax
.small: call row16
        mov bx, 1000h
        mov ah, 48h
        int 21h
        push ax
        call result
        pop ax
        jc .key
        mov es, ax
        xor di, di
        mov cx, 32000
.fill:  mov ax, di
        xor al, ah
        and al, 3Fh
        add al, 64
        stosb
        loop .fill
        push ds
        push es
        pop ds
        push 0A000h
        pop es
        xor si, si
        mov di, 32000
        mov cx, 16000
        rep movsw
        pop ds
.key:   xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
; Shows AX when the carry is set, else 0, then the carry as a row of its own; flags kept.
result: pushf
        sbb dx, dx
        and ax, dx
        call row16
        mov ax, dx
        call row16
        popf
        ret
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
