; All 64 DAC levels of each channel: entries 0-63 red, 64-127 green, 128-191 blue, 192-255 grey, level = entry AND 63; 16x16 swatches.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C8h
        xor al, al
        out dx, al
        inc dx
        xor cx, cx
.entry: mov bl, cl
        and bl, 63              ; level
        mov bh, cl
        shr bh, 6               ; 0 red, 1 green, 2 blue, 3 grey
        mov si, 1               ; channel mask: red 1, green 2, blue 4
        cmp bh, 3
        je .grey
        push cx
        mov cl, bh
        shl si, cl
        pop cx
        jmp .out
.grey:  mov si, 7
.out:   mov ah, 3
.chan:  xor al, al
        shr si, 1
        jnc .put
        mov al, bl
.put:   out dx, al
        dec ah
        jnz .chan
        inc cx
        cmp cx, 256
        jb .entry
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
