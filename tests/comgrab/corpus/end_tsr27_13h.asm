; Ends resident in mode 13h: after an INT 21h AH=07h key, INT 27h with DX at the end of a resident INT 60h routine (its vector written into the IVT, called for every pixel before); the picture of diamond bands stays on screen.
        org     100h
        jmp     start

; the resident part: INT 60h returns AL rotated left by CL
int60:  rol     al,cl
        iret
resident_end:

start:  mov     ax,13h
        int     10h
        xor     ax,ax
        mov     es,ax
        cli
        mov     word [es:60h*4],int60
        mov     [es:60h*4+2],cs
        sti
        push    0A000h
        pop     es
        ; bands of |x-160| + |y-100|, each colour through INT 60h
        xor     di,di
        mov     bp,-100
.row:   mov     bx,-160
.px:    mov     ax,bx
        cwd
        xor     ax,dx
        sub     ax,dx
        mov     si,ax
        mov     ax,bp
        cwd
        xor     ax,dx
        sub     ax,dx
        add     ax,si
        shr     ax,2
        and     al,1Fh
        mov     cl,1
        int     60h
        add     al,20h
        stosb
        inc     bx
        cmp     bx,160
        jl      .px
        inc     bp
        cmp     bp,100
        jl      .row

        mov     ah,07h
        int     21h
        mov     dx,resident_end
        int     27h
