; Ends resident in mode 13h with an exit code: after an INT 21h AH=0Bh poll and AH=08h key, INT 21h AX=3105h keeps 16h paragraphs (the PSP and the code); the picture, a palette of 64 blues set by INT 10h AX=1010h one entry at a time over horizontal bars, stays on screen.
        org     100h
        mov     ax,13h
        int     10h
        ; entries 40h-7Fh: blue rising, red and green at a quarter of it
        mov     bx,40h
pal:    mov     ax,bx
        sub     al,40h
        mov     cl,al
        mov     dh,al
        shr     dh,2
        mov     ch,dh
        mov     ax,1010h
        int     10h
        inc     bx
        cmp     bx,80h
        jb      pal

        push    0A000h
        pop     es
        xor     di,di
        xor     bx,bx
.row:   mov     al,bl
        shr     al,1
        add     al,bl
        and     al,3Fh
        add     al,40h
        mov     cx,320
        rep     stosb
        inc     bx
        cmp     bx,200
        jb      .row

.poll:  mov     ah,0Bh
        int     21h
        test    al,al
        jz      .poll
        mov     ah,08h
        int     21h
        mov     ax,3105h
        mov     dx,16h
        int     21h
