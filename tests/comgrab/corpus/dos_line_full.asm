; INT 21h AH=0Ah line input in mode 13h with a limit of 4 (buffer byte 0) and keys put in by INT 16h AH=05h: a, b, backspace, c, d, then e and Enter with the line full; the echo at the cursor INT 10h AH=02h set; the buffer and the cursor after it returns as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; a grey field of x XOR y, so the cells the echo clears show
        xor     di,di
fill:   mov     ax,di
        xor     dx,dx
        mov     bx,320
        div     bx
        xor     al,dl
        and     al,0Fh
        add     al,18h
        stosb
        cmp     di,64000
        jb      fill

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
        mov     dx,0C07h        ; row 12, column 7
        int     10h
        mov     dx,line
        mov     ah,0Ah
        int     21h
        mov     ah,03h
        xor     bh,bh
        int     10h
        mov     ax,dx
        call    keep
        mov     si,line
        mov     cx,4
copy:   lodsw
        call    keep
        loop    copy
        mov     di,150*320
        call    showvals

        mov     ah,00h
        int     16h
        mov     ax,03h
        int     10h
        int     20h

keys:   dw      1E61h, 3062h, 0E08h, 2E63h, 2064h, 1265h, 1C0Dh, 0
line:   db      4, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh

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
