; Own INT 8 written into the vector table, counting and chaining to the BIOS with PUSHF/CALL FAR; own INT 1Ch through INT 21h AH=35h/25h counting too; eight ticks waited with HLT, then both counts and the BIOS tick difference as bit rows; waits by INT 21h AH=08h.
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
        mov ax,351Ch
        int 21h
        mov [old1c],bx
        mov [old1c+2],es
        mov ax,251Ch
        mov dx,new1c
        int 21h
        xor ax,ax
        mov es,ax
        cli
        mov eax,[es:8*4]
        mov [old8],eax
        mov word [es:8*4],new8
        mov [es:8*4+2],cs
        mov word [n1c],0
        sti
        mov ax,[es:46Ch]
        mov [start],ax
.w:     hlt
        cmp word [n8],8
        jb .w
        mov ax,[es:46Ch]
        sub ax,[start]
        mov [dticks],ax
        mov ax,[n1c]
        mov [n1c_at],ax
        cli
        mov eax,[old8]
        mov [es:8*4],eax
        sti
        push ds
        lds dx,[old1c]
        mov ax,251Ch
        int 21h
        pop ds
        SHOW [n8],0
        SHOW [n1c_at],1
        SHOW [dticks],2
        push 0A000h
        pop es
        mov al,2Ch
        mov di,40*320
        mov dx,20
.b:     push di
        mov cx,[n8]
        imul cx,cx,20
        rep stosb
        pop di
        add di,320
        dec dx
        jnz .b
        mov ah,8
        int 21h
        mov ax,3
        int 10h
        ret
new8:   inc word [cs:n8]
        pushf
        call far [cs:old8]
        iret
new1c:  inc word [cs:n1c]
        iret
old8:   dd 0
old1c:  dd 0
n8:     dw 0
n1c:    dw 0
n1c_at: dw 0
start:  dw 0
dticks: dw 0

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
