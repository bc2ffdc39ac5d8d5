; FLAGS (PUSHF) after SHR, SHL and SAR by counts 16, 4, 3 and 1, by a count of 0 in CL, after ROL; then INT 15h AH=87h moves of one word after ADD, XOR and STC: AX and FLAGS after each and the FLAGS of the same instructions alone, as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        mov ebx,400000h
        shr ebx,16
        pushf
        pop     ax
        call    keep
        mov ebx,500001h
        shr ebx,16
        pushf
        pop     ax
        call    keep
        mov ax,8
        shr ax,1
        pushf
        pop     ax
        call    keep
        mov ax,0F0h
        shr al,4
        pushf
        pop     ax
        call    keep
        mov ax,1
        shl ax,3
        pushf
        pop     ax
        call    keep
        mov ax,0
        shr ax,1
        pushf
        pop     ax
        call    keep
        mov cl,0
mov ax,5
        cmp al,3
shr ax,cl
        pushf
        pop     ax
        call    keep
        mov ax,8
        sar ax,1
        pushf
        pop     ax
        call    keep
        mov ax,8
        rol ax,1
        pushf
        pop     ax
        call    keep
        mov ax,1
        shl ax,1
        pushf
        pop     ax
        call    keep
        mov ax,0Fh
        cmp al,0Fh
shl al,1
        pushf
        pop     ax
        call    keep
        mov al,0Fh
add al,1
        mov     ah,87h
        mov     cx,1
        mov     si,gdt
        push    es
        push    ds
        pop     es
        int     15h
        pop     es
        pushf
        call    keep
        pop     ax
        call    keep
        mov al,0Fh
add al,1
        pushf
        pop     ax
        call    keep
        xor ax,ax
        mov     ah,87h
        mov     cx,1
        mov     si,gdt
        push    es
        push    ds
        pop     es
        int     15h
        pop     es
        pushf
        call    keep
        pop     ax
        call    keep
        xor ax,ax
        pushf
        pop     ax
        call    keep
        mov al,7Fh
add al,1
        mov     ah,87h
        mov     cx,1
        mov     si,gdt
        push    es
        push    ds
        pop     es
        int     15h
        pop     es
        pushf
        call    keep
        pop     ax
        call    keep
        mov al,7Fh
add al,1
        pushf
        pop     ax
        call    keep
        stc
        mov     ah,87h
        mov     cx,1
        mov     si,gdt
        push    es
        push    ds
        pop     es
        int     15h
        pop     es
        pushf
        call    keep
        pop     ax
        call    keep
        stc
        pushf
        pop     ax
        call    keep
        call    showvals

        mov     ah,00h
        int     16h
        mov     ax,03h
        int     10h
        int     20h
gdt:    times 16 db 0
        dw      0FFFFh, 8000h
        db      0Ah, 93h, 0, 0
        dw      0FFFFh, 9000h
        db      0Ah, 93h, 0, 0
        times 16 db 0
keep:
        push    bx
        mov     bx,[vp]
        mov     [bx],ax
        add     word [vp],2
        pop     bx
        ret
showvals:
        pusha
        mov     si,[sp0]
        mov     di,[dp]
        mov     bl,[half]
.next:  cmp     si,[vp]
        jae     .done
        lodsw
        call    bitrow
        add     di,160
        xor     bl,1
        jnz     .next
        add     di,4*320
        jmp     .next
.done:  mov     [sp0],si
        mov     [dp],di
        mov     [half],bl
        popa
        ret
sp0:    dw      vals
dp:     dw      0
half:   db      0
bitrow:
        pusha
        mov     bp,ax
        mov     bx,16
.bit:   mov     al,01h
        shl     bp,1
        jnc     .zero
        mov     al,0Fh
.zero:  mov     dx,4
.line:  mov     cx,9
        rep     stosb
        add     di,320-9
        dec     dx
        jnz     .line
        sub     di,4*320-10
        dec     bx
        jnz     .bit
        popa
        ret
vp:     dw      vals
vals:
