; Key poll by INT 21h AH=06h DL=FFh (direct console input, ZF set while no key) with INT 2Fh AX=1680h (release the time slice) between polls; the AX of a first 1680h, and the AX and arithmetic flags of a first poll with no key, as bit rows over a checker of two ramps; ends with RET.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        xor     di,di
        xor     dx,dx
.row:   xor     cx,cx
.px:    mov     ax,cx
        xor     ax,dx
        test    al,10h
        mov     ax,cx
        jz      .even
        mov     ax,dx
.even:  shr     ax,3
        and     al,0Fh
        add     al,10h
        stosb
        inc     cx
        cmp     cx,320
        jb      .px
        inc     dx
        cmp     dx,200
        jb      .row

        ; one call of each before the wait: 1680h's AX, AH=06h's AX and FLAGS
        mov     ax,1680h
        int     2Fh
        call    keep
        mov     ah,06h
        mov     dl,0FFh
        int     21h
        pushf
        call    keep
        pop     ax
        and     ax,08D5h        ; OF, SF, ZF, AF, PF, CF
        call    keep
        mov     di,185*320
        call    showvals

.poll:  mov     ah,06h
        mov     dl,0FFh
        int     21h
        jnz     .key
        mov     ax,1680h
        int     2Fh
        jmp     .poll
.key:   mov     ax,03h
        int     10h
        ret


; Keep AX in the table of values (DS = CS).
keep:
        push    bx
        mov     bx,[vp]
        mov     [bx],ax
        add     word [vp],2
        pop     bx
        ret

; Draw the kept values at ES:DI on: two words a line, lines 5 pixels apart.
showvals:
        pusha
        mov     si,vals
        xor     bl,bl
.next:  cmp     si,[vp]
        jae     .done
        lodsw
        call    bitrow
        add     di,160
        xor     bl,1
        jnz     .next
        add     di,4*320
        jmp     .next
.done:  popa
        ret

; AX as 16 cells at ES:DI, bit 15 first, each 9x4 (0Fh for 1, 01h for 0)
; with a gap of one column.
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
