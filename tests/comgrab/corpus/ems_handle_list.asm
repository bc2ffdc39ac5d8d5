; EMS handles listed and counted: AH=4Bh before and after three allocations (1, 5, 3 pages) and a free, AH=4Dh's list of handles and pages, AH=4Ch for each (a freed one refused), AH=47h twice (8Dh), AH=48h without a save (8Eh), and a save taken with physical page 2 unmapped: the frame's own bytes come back at the restore; nibble swatches, waits with INT 21h AH=07h.
org 100h
%macro PUT 1
        mov ax,%1
        stosw
%endmacro
%macro EMS 1
        mov ah,%1
        int 67h
%endmacro
        mov ax,13h
        int 10h
        cld
        push ds
        pop es
        mov di,out
        mov bx,0EEEEh
        EMS 4Bh
        PUT bx
        mov bx,1
        EMS 43h
        mov [h1],dx
        mov bx,5
        EMS 43h
        mov [h2],dx
        mov bx,3
        EMS 43h
        mov [h3],dx
        PUT [h1]
        PUT [h2]
        PUT [h3]
        EMS 4Bh
        PUT bx
        mov dx,[h2]
        EMS 45h
        PUT ax
        EMS 4Bh
        PUT bx
        ; the list of handles
        push di
        mov di,list
        mov al,0
        EMS 4Dh
        pop di
        PUT ax
        PUT bx
        ; pages of each handle; the freed one and the system handle too
        mov si,h1
.pages: lodsw
        mov dx,ax
        mov bx,0EEEEh
        EMS 4Ch
        PUT ax
        PUT bx
        cmp si,h3+4
        jb .pages
        ; save and restore errors
        mov dx,[h3]
        EMS 48h
        PUT ax
        ; the frame's own memory at physical page 2, then a save with it unmapped
        push 0E800h
        pop fs
        mov byte [fs:100h],0A5h
        mov dx,[h3]
        EMS 47h
        PUT ax
        mov dx,[h3]
        EMS 47h
        PUT ax
        mov ax,4402h
        mov bx,0
        mov dx,[h3]
        int 67h
        mov byte [fs:100h],3Ch
        mov al,[fs:100h]
        mov ah,[fs:0]
        stosw
        mov dx,[h3]
        EMS 48h
        mov al,[fs:100h]
        stosw
        mov dx,[h3]
        EMS 48h
        PUT ax
        ; the page saved in h3 shows at physical page 3
        mov ax,4403h
        mov bx,0
        mov dx,[h3]
        int 67h
        push 0EC00h
        pop gs
        mov al,[gs:100h]
        stosw
        EMS 42h
        PUT bx
        mov dx,[h1]
        EMS 45h
        mov dx,[h3]
        EMS 45h
        PUT ax
        EMS 4Bh
        PUT bx
        EMS 42h
        PUT bx
        mov [last],di
        ; the picture
        push 0A000h
        pop es
        xor di,di
        mov cx,32000
        mov ax,1818h
        rep stosw
        xor bp,bp
        mov si,out
.o:     mov cx,16
        call hexline
        cmp si,[last]
        jb .o
        inc bp
        mov si,list
        mov cx,16
        call hexline
        mov ah,7
        int 21h
        mov ax,3
        int 10h
        ret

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

h1:     dw 0
h2:     dw 0
h3:     dw 0
h0:     dw 0
last:   dw 0
list:   times 16 db 0EEh
out:    times 96 db 0
