; INT 10h AH=1Bh (functionality and state) in text mode 03h before the mode set and in mode 13h after it, BX=0002h refused (AL, buffer kept), and the static functionality table read through the state buffer's first dword; all 64 bytes of each buffer as nibble swatches, waits with INT 16h AH=10h, ends with INT 21h AX=4C00h.
org 100h
        cld
        mov di,text
        mov ah,1Bh
        xor bx,bx
        int 10h
        mov [res],al
        mov ax,13h
        int 10h
        mov di,graph
        mov ax,1B00h
        mov bx,0
        int 10h
        mov [res+1],ax
        mov di,bad
        mov ax,1B77h
        mov bx,2
        int 10h
        mov [res+3],ax
        mov [res+5],di
        les si,[graph]
        mov di,sftab
        push ds
        push es
        pop ds
        push cs
        pop es
        mov cx,16
        rep movsb
        pop ds
        push 0A000h
        pop es
        xor di,di
        mov cx,32000
        mov ax,1616h
        rep stosw
        xor bp,bp
        mov si,text
.t:     mov cx,16
        call hexline
        cmp si,text+64
        jb .t
        mov si,graph
.g:     mov cx,16
        call hexline
        cmp si,graph+64
        jb .g
        mov si,res
        mov cx,7
        call hexline
        mov si,bad
        mov cx,8
        call hexline
        mov si,sftab
        mov cx,16
        call hexline
        mov ah,10h
        int 16h
        mov ax,3
        int 10h
        mov ax,4C00h
        int 21h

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

res:    times 8 db 0
text:   times 64 db 0A5h
graph:  times 64 db 0A5h
bad:    times 8 db 05Ah
sftab: times 16 db 0
