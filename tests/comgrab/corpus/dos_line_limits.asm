; Line input (INT 21h AH=0Ah) at limits 0, 2, 1 and 3 with keys past the limit, a backspace and Enter, then a line of limit 1 filled before its Enter; each call's cursor after and the first 8 buffer bytes as bit rows, drawn as each call returns.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        mov     si,calls
.call:  lodsw                   ; buffer
        test    ax,ax
        jz      .end
        mov     bp,ax
        lodsw                   ; cursor
        mov     dx,ax
        mov     ah,02h
        xor     bh,bh
        int     10h
.stuff: lodsw
        test    ax,ax
        jz      .go
        mov     cx,ax
        mov     ah,05h
        int     16h
        jmp     .stuff
.go:    push    si
        mov     dx,bp
        mov     ah,0Ah
        int     21h
        mov     ah,03h
        xor     bh,bh
        int     10h
        mov     ax,dx
        call    keep
        mov     si,bp
        mov     cx,4
.copy:  lodsw
        call    keep
        loop    .copy
        call    showvals
        pop     si
        jmp     .call
.end:
        mov     ah,00h
        int     16h
        mov     ax,03h
        int     10h
        int     20h

calls:  dw      b0, 0102h, 0
        dw      b2, 0302h, 2D78h, 1579h, 2C7Ah, 0E08h, 1C0Dh, 0
        dw      b1, 0502h, 1071h, 1372h, 0E08h, 1C0Dh, 0
        dw      b3, 0702h, 1E61h, 3062h, 2E63h, 2064h, 0E08h, 1C0Dh, 0
        dw      b1b, 0902h, 256Bh, 1C0Dh, 0
        dw      0
b0:     db      0, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh
b2:     db      2, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh
b1:     db      1, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh
b3:     db      3, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh
b1b:    db      1, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh, 0EEh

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
