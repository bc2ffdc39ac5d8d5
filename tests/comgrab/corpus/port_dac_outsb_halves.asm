; Palette by REP OUTSB in two halves, the upper first (3C8h = 80h, 384 bytes from the table's second half), then the lower (3C8h = 0); pixels by REP STOSD of a dword stepped by 01010101h; key wait by INT 16h AH=01h once a BIOS tick (HLT until 0040:006Ch changes), then AH=00h.
        org     100h
        mov     ax,13h
        int     10h
        ; the table after the program: entry i = (i AND 3Fh, (i SHR 2) AND 3Fh, 3Fh - (i AND 3Fh))
        mov     di,table
        push    ds
        pop     es
        xor     bx,bx
.gen:   mov     al,bl
        and     al,3Fh
        stosb
        mov     al,bl
        shr     al,2
        and     al,3Fh
        stosb
        mov     al,bl
        and     al,3Fh
        neg     al
        add     al,3Fh
        stosb
        inc     bx
        cmp     bx,256
        jb      .gen

        cld
        mov     dx,3C8h
        mov     al,80h
        out     dx,al
        inc     dx
        mov     si,table+384
        mov     cx,384
        rep     outsb
        dec     dx
        xor     al,al
        out     dx,al
        inc     dx
        mov     si,table
        mov     cx,384
        rep     outsb

        push    0A000h
        pop     es
        xor     di,di
        xor     bx,bx
.row:   movzx   eax,bl
        shr     al,1
        imul    eax,eax,01010101h
        mov     cx,80
.dw:    stosd
        add     eax,01010101h
        loop    .dw
        inc     bx
        cmp     bx,200
        jb      .row

        push    40h
        pop     fs
.tick:  mov     ax,[fs:6Ch]
.same:  hlt
        cmp     ax,[fs:6Ch]
        je      .same
        mov     ah,01h
        int     16h
        jz      .tick
        mov     ah,00h
        int     16h
        mov     ax,03h
        int     10h
        ret

table:
