; INT 10h AH=0Ch in mode 13h with colours from 80h up (the XOR bit of the planar modes) over a STOSD pattern, and with CX past the row's end (330 on row 10, 400 on row 20); AH=0Dh reads some of those pixels back; the reads as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; rows of four-pixel groups: each dword is the row number times 01010101h plus 00010203h
        xor     di,di
        xor     bx,bx
.row:   movzx   eax,bl
        imul    eax,eax,01010101h
        add     eax,00010203h
        and     eax,3F3F3F3Fh
        mov     cx,80
        rep     stosd
        inc     bx
        cmp     bx,200
        jb      .row

        ; a 64x64 square at (128,68), colour 80h + ((x + y) AND 3Fh)
        mov     dx,68
.sy:    mov     cx,128
.sx:    mov     ax,cx
        add     ax,dx
        and     al,3Fh
        or      al,80h
        mov     ah,0Ch
        mov     bh,0
        int     10h
        inc     cx
        cmp     cx,192
        jb      .sx
        inc     dx
        cmp     dx,132
        jb      .sy
        ; past the row's end
        mov     ax,0C0Fh
        xor     bh,bh
        mov     cx,330
        mov     dx,10
        int     10h
        mov     ax,0C0Eh
        mov     cx,400
        mov     dx,20
        int     10h

        mov     si,reads
.read:  lodsw
        cmp     ax,0FFFFh
        je      .shown
        mov     cx,ax
        lodsw
        mov     dx,ax
        mov     ah,0Dh
        mov     al,55h
        xor     bh,bh
        int     10h
        call    keep
        jmp     .read
.shown: mov     di,150*320
        call    showvals
        mov     ah,00h
        int     16h
        mov     ax,03h
        int     10h
        int     20h

; pixels read back: x, y
reads:  dw      128, 68,  130, 71,  191, 131,  10, 11,  330, 10,  80, 21,  400, 20,  0FFFFh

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
