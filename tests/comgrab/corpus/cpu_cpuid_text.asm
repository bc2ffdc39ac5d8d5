; CPUID leaf 0's vendor in EBX, EDX, ECX written with INT 10h AH=0Eh; leaf 1's stepping, model and family as bars of their length, its EDX and EBX as bit rows; leaf 0's EAX as a bar; waits with INT 21h AH=07h.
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
        xor eax,eax
        cpuid
        mov [vend],ebx
        mov [vend+4],edx
        mov [vend+8],ecx
        mov [maxleaf],al
        mov ah,2
        xor bh,bh
        mov dx,0102h
        int 10h
        mov si,vend
        mov cx,12
.ch:    lodsb
        mov ah,0Eh
        mov bx,000Eh
        int 10h
        loop .ch
        mov eax,1
        cpuid
        mov [sig],eax
        push ebx
        push edx
        shr edx,16
        SHOW dx,6
        pop eax
        SHOW ax,7
        pop eax
        SHOW ax,8
        mov al,[sig]
        and al,0Fh
        mov di,60*320
        call bar
        mov al,[sig]
        shr al,4
        mov di,68*320
        call bar
        mov al,[sig+1]
        and al,0Fh
        mov di,76*320
        call bar
        mov al,[maxleaf]
        mov di,84*320
        call bar
        mov ah,7
        int 21h
        mov ax,3
        int 10h
        ret
; bar: AL*12 pixels of colour 0Bh, 6 lines, at DI
bar:    mov bl,12
        mul bl
        mov dx,6
.l:     mov cx,ax
        push di
        push ax
        mov al,0Bh
        rep stosb
        pop ax
        pop di
        add di,320
        dec dx
        jnz .l
        ret
vend:   times 12 db 0
maxleaf: db 0
sig:    dd 0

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
