; Key wait by HLT, then a look at port 60h after each wake until the space bar's make code (39h); the picture copied row by row with REP MOVSW from a 640-byte buffer of two generated rows, each row starting at its own offset in it; ends with INT 21h AX=4C00h.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; the buffer: two copies of a row of 320 pixels, a sawtooth of 40 steps over 8 greens
        mov     di,buf
        push    es
        push    ds
        pop     es
        xor     cx,cx
.gen:   mov     ax,cx
        xor     dx,dx
        mov     bx,40
        div     bx
        mov     al,dl
        shr     al,2
        add     al,2Fh
        mov     [di+320],al
        stosb
        inc     cx
        cmp     cx,320
        jb      .gen
        pop     es

        xor     di,di
        xor     bx,bx
.row:   mov     si,bx
        imul    si,si,3
        and     si,0FEh
        add     si,buf
        mov     cx,160
        rep     movsw
        inc     bx
        cmp     bx,200
        jb      .row

.wait:  hlt
        in      al,60h
        cmp     al,39h
        jne     .wait
        mov     ax,03h
        int     10h
        mov     ax,4C00h
        int     21h

buf:
