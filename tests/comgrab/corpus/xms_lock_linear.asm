; XMS: AH=07h A20 query, AH=09h 4 KB, AH=0Bh fills it, AH=0Ch locks it (DX:BX linear), INT 15h AH=87h copies from that linear address to a buffer that is drawn, AH=0Dh unlocks, AH=0Ah frees; results as bit rows.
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
        mov ax,4310h
        int 2Fh
        mov [xms],bx
        mov [xms+2],es
        mov ah,7
        call far [xms]
        SHOW ax,0
        mov ah,9
        mov dx,4
        call far [xms]
        mov [handle],dx
        SHOW ax,1
        ; fill conventional buffer with a pattern, move it in
        push ds
        pop es
        mov di,buf
        mov cx,4096
.f:     mov ax,di
        xor al,ah
        and al,1Fh
        add al,40h
        stosb
        loop .f
        mov dword [move],4096
        mov word [move+4],0
        mov word [move+6],buf
        mov [move+8],ds
        mov ax,[handle]
        mov [move+10],ax
        mov dword [move+12],0
        mov ah,0Bh
        mov si,move
        call far [xms]
        SHOW ax,2
        ; clear the buffer
        push ds
        pop es
        mov di,buf
        mov cx,4096
        xor al,al
        rep stosb
        mov ah,0Ch
        mov dx,[handle]
        call far [xms]
        SHOW ax,3
        mov [lin],bx
        mov [lin+2],dx
        SHOW dx,4
        ; GDT for INT 15h AH=87h: source at lin, target at buf
        mov ax,[lin]
        mov [gdt+10h+2],ax
        mov al,[lin+2]
        mov [gdt+10h+4],al
        mov al,[lin+3]
        mov [gdt+10h+7],al
        mov ax,ds
        movzx eax,ax
        shl eax,4
        add eax,buf
        mov [gdt+18h+2],ax
        shr eax,16
        mov [gdt+18h+4],al
        mov [gdt+18h+7],ah
        push ds
        pop es
        mov si,gdt
        mov cx,2048
        mov ah,87h
        int 15h
        SHOW ax,5
        mov ah,0Dh
        mov dx,[handle]
        call far [xms]
        SHOW ax,6
        mov ah,0Ah
        mov dx,[handle]
        call far [xms]
        SHOW ax,7
        push 0A000h
        pop es
        mov si,buf
        mov di,60*320
        mov cx,4096/2
        rep movsw
        mov si,buf
        mov di,80*320
        mov cx,4096/2
        rep movsw
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        ret
xms:    dd 0
handle: dw 0
lin:    dd 0
move:   times 16 db 0
gdt:    times 10h db 0
        dw 0FFFFh, 0
        db 0, 93h, 0, 0         ; 10h: the source, base filled in
        dw 0FFFFh, 0
        db 0, 93h, 0, 0         ; 18h: the target, base filled in
        times 10h db 0
buf:    times 4096 db 0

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
