; INT 10h AX=1130h font pointers (BH=3 8x8, BH=2 8x14, BH=6 8x16) used to draw scaled glyphs.
org 100h
        mov ax, 13h
        int 10h
        mov byte [glyph_h], 8
        mov bh, 3
        mov si, text1
        mov di, 8 * 320 + 8
        call draw
        mov byte [glyph_h], 14
        mov bh, 2
        mov si, text2
        mov di, 60 * 320 + 8
        call draw
        mov byte [glyph_h], 16
        mov bh, 6
        mov si, text3
        mov di, 120 * 320 + 8
        call draw
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
; Draws the zero-ended string SI at DI, 3x scale, with font BH.
draw:   push di
        mov ax, 1130h
        int 10h                 ; ES:BP = font
        mov [font_off], bp
        mov [font_seg], es
        pop di
        push 0A000h
        pop es
.chr:   lodsb
        test al, al
        jz .end
        mul byte [glyph_h]
        mov bx, ax
        add bx, [font_off]
        push di
        movzx dx, byte [glyph_h]
.line:  push ds
        mov ds, [font_seg]
        mov ah, [bx]
        pop ds
        inc bx
        mov cx, 8
.bit:   mov al, 0
        shl ah, 1
        jnc .put
        mov al, [colour]
.put:   stosb
        stosb
        stosb
        loop .bit
        add di, 320 - 24
        mov cx, 24
        push si
        mov si, di
        sub si, 320
        push ds
        push es
        pop ds
        rep movsb
        add di, 320 - 24
        mov cx, 24
        mov si, di
        sub si, 320
        rep movsb
        pop ds
        pop si
        add di, 320 - 24
        dec dx
        jnz .line
        pop di
        add di, 26
        inc byte [colour]
        jmp .chr
.end:   ret
colour: db 32
glyph_h: db 0
font_off: dw 0
font_seg: dw 0
text1:  db 'Font 8', 0
text2:  db 'Font14', 0
text3:  db 'Font16', 0
