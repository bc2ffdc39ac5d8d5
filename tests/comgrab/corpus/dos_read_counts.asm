; Standard input (INT 21h AH=3Fh, handle 0) with counts 3, 8, 1, 1, 4, 2 and 3: a line longer than the count, a lone backspace and a lone Enter with count 1, backspaces at the start and past the start; AX, the cursor and the 8 buffer bytes of each as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        mov     ah,02h
        xor     bh,bh
        mov     dx,258
        int     10h
        mov     ah,05h
        mov     cx,7777
        int     16h
        mov     ah,05h
        mov     cx,12386
        int     16h
        mov     ah,05h
        mov     cx,11875
        int     16h
        mov     ah,05h
        mov     cx,8292
        int     16h
        mov     ah,05h
        mov     cx,7181
        int     16h
        mov     di,buf
        mov     cx,4
        mov     ax,0EEEEh
        push    es
        push    ds
        pop     es
        rep     stosw
        pop     es
        mov     ah,3Fh
        xor     bx,bx
        mov     cx,3
        mov     dx,buf
        int     21h
        call    after
        mov     ah,02h
        xor     bh,bh
        mov     dx,770
        int     10h
        mov     di,buf
        mov     cx,4
        mov     ax,0EEEEh
        push    es
        push    ds
        pop     es
        rep     stosw
        pop     es
        mov     ah,3Fh
        xor     bx,bx
        mov     cx,8
        mov     dx,buf
        int     21h
        call    after
        mov     ah,02h
        xor     bh,bh
        mov     dx,1282
        int     10h
        mov     ah,05h
        mov     cx,3592
        int     16h
        mov     di,buf
        mov     cx,4
        mov     ax,0EEEEh
        push    es
        push    ds
        pop     es
        rep     stosw
        pop     es
        mov     ah,3Fh
        xor     bx,bx
        mov     cx,1
        mov     dx,buf
        int     21h
        call    after
        mov     ah,02h
        xor     bh,bh
        mov     dx,1794
        int     10h
        mov     ah,05h
        mov     cx,7181
        int     16h
        mov     di,buf
        mov     cx,4
        mov     ax,0EEEEh
        push    es
        push    ds
        pop     es
        rep     stosw
        pop     es
        mov     ah,3Fh
        xor     bx,bx
        mov     cx,1
        mov     dx,buf
        int     21h
        call    after
        mov     ah,02h
        xor     bh,bh
        mov     dx,2306
        int     10h
        mov     ah,05h
        mov     cx,3592
        int     16h
        mov     ah,05h
        mov     cx,11640
        int     16h
        mov     ah,05h
        mov     cx,7181
        int     16h
        mov     di,buf
        mov     cx,4
        mov     ax,0EEEEh
        push    es
        push    ds
        pop     es
        rep     stosw
        pop     es
        mov     ah,3Fh
        xor     bx,bx
        mov     cx,4
        mov     dx,buf
        int     21h
        call    after
        mov     ah,02h
        xor     bh,bh
        mov     dx,2818
        int     10h
        mov     ah,05h
        mov     cx,11640
        int     16h
        mov     ah,05h
        mov     cx,3592
        int     16h
        mov     ah,05h
        mov     cx,3592
        int     16h
        mov     ah,05h
        mov     cx,5497
        int     16h
        mov     ah,05h
        mov     cx,7181
        int     16h
        mov     di,buf
        mov     cx,4
        mov     ax,0EEEEh
        push    es
        push    ds
        pop     es
        rep     stosw
        pop     es
        mov     ah,3Fh
        xor     bx,bx
        mov     cx,2
        mov     dx,buf
        int     21h
        call    after
        mov     ah,02h
        xor     bh,bh
        mov     dx,3330
        int     10h
        mov     ah,05h
        mov     cx,11640
        int     16h
        mov     ah,05h
        mov     cx,5497
        int     16h
        mov     ah,05h
        mov     cx,3592
        int     16h
        mov     ah,05h
        mov     cx,3592
        int     16h
        mov     ah,05h
        mov     cx,3592
        int     16h
        mov     ah,05h
        mov     cx,11386
        int     16h
        mov     ah,05h
        mov     cx,7181
        int     16h
        mov     di,buf
        mov     cx,4
        mov     ax,0EEEEh
        push    es
        push    ds
        pop     es
        rep     stosw
        pop     es
        mov     ah,3Fh
        xor     bx,bx
        mov     cx,3
        mov     dx,buf
        int     21h
        call    after
        call    showvals

        mov     ah,00h
        int     16h
        mov     ax,03h
        int     10h
        int     20h

buf:    dw      0,0,0,0
after:  call    keep
        mov     ah,03h
        xor     bh,bh
        int     10h
        mov     ax,dx
        call    keep
        mov     si,buf
        mov     cx,4
.c:     lodsw
        call    keep
        loop    .c
        jmp     showvals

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
