; EMS: INT 67h AH=40h status, 46h version, 41h frame, 42h pages before and after allocating three (43h) and after freeing (45h); the picture drawn into the frame with logical pages 2, 0, 1 mapped (44h) at physical 0-2, then shown through 0, 1, 2 so its thirds come out reordered; maps of a page past the handle's and of physical page 4 refused, a second free refused; AX and the counts as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es

        mov     ah,40h
        int     67h
        call    keep
        mov     ah,46h
        int     67h
        call    keep
        mov     ah,41h
        int     67h
        call    keep
        mov     [frame],bx
        mov     ax,bx
        call    keep
        call    pages
        mov     ah,43h
        mov     bx,3
        int     67h
        call    keep
        mov     [handle],dx
        call    pages

        mov     si,order1
        call    mapall
        ; 48000 bytes into the frame: colour from the offset, (x XOR y) in 32 shades
        push    es
        mov     es,[frame]
        xor     di,di
        xor     dx,dx
.row:   xor     cx,cx
.px:    mov     ax,cx
        xor     ax,dx
        shr     ax,1
        and     al,1Fh
        add     al,20h
        stosb
        inc     cx
        cmp     cx,320
        jb      .px
        inc     dx
        cmp     dx,150
        jb      .row
        pop     es

        mov     si,order2
        call    mapall
        push    ds
        mov     ds,[frame]
        xor     si,si
        mov     di,50*320
        mov     cx,24000
        rep     movsw
        pop     ds

        mov     ax,4400h
        mov     bx,3
        mov     dx,[handle]
        int     67h
        call    keep
        mov     ax,4404h
        xor     bx,bx
        mov     dx,[handle]
        int     67h
        call    keep
        mov     ah,45h
        mov     dx,[handle]
        int     67h
        call    keep
        mov     ah,45h
        mov     dx,[handle]
        int     67h
        call    keep
        call    pages

        xor     di,di
        call    showvals
        mov     ah,11h
.poll:  int     16h
        mov     ah,11h
        jz      .poll
        mov     ah,10h
        int     16h
        mov     ax,03h
        int     10h
        ret

; keep AX, BX and DX of the page counts (AH=42h)
pages:  mov     ah,42h
        int     67h
        call    keep
        mov     ax,bx
        call    keep
        mov     ax,dx
        jmp     keep

; map the three logical pages the bytes at DS:SI name at physical pages 0-2; keep each AX
mapall: xor     cx,cx
.map:   lodsb
        cbw
        mov     bx,ax
        mov     ax,4400h
        add     al,cl
        mov     dx,[handle]
        push    cx
        int     67h
        pop     cx
        call    keep
        inc     cx
        cmp     cx,3
        jb      .map
        ret

frame:  dw      0
handle: dw      0
order1: db      2, 0, 1
order2: db      0, 1, 2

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
