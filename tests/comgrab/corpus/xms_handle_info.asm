; XMS: INT 2Fh AX=4300h/4310h, version (AH=00h), free memory (08h) before and after allocating 40 KB (09h) and after freeing, handle information (0Eh) unlocked and locked, lock (0Ch) and unlock (0Dh), moves (0Bh) of the screen's top half into the block at an odd offset, back odd-sized to the bottom half, a row from memory to memory with both handles 0; a second free of the handle refused; results as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; the top half: squares of 10x10 in colours by x/10 + y/10
        xor     di,di
        xor     dx,dx
rows:   xor     cx,cx
.px:    mov     ax,cx
        mov     bl,10
        div     bl
        mov     bh,al
        mov     ax,dx
        div     bl
        add     al,bh
        and     al,1Fh
        add     al,40h
        stosb
        inc     cx
        cmp     cx,320
        jb      .px
        inc     dx
        cmp     dx,100
        jb      rows

        mov     ax,4300h
        int     2Fh
        xor     ah,ah
        call    keep
        push    es
        mov     ax,4310h
        int     2Fh
        mov     [xms],bx
        mov     [xms+2],es
        pop     es

        mov     ah,00h
        call    far [xms]
        call    keep
        mov     ax,bx
        call    keep
        mov     ah,08h
        call    free
        mov     ah,09h
        mov     dx,40
        call    far [xms]
        mov     [handle],dx
        call    keep
        mov     ah,08h
        call    free
        call    info
        mov     ah,0Ch
        mov     dx,[handle]
        call    far [xms]
        call    keep
        mov     ax,dx
        call    keep
        mov     ax,bx
        call    keep
        call    info
        mov     ah,0Dh
        mov     dx,[handle]
        call    far [xms]
        call    keep

        mov     ax,[handle]
        mov     [toxms+10],ax
        mov     [fromxms+4],ax
        mov     si,toxms
        call    move
        mov     si,fromxms
        call    move
        mov     si,rowmove
        call    move

        mov     ah,0Ah
        mov     dx,[handle]
        call    far [xms]
        call    keep
        mov     ah,08h
        call    free
        mov     ah,0Ah
        mov     dx,[handle]
        call    far [xms]
        mov     bh,bl
        mov     bl,al
        mov     ax,bx
        call    keep

        mov     di,128*320
        call    showvals
        mov     ah,00h
        int     16h
        mov     ax,03h
        int     10h
        int     20h

; keep AX and DX of the free memory query (AH=08h)
free:   call    far [xms]
        call    keep
        mov     ax,dx
        jmp     keep

; keep AX, BX and DX of the handle information (AH=0Eh)
info:   mov     ah,0Eh
        mov     dx,[handle]
        call    far [xms]
        call    keep
        mov     ax,bx
        call    keep
        mov     ax,dx
        jmp     keep

; an XMS move from the structure at DS:SI; keep AX
move:   mov     ah,0Bh
        call    far [xms]
        jmp     keep

xms:    dd      0
handle: dw      0
toxms:  dd      32000
        dw      0
        dw      0, 0A000h
        dw      0
        dd      1
fromxms:
        dd      31999
        dw      0
        dd      1
        dw      0
        dw      32000 + 321, 0A000h
rowmove:
        dd      320
        dw      0
        dw      0, 0A000h
        dw      0
        dw      99*320, 0A000h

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
