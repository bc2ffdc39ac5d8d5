; INT 21h AH=01h (read with echo) of a key put in by INT 16h AH=05h, then AH=3Fh from handle 0 (count 8) of a line with a backspace (w, x, backspace, y, z, Enter), in mode 13h from a cursor INT 10h AH=02h set: echoes, AL, AX, the bytes read and the cursor as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; vertical bands, 40 columns of 8 pixels
        xor     di,di
        mov     bx,200
band:   xor     al,al
.col:   mov     cx,8
        push    ax
        and     al,7
        add     al,68h
        rep     stosb
        pop     ax
        inc     ax
        cmp     al,40
        jb      .col
        dec     bx
        jnz     band

        mov     cx,1051h        ; Q
        mov     ah,05h
        int     16h
        mov     ah,02h
        xor     bh,bh
        mov     dx,0403h        ; row 4, column 3
        int     10h
        mov     ah,01h
        int     21h
        call    keep

        mov     si,keys
stuff:  lodsw
        test    ax,ax
        jz      stuffed
        mov     cx,ax
        mov     ah,05h
        int     16h
        jmp     stuff
stuffed:
        mov     ah,02h
        xor     bh,bh
        mov     dx,0A0Ch        ; row 10, column 12
        int     10h
        mov     ah,3Fh
        xor     bx,bx
        mov     cx,8
        mov     dx,buf
        int     21h
        call    keep
        mov     ah,03h
        xor     bh,bh
        int     10h
        mov     ax,dx
        call    keep
        mov     si,buf
        mov     cx,4
copy:   lodsw
        call    keep
        loop    copy
        mov     di,160*320
        call    showvals

        mov     ah,08h
        int     21h
        mov     ax,03h
        int     10h
        mov     ax,4C00h
        int     21h

keys:   dw      1177h, 2D78h, 0E08h, 1579h, 2C7Ah, 1C0Dh, 0
buf:    times 8 db 0CCh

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
