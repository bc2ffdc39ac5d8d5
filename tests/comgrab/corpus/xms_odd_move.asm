; XMS: AH=08h free memory, AH=09h 1 KB, AH=0Bh moves of an odd length (refused), of 100 bytes to the block's odd offset 3 and back from offset 3 to another buffer, the copy drawn; AH=0Ah frees; AX and BL of each call as bit rows.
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
        mov ax,4300h
        int 2Fh
        SHOW ax,0
        mov ax,4310h
        int 2Fh
        mov [xms],bx
        mov [xms+2],es
        mov ah,8
        xor bl,bl
        call far [xms]
        SHOW ax,1
        SHOW dx,2
        mov ah,9
        mov dx,1
        call far [xms]
        mov [move.dh],dx
        SHOW ax,3
        ; the source: 100 bytes of a ramp
        mov di,src
        push ds
        pop es
        mov cx,100
        mov al,30h
.f:     stosb
        inc al
        loop .f
        ; odd length: 101 bytes
        mov dword [move.len],101
        mov word [move.sh],0
        mov word [move.so],src
        mov [move.so+2],ds
        mov dword [move.doff],3
        mov ah,0Bh
        mov si,move
        xor bl,bl
        call far [xms]
        SHOW ax,4
        xor bh,bh
        SHOW bx,5
        mov dword [move.len],100
        mov ah,0Bh
        mov si,move
        xor bl,bl
        call far [xms]
        SHOW ax,6
        ; back: block offset 3 to dst
        mov ax,[move.dh]
        mov [move.sh],ax
        mov dword [move.so],3
        mov word [move.dh],0
        mov word [move.doff],dst
        mov [move.doff+2],ds
        mov ah,0Bh
        mov si,move
        xor bl,bl
        call far [xms]
        SHOW ax,7
        push 0A000h
        pop es
        mov si,dst
        mov di,60*320+10
        mov dx,40
.row:   push si
        push di
        mov cx,100
.px:    lodsb
        stosb
        stosb
        stosb
        loop .px
        pop di
        pop si
        add di,320
        dec dx
        jnz .row
        mov dx,[move.sh]
        mov ah,0Ah
        call far [xms]
        SHOW ax,8
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        ret
xms:    dd 0
move:
.len:   dd 0
.sh:    dw 0
.so:    dd 0
.dh:    dw 0
.doff:  dd 0
src:    times 102 db 0
dst:    times 102 db 0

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
