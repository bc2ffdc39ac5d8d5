; XMS handle information (AH=0Eh) as handles are taken and given back: after one 1 KB block, a second, its own, the second freed, a 0 KB block; then 1 KB blocks until refused (their count and BL), 0Eh after, and 0Eh of handles never given (F000h, 0); AX, BX, DX of each as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es

        mov     ax,4310h
        int     2Fh
        mov     [xms],bx
        mov     [xms+2],es
        push    0A000h
        pop     es
        mov     ah,09h
        mov     dx,1
        call    far [xms]
        mov     [h1],dx
        call    info            ; one handle
        mov     ah,09h
        mov     dx,1
        call    far [xms]
        mov     [h2],dx
        call    info
        mov     ah,0Eh
        mov     dx,[h2]
        call    far [xms]
        call    keep3
        mov     ah,0Ah
        mov     dx,[h2]
        call    far [xms]
        call    info
        mov     ah,09h          ; a block of 0 KB
        xor     dx,dx
        call    far [xms]
        call    keep
        mov     [h3],dx
        mov     ax,dx
        call    keep
        mov     ah,0Eh
        mov     dx,[h3]
        call    far [xms]
        call    keep3
        xor     si,si           ; allocate until refused
.more:  mov     ah,09h
        mov     dx,1
        call    far [xms]
        test    ax,ax
        jz      .full
        inc     si
        cmp     si,200
        jb      .more
.full:  mov     ax,si
        call    keep
        mov     ax,bx
        call    keep
        call    info
        mov     ah,0Eh          ; a handle never given
        mov     dx,0F000h
        call    far [xms]
        call    keep3
        mov     ah,0Eh
        xor     dx,dx
        call    far [xms]
        call    keep3
        call    showvals

        mov     ah,00h
        int     16h
        mov     ax,03h
        int     10h
        int     20h

xms:    dd      0
h1:     dw      0
h2:     dw      0
h3:     dw      0
info:   mov     ah,0Eh
        mov     dx,[h1]
        call    far [xms]
keep3:  call    keep
        mov     ax,bx
        call    keep
        mov     ax,dx
        jmp     keep

keep:
        push    bx
        mov     bx,[vp]
        mov     [bx],ax
        add     word [vp],2
        pop     bx
        ret
showvals:
        pusha
        mov     si,[sp0]
        mov     di,[dp]
        mov     bl,[half]
.next:  cmp     si,[vp]
        jae     .done
        lodsw
        call    bitrow
        add     di,160
        xor     bl,1
        jnz     .next
        add     di,4*320
        jmp     .next
.done:  mov     [sp0],si
        mov     [dp],di
        mov     [half],bl
        popa
        ret
sp0:    dw      vals
dp:     dw      96*320
half:   db      0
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
