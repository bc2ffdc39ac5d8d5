; INT 10h AH=10h DAC calls: 10h (set one), 12h (set block), 15h (read one), 17h (read block), 1Bh (sum to grey); 16x16 swatches.
org 100h
        mov ax, 13h
        int 10h
        ; entries 16..47: a red-to-blue ramp from a table
        mov di, table
        xor cx, cx
.mk:    mov al, cl
        add al, al
        stosb                   ; R
        mov al, 20
        stosb                   ; G
        mov al, 62
        sub al, cl
        sub al, cl
        stosb                   ; B
        inc cx
        cmp cx, 32
        jb .mk
        mov ax, 1012h
        mov bx, 16
        mov cx, 32
        push cs
        pop es
        mov dx, table
        int 10h
        ; entry 1: set one
        mov ax, 1010h
        mov bx, 1
        mov dh, 63
        mov ch, 50
        mov cl, 10
        int 10h
        ; entry 2 becomes a copy of entry 20 (read one, set one)
        mov ax, 1015h
        mov bx, 20
        int 10h
        mov ax, 1010h
        mov bx, 2
        int 10h
        ; entries 64..127 read as a block, channels rotated, written back
        mov ax, 1017h
        mov bx, 64
        mov cx, 64
        mov dx, table
        int 10h
        mov si, table
        mov cx, 64
.rot:   mov al, [si]
        xchg al, [si+2]
        xchg al, [si+1]
        mov [si], al
        add si, 3
        loop .rot
        mov ax, 1012h
        mov bx, 64
        mov cx, 64
        mov dx, table
        int 10h
        ; entries 200..231 summed to grey
        mov ax, 101Bh
        mov bx, 200
        mov cx, 32
        int 10h
        ; all 256 entries as 20x12 swatches
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, bx
        mov dl, 12
        div dl
        shl al, 4
        mov dh, al
        mov ax, cx
        mov dl, 20
        div dl
        add al, dh
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 192
        jb .row
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
table:
