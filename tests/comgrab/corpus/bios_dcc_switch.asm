; INT 10h AX=1A01h (set display combination) with pairs in both orders and one the table lacks, each read back by AX=1A00h with the BIOS's index at 0040:008Ah; the combination table reached through the save pointer chain (0040:00A8h, +10h, +2); nibble swatches, waits with INT 21h AH=08h.
org 100h
        mov ax,13h
        int 10h
        push 0A000h
        pop es
        xor di,di
        mov cx,32000
        mov ax,1717h
        cld
        rep stosw
        push ds
        pop es
        mov si,pairs
        mov di,out
.pair:  cmp si,pairs+2*7
        jae .table
        lodsw
        push si
        mov bx,ax
        mov cx,0C3C3h
        mov ax,1A01h
        int 10h
        stosb                   ; AL of the set
        mov [di],bx             ; BX kept by the set
        add di,2
        mov bx,5A5Ah
        mov ax,1A00h
        int 10h
        stosw                   ; AL, AH of the read
        mov [di],bx             ; BL active, BH inactive
        add di,2
        mov [di],ch             ; CX kept
        inc di
        push ds
        push 40h
        pop ds
        mov al,[8Ah]
        pop ds
        stosb
        mov al,0
        stosb
        pop si
        jmp .pair
.table: ; the display combination table, through the save pointer tables
        push ds
        push 40h
        pop ds
        les bx,[0A8h]
        les bx,[es:bx+10h]
        mov ax,[es:bx]          ; the secondary table's length
        les si,[es:bx+2]
        pop ds
        mov [tlen],ax
        push ds
        push es
        pop ds
        push cs
        pop es
        mov di,table
        mov cx,36
        rep movsb
        pop ds
        ; pictures: one line per pair, then the table
        mov si,out
        xor bp,bp
.show:  mov cx,10
        call hexline
        cmp si,tlen
        jb .show
        inc bp
        mov si,tlen
        mov cx,2
        call hexline
        mov si,table
        mov cx,4
        call hexline
.rows:  mov cx,16
        call hexline
        cmp si,table+36
        jb .rows
        mov ah,8
        int 21h
        mov bx,0008h
        mov ax,1A01h
        int 10h
        mov ax,3
        int 10h
        int 20h

; hexbyte: AL drawn as two 8x8 swatches, high nibble first, in colour 20h + nibble
; (the default palette's hue ring), at ES:DI; DI moves 18 pixels right.
hexbyte:
        push ax
        push cx
        push ax
        shr al,4
        call .cell
        pop ax
        and al,0Fh
        call .cell
        add di,2
        pop cx
        pop ax
        ret
.cell:  add al,20h
        push di
        mov ch,8
.row:   mov cl,8
.px:    stosb
        dec cl
        jnz .px
        add di,320-8
        dec ch
        jnz .row
        pop di
        add di,8
        ret
; hexline: CX bytes from DS:SI as swatches on picture line BP (10 pixels a line).
hexline:
        push es
        push 0A000h
        pop es
        imul di,bp,10*320
        add di,4
.b:     lodsb
        call hexbyte
        loop .b
        pop es
        inc bp
        ret

pairs:  dw 0800h, 0207h, 0105h, 0600h, 0000h, 0701h, 0008h
out:    times 7*10 db 0
tlen:   dw 0
table:  times 36 db 0
