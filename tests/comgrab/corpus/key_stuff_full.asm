; INT 16h AH=05h sixteen times into the empty buffer (AL per call as a bit row: the last one refused), head and tail at 0040:001Ah/001Ch, then the keys read by AH=11h/10h and AH=01h/00h in turn and counted; waits by AH=10h.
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
        mov ah,0Ch
        mov al,0
        int 21h
        xor si,si
        xor bp,bp
        mov cx,1E41h
.s:     push cx
        mov ah,5
        int 16h
        pop cx
        shr al,1
        rcl si,1
        inc cl
        inc bp
        cmp bp,16
        jb .s
        SHOW si,0
        push ds
        push 40h
        pop ds
        mov ax,[1Ah]
        mov bx,[1Ch]
        pop ds
        sub bx,ax
        SHOW bx,1
        ; read them out: odd ones by AH=11h/10h, even ones by AH=01h/00h
        xor bp,bp
        xor di,di
        mov word [sum],0
.r:     mov ah,11h
        test bp,1
        jz .a
        mov ah,1
.a:     int 16h
        jz .done
        mov ah,10h
        test bp,1
        jz .b
        mov ah,0
.b:     int 16h
        add [sum],ax
        cmp bp,3
        jae .n
        push bp
        add bp,4
        call rowbits
        pop bp
.n:     inc bp
        jmp .r
.done:  SHOW bp,2
        SHOW [sum],3
        push ds
        push 40h
        pop ds
        mov ax,[1Ah]
        sub ax,[1Ch]
        pop ds
        SHOW ax,8
        mov ah,10h
        int 16h
        mov ax,3
        int 10h
        ret
sum:    dw 0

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
