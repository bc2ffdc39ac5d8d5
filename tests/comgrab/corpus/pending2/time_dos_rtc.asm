; Waits for the second to change twice, first by INT 21h AH=2Ch (DOS time, DH), then by INT 1Ah AH=02h (RTC time, BCD DH), drawing a half between; the carry of AH=02h and whether the hours fit (CH < 24h BCD, INT 21h CH < 24) as bit rows.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov al, 40
        mov cx, 32000
.top:   stosb
        inc al
        and al, 3Fh
        or al, 40
        loop .top
        mov ah, 2Ch
        int 21h
        mov bl, dh
.dos:   mov ah, 2Ch
        int 21h
        cmp dh, bl
        je .dos
        xor si, si
        cmp ch, 24
        jb .h1
        or si, 1
.h1:    mov cx, 32000
        mov al, 100
.bot:   stosb
        dec al
        cmp al, 80
        jae .b1
        mov al, 100
.b1:    loop .bot
        mov ah, 2
        int 1Ah
        mov bl, dh
.rtc:   mov ah, 2
        int 1Ah
        pushf
        cmp dh, bl
        je .same
        popf
        jmp .out
.same:  popf
        jmp .rtc
.out:   sbb ax, ax
        and ax, 00F0h
        cmp ch, 24h
        jb .h2
        or ax, 0F00h
.h2:    or ax, si
        mov di, 95 * 320
        call row16
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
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
