; Mouse: INT 33h AX=0007h (x range 100-400) and 0008h (y range 40-120), AX=0004h outside them (600,190) and AX=0003h reads the clipped place; then shown (AX=0001h) there at the key wait; AX and CX/DX as bit rows.
org 100h
%macro SHOW 2
        mov ax,%1
        mov bp,%2
        call rowbits
%endmacro
        mov ax,13h
        int 10h
        push 0A000h
        pop es
        cld
        xor di,di
        mov cx,32000
        mov ax,1414h
        rep stosw
        xor ax,ax
        int 33h
        SHOW ax,0
        mov ax,7
        mov cx,100
        mov dx,400
        int 33h
        mov ax,8
        mov cx,40
        mov dx,120
        int 33h
        mov ax,3
        int 33h
        SHOW cx,1
        SHOW dx,2
        mov ax,4
        mov cx,600
        mov dx,190
        int 33h
        mov ax,3
        int 33h
        SHOW cx,3
        SHOW dx,4
        SHOW bx,5
        mov ax,4
        mov cx,10
        mov dx,5
        int 33h
        mov ax,3
        int 33h
        SHOW cx,6
        SHOW dx,7
        mov ax,4
        mov cx,301
        mov dx,77
        int 33h
        mov ax,3
        int 33h
        SHOW cx,8
        SHOW dx,9
        mov ax,1
        int 33h
        xor ax,ax
        int 16h
        mov ax,2
        int 33h
        mov ax,3
        int 10h
        ret

; rowbits: AX drawn as 16 cells (bit 15 at the left, green 1, red 0) on row BP,
; rows 6 pixels apart
rowbits:
        pusha
        push es
        push 0A000h
        pop es
        mov dx,ax
        imul di,bp,6*320
        mov cx,16
.cell:  mov al,4
        shl dx,1
        jnc .put
        mov al,2
.put:   push cx
        mov bx,5
.line:  mov cx,18
        rep stosb
        add di,320-18
        dec bx
        jnz .line
        sub di,5*320-20
        pop cx
        loop .cell
        pop es
        popa
        ret
