; The clock's forms, not its values: CMOS 0Bh and 0Ah (rowbits 0-6) by ports 70h/71h, INT 1Ah AH=02h/04h fields checked for BCD digits and ranges, INT 21h AH=2Ah/2Ch ranges, AH=2Ah's year against AH=04h's, INT 1Ah AH=00h against 0040:006Ch; one cell per check.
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
        mov al,0Bh
        out 70h,al
        in al,71h
        xor ah,ah
        SHOW ax,0
        mov al,0Ah
        out 70h,al
        in al,71h
        and ax,7Fh
        SHOW ax,1
        xor si,si               ; one bit per check, 1 = as expected
        mov ah,2
        int 1Ah
        cmc
        call flag
        mov al,ch
        mov bl,24h
        call bcdbelow
        mov al,cl
        mov bl,60h
        call bcdbelow
        mov al,dh
        mov bl,60h
        call bcdbelow
        cmp dl,2
        call flag
        mov ah,4
        int 1Ah
        mov [rtcyear],cx
        cmc
        call flag
        mov al,ch
        cmp al,19h
        je .c
        cmp al,20h
.c:     stc
        je .c2
        clc
.c2:    call flag
        mov al,cl
        mov bl,0A0h
        call bcdbelow
        mov al,dh
        dec al
        mov bl,12h
        call bcdbelow
        mov al,dl
        dec al
        mov bl,31h
        call bcdbelow
        SHOW si,2
        xor si,si
        mov ah,2Ah
        int 21h
        cmp al,7
        call flag
        cmp cx,1980
        cmc
        call flag
        cmp cx,2100
        call flag
        dec dh
        cmp dh,12
        call flag
        dec dl
        cmp dl,31
        call flag
        ; the year in BCD from the RTC against DOS's
        mov ax,cx
        mov bl,100
        div bl                  ; AL = century, AH = year
        mov dx,ax
        mov al,dl
        aam
        shl ah,4
        or al,ah
        mov bh,al
        mov al,dh
        aam
        shl ah,4
        or al,ah
        mov bl,al
        cmp bx,[rtcyear]
        stc
        je .y
        clc
.y:     call flag
        mov ah,2Ch
        int 21h
        cmp ch,24
        call flag
        cmp cl,60
        call flag
        cmp dh,60
        call flag
        cmp dl,100
        call flag
        xor ax,ax
        int 1Ah
        cmp al,1
        call flag
        push ds
        push 40h
        pop ds
        mov bx,[6Ch]
        mov di,[6Eh]
        pop ds
        sub bx,dx
        cmp bx,2
        call flag
        cmp cx,19h
        call flag
        SHOW si,3
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        ret
; flag: carry into SI's low bit (SI shifts left)
flag:   rcl si,1
        ret
; bcdbelow: carry when AL has two BCD digits and is below BL
bcdbelow:
        mov ah,al
        and ah,0Fh
        cmp ah,10
        jae .no
        mov ah,al
        shr ah,4
        cmp ah,10
        jae .no
        cmp al,bl
        jmp flag
.no:    clc
        jmp flag
rtcyear: dw 0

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
