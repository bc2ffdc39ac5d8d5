; The date and time by INT 1Ah AH=02h/04h, INT 21h AH=2Ah/2Ch and CMOS ports 70h/71h (indices with bit 7 set, NMI off) checked against each other and for range, the checks as one bit each (the date itself never shown); 1Ah AH=02h's DL and CMOS 0Ah, 0Bh, 0Dh as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; a field of 8x8 cells in 64 colours
        xor     di,di
        xor     dx,dx
.row:   xor     cx,cx
.px:    mov     ax,cx
        shr     ax,3
        mov     bx,dx
        shr     bx,3
        imul    bx,bx,5
        add     ax,bx
        and     al,3Fh
        add     al,40h
        stosb
        inc     cx
        cmp     cx,320
        jb      .px
        inc     dx
        cmp     dx,200
        jb      .row

        xor     bp,bp           ; the checks, bit 0 first
        ; INT 1Ah AH=04h against CMOS 32h:09h and 08h:07h
        mov     ah,04h
        int     1Ah
        call    bit             ; 0: carry clear
        mov     [rtc],cx
        mov     [rtc+2],dx
        mov     al,32h
        call    cmos
        mov     ah,al
        mov     al,09h
        call    cmos
        cmp     ax,[rtc]
        call    same            ; 1
        mov     al,08h
        call    cmos
        mov     ah,al
        mov     al,07h
        call    cmos
        cmp     ax,[rtc+2]
        call    same            ; 2
        ; INT 21h AH=2Ah against the clock chip's BCD
        mov     ah,2Ah
        int     21h
        mov     [wday],al
        mov     [year],cx
        mov     [mday],dx
        mov     al,[rtc+1]
        call    bin
        mov     bl,100
        mul     bl
        mov     bx,ax
        mov     al,[rtc]
        call    bin
        xor     ah,ah
        add     ax,bx
        cmp     ax,[year]
        call    same            ; 3
        mov     al,[rtc+3]
        call    bin
        cmp     al,[mday+1]
        call    same            ; 4
        mov     al,[rtc+2]
        call    bin
        cmp     al,[mday]
        call    same            ; 5
        call    weekday
        cmp     al,[wday]
        call    same            ; 6
        mov     al,06h
        call    cmos
        dec     al
        cmp     al,[wday]
        call    same            ; 7
        ; INT 1Ah AH=02h: carry, fields in BCD and in range
        mov     ah,02h
        int     1Ah
        call    bit             ; 8
        mov     [dst],dl
        clc
        mov     al,ch
        mov     bl,24
        call    bcd
        mov     al,cl
        mov     bl,60
        call    bcd
        mov     al,dh
        call    bcd
        call    bit             ; 9: all three
        ; INT 21h AH=2Ch in range
        mov     ah,2Ch
        int     21h
        cmp     ch,24
        cmc
        jc      .bad
        cmp     cl,60
        cmc
        jc      .bad
        cmp     dh,60
        cmc
        jc      .bad
        cmp     dl,100
        cmc
.bad:   call    bit             ; 10
        ; CMOS seconds, minutes, hours in BCD and in range
        mov     al,04h
        call    cmos
        mov     [clock],al
        mov     al,02h
        call    cmos
        mov     [clock+1],al
        mov     al,00h
        call    cmos
        mov     [clock+2],al
        clc
        mov     al,[clock]
        mov     bl,24
        call    bcd
        mov     al,[clock+1]
        mov     bl,60
        call    bcd
        mov     al,[clock+2]
        call    bcd
        call    bit             ; 11

        mov     ax,bp
        call    keep
        mov     al,[dst]
        xor     ah,ah
        call    keep
        mov     al,0Ah
        call    cmos
        and     al,7Fh
        mov     ah,al
        mov     al,0Bh
        call    cmos
        call    keep
        mov     al,0Dh
        call    cmos
        xor     ah,ah
        call    keep
        mov     al,0Dh
        out     70h,al          ; NMI back on

        mov     di,140*320
        call    showvals
        mov     ah,0Ch
        mov     al,08h
        int     21h
        mov     ax,03h
        int     10h
        int     20h

; the next check passed when the carry is clear
bit:    jc      .fail
        or      bp,[mask]
.fail:  shl     word [mask],1
        ret

; the next check passed when ZF is set
same:   jnz     .fail
        or      bp,[mask]
.fail:  shl     word [mask],1
        ret

; CMOS register AL (NMI off) in AL
cmos:   or      al,80h
        out     70h,al
        jmp     $+2
        in      al,71h
        ret

; BCD AL to binary AL
bin:    push    bx
        mov     bl,al
        shr     al,4
        mov     bh,10
        mul     bh
        and     bl,0Fh
        add     al,bl
        pop     bx
        ret

; carry set when BCD AL is not valid or not below BL; a carry already set stays
bcd:    jc      .ret
        mov     ah,al
        and     ah,0Fh
        cmp     ah,9
        ja      .no
        cmp     al,9Fh
        ja      .no
        call    bin
        cmp     al,bl
        cmc
        ret
.no:    stc
.ret:   ret

; the day of the week (0 Sunday) of [year], [mday+1], [mday] in AL
weekday:
        mov     ax,[year]
        movzx   bx,byte [mday+1]
        cmp     bl,3
        sbb     ax,0
        mov     cx,ax
        shr     ax,2
        add     cx,ax
        mov     ax,[year]
        cmp     bl,3
        sbb     ax,0
        push    ax
        xor     dx,dx
        mov     si,100
        div     si
        sub     cx,ax
        shr     ax,2
        add     cx,ax
        pop     ax
        movzx   ax,byte [months+bx-1]
        add     cx,ax
        movzx   ax,byte [mday]
        add     ax,cx
        xor     dx,dx
        mov     cx,7
        div     cx
        mov     al,dl
        ret

months: db      0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4
mask:   dw      1
clock:  db      0, 0, 0
rtc:    dw      0, 0
year:   dw      0
mday:   dw      0
wday:   db      0
dst:    db      0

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
