; INT 33h in mode 13h: reset, ranges (AX=0007h X 0-639, AX=0008h Y 8-191), AX=0004h to (301,3) and show, AX=0003h, hide, AX=0004h to the even (628,250), Y past the range, and show: the arrow cut by the screen's corner, and every AX, BX, CX, DX as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; diagonal stripes in 16 colours from 20h
        xor     di,di
        xor     dx,dx
rows:   xor     cx,cx
.px:    mov     ax,cx
        add     ax,dx
        shr     ax,2
        and     al,0Fh
        add     al,20h
        stosb
        inc     cx
        cmp     cx,320
        jb      .px
        inc     dx
        cmp     dx,200
        jb      rows

        xor     ax,ax
        int     33h
        call    keep
        mov     ax,bx
        call    keep
        mov     ax,0007h
        xor     cx,cx
        mov     dx,639
        int     33h
        mov     ax,0008h
        mov     cx,8
        mov     dx,191
        int     33h
        mov     ax,0004h
        mov     cx,301
        mov     dx,3
        int     33h
        mov     ax,0001h
        int     33h
        call    where
        mov     ax,0002h
        int     33h
        mov     ax,0004h
        mov     cx,628
        mov     dx,250
        int     33h
        mov     ax,0001h
        int     33h
        call    where
        mov     di,60*320
        call    showvals

        mov     ah,10h
        int     16h
        mov     ax,03h
        int     10h
        ret

; keep the position and buttons AX=0003h gives
where:  mov     ax,0003h
        int     33h
        push    bx
        mov     ax,cx
        call    keep
        mov     ax,dx
        call    keep
        pop     ax
        jmp     keep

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
