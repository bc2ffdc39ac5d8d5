; INT 10h palette reads in mode 13h: AX=1007h (each of the 16 attribute palette registers), 1008h (overscan), 1009h (all 17 into a buffer), 101Ah (colour page state), 1019h (PEL mask), then AX=1018h sets the mask to 7Fh and 1019h reads it back; 256 swatches shown through that mask, the values as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; 256 swatches of 20x8 in rows of 16
        xor     di,di
        xor     dx,dx
.row:   xor     cx,cx
.px:    mov     ax,dx
        shr     ax,3
        shl     ax,4
        push    ax
        mov     ax,cx
        mov     bl,20
        div     bl
        pop     bx
        add     al,bl
        stosb
        inc     cx
        cmp     cx,320
        jb      .px
        inc     dx
        cmp     dx,128
        jb      .row

        ; AX=1007h for BL = 0..15, two registers a word
        xor     si,si
.reg:   mov     ax,1007h
        mov     bx,si
        mov     bh,0AAh
        int     10h
        mov     al,bh
        inc     si
        push    ax
        mov     ax,1007h
        mov     bx,si
        mov     bh,0AAh
        int     10h
        pop     ax
        mov     ah,bh
        call    keep
        inc     si
        cmp     si,16
        jb      .reg
        mov     ax,1008h
        mov     bh,0AAh
        int     10h
        mov     al,bh
        xor     ah,ah
        call    keep
        push    es
        push    ds
        pop     es
        mov     ax,1009h
        mov     dx,regs
        int     10h
        pop     es
        mov     si,regs
        mov     cx,9
.copy:  lodsw
        call    keep
        loop    .copy
        mov     ax,101Ah
        mov     bx,0AAAAh
        int     10h
        mov     ax,bx
        call    keep
        mov     ax,1019h
        mov     bl,0AAh
        int     10h
        xor     bh,bh
        mov     ax,bx
        call    keep
        mov     ax,1018h
        mov     bl,7Fh
        int     10h
        mov     ax,1019h
        mov     bl,0AAh
        int     10h
        xor     bh,bh
        mov     ax,bx
        call    keep

        mov     di,130*320
        call    showvals
        mov     ah,01h
        int     21h
        mov     ax,03h
        int     10h
        ret

regs:   times 18 db 55h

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
