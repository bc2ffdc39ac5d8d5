; EMS: AH=46h version, 42h free and total pages, 41h frame, 43h two pages, 44h logical 0 to physical 1 and logical 1 to physical 3, words written through both windows, logical 1 remapped to physical 0 and read back, 45h release, 42h again; bit rows.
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
        mov ds,ax
        mov ax,[67h*4+2]
        push cs
        pop ds
        or ax,ax
        jz .noems
        mov ah,46h
        int 67h
        SHOW ax,0
        mov ah,42h
        int 67h
        mov [free0],bx
        SHOW ax,1
        SHOW bx,2
        SHOW dx,3
        mov ah,41h
        int 67h
        mov [frame],bx
        SHOW ax,4
        SHOW bx,5
        mov ah,43h
        mov bx,2
        int 67h
        mov [handle],dx
        SHOW ax,6
        mov ax,4401h
        xor bx,bx
        mov dx,[handle]
        int 67h
        SHOW ax,7
        mov ax,4403h
        mov bx,1
        mov dx,[handle]
        int 67h
        SHOW ax,8
        mov es,[frame]
        mov word [es:4000h],0A55Ah
        mov word [es:7FFEh],1234h
        mov word [es:0C000h],0F00Fh
        mov word [es:0FFFEh],8001h
        mov ax,4400h
        mov bx,1
        mov dx,[handle]
        int 67h
        SHOW ax,9
        mov ax,[es:0]
        SHOW ax,10
        mov ax,[es:3FFEh]
        SHOW ax,11
        mov ax,[es:0C000h]
        SHOW ax,12
        mov ax,[es:4000h]
        SHOW ax,13
        mov ah,42h
        int 67h
        sub ax,ax
        mov ax,[free0]
        sub ax,bx
        SHOW ax,14
        mov ah,45h
        mov dx,[handle]
        int 67h
        SHOW ax,15
        mov ah,42h
        int 67h
        sub bx,[free0]
        SHOW bx,16
.noems: push 0A000h
        pop es
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        int 20h
free0:  dw 0
frame:  dw 0
handle: dw 0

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
