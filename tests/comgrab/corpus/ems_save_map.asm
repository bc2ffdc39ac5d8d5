; EMS: AH=4Bh handle count before and after AH=43h, 4Ch pages of the handle, 47h saves the map with logical 2 at physical 0, logical 3 mapped over it, 48h restores it and the frame read shows page 2 again; pixels of a band copied from the frame.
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
        mov ah,4Bh
        int 67h
        SHOW ax,0
        mov [count0],bx
        mov ah,43h
        mov bx,4
        int 67h
        SHOW ax,1
        mov [handle],dx
        mov ah,4Bh
        int 67h
        sub bx,[count0]
        SHOW bx,2
        mov ah,4Ch
        mov dx,[handle]
        int 67h
        SHOW ax,3
        SHOW bx,4
        mov ah,41h
        int 67h
        mov [frame],bx
        ; page 2 holds a ramp, page 3 holds colour 28h
        mov ax,4400h
        mov bx,2
        mov dx,[handle]
        int 67h
        mov es,[frame]
        xor di,di
        mov cx,16384
.r2:    mov ax,di
        shr ax,2
        and al,3Fh
        add al,20h
        stosb
        loop .r2
        mov ax,4400h
        mov bx,3
        mov dx,[handle]
        int 67h
        xor di,di
        mov al,28h
        mov cx,16384
        rep stosb
        mov ax,4400h
        mov bx,2
        mov dx,[handle]
        int 67h
        mov ah,47h
        mov dx,[handle]
        int 67h
        SHOW ax,5
        mov ax,4400h
        mov bx,3
        mov dx,[handle]
        int 67h
        mov al,[es:5]
        SHOW ax,6
        mov ah,48h
        mov dx,[handle]
        int 67h
        SHOW ax,7
        ; copy 100 lines of the frame's page under the rows
        push ds
        push es
        pop ds
        push 0A000h
        pop es
        xor si,si
        mov di,60*320
        mov cx,16384/2
        rep movsw
        pop ds
        mov ah,45h
        mov dx,[handle]
        int 67h
        SHOW ax,8
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        ret
count0: dw 0
handle: dw 0
frame:  dw 0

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
