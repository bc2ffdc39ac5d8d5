; EGA mode 0Dh through the graphics controller: write mode 2 with the bit mask (two colours a byte, latches loaded first), write mode 0 with set/reset enabled, the XOR function over a box, then AX=1000h sets palette registers 0 and 5 (DAC 01h and 2Ch).
org 100h
        mov ax, 0Dh
        int 10h
        push 0A000h
        pop es
        mov dx, 3CEh
        mov ax, 0205h           ; write mode 2
        out dx, ax
        xor di, di
        xor bx, bx              ; row
.row:   xor cx, cx              ; byte column
.col:   mov ax, bx
        shr ax, 3
        add ax, cx
        and al, 15
        mov si, ax
        mov ax, 0F008h          ; bit mask F0h
        out dx, ax
        mov al, [es:di]
        mov ax, si
        mov [es:di], al
        mov ax, 00F08h          ; bit mask 0Fh
        out dx, ax
        mov al, [es:di]
        mov ax, si
        xor al, 15
        mov [es:di], al
        inc di
        inc cx
        cmp cx, 40
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        mov ax, 0FF08h
        out dx, ax
        mov ax, 0005h           ; write mode 0
        out dx, ax
        mov ax, 0E00h           ; set/reset yellow
        out dx, ax
        mov ax, 0F01h           ; enabled for all planes
        out dx, ax
        mov di, 40*40 + 5
        mov bx, 40
.box:   mov cx, 10
        push di
        rep stosb
        pop di
        add di, 40
        dec bx
        jnz .box
        mov ax, 1803h           ; XOR
        out dx, ax
        mov ax, 0F00h           ; with white
        out dx, ax
        mov di, 100*40 + 10
        mov bx, 60
.xbox:  mov cx, 20
        push di
.xb:    mov al, [es:di]
        stosb
        loop .xb
        pop di
        add di, 40
        dec bx
        jnz .xbox
        mov ax, 0003h
        out dx, ax
        mov ax, 0001h
        out dx, ax
        mov ax, 1000h
        mov bx, 0100h           ; register 0: DAC 01h
        int 10h
        mov ax, 1000h
        mov bx, 2C05h           ; register 5: DAC 2Ch
        int 10h
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
