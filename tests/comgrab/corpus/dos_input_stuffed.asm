; INT 21h AH=3Fh from handle 0 in two reads, fed by INT 16h AH=05h keys put in first ("XYZ", Enter): a read of 2 bytes, then a read of 8 taking the rest of the line; counts and bytes as bit rows, the echo on screen.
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
        mov cx,2D58h
        call put
        mov cx,1559h
        call put
        mov cx,2C5Ah
        call put
        mov cx,1C0Dh
        call put
        mov ah,3Fh
        xor bx,bx
        mov cx,2
        mov dx,rd
        int 21h
        SHOW ax,2
        SHOW [rd],3
        SHOW [rd+2],4
        mov ah,3Fh
        xor bx,bx
        mov cx,8
        mov dx,rd2
        int 21h
        SHOW ax,5
        SHOW [rd2],6
        SHOW [rd2+2],7
        SHOW [rd2+4],8
        mov ah,1
        int 16h
        mov ax,0
        jz .e
        inc ax
.e:     SHOW ax,9
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        ret
put:    mov ah,5
        int 16h
        ret
rd:     times 8 db 0EEh
rd2:    times 8 db 0EEh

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
