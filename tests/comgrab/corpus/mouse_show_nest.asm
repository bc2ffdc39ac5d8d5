; Mouse: after INT 33h AX=0000h the cursor is hidden once; AX=0002h twice, AX=0001h three times (shown), 0001h once more (stays), 0002h and 0001h again: the cursor at (200,150) over a ramp, drawn only where the count reached 0; AX=0003h before and after as bit rows.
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
        mov di,100*320
        mov cx,100*320
.r:     mov ax,di
        and al,3Fh
        add al,10h
        stosb
        loop .r
        xor ax,ax
        int 33h
        mov ax,3
        int 33h
        SHOW cx,0
        SHOW dx,1
        SHOW bx,2
        mov ax,4
        mov cx,400
        mov dx,150
        int 33h
        mov ax,2
        int 33h
        int 33h
        mov ax,1
        int 33h
        int 33h
        ; hidden still: draw the marker under where the cursor is to be
        mov di,150*320+200
        mov al,0Ch
        mov cx,4
        rep stosb
        mov ax,1
        int 33h
        int 33h
        mov ax,2
        int 33h
        mov ax,1
        int 33h
        mov ax,3
        int 33h
        SHOW cx,4
        SHOW dx,5
        mov ax,4
        mov cx,100
        mov dx,30
        int 33h
        xor ax,ax
        int 16h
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
