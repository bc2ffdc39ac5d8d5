; INT 21h AH=2Bh sets the date (29 February 2024; 29 February 2023; 1 January 1979) and AH=2Ah reads it after each (AL the day of the week, CX, DX); INT 1Ah AH=04h before and after (the clock chip's date XOR its first reading, and FLAGS); the host's date put back; AL, CX, DX as bit rows, the host's date never shown.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; a ramp of 64 greys and reds, two pixels a step, per row
        xor     di,di
        mov     bx,200
.row:   xor     cx,cx
.px:    mov     al,cl
        shr     al,1
        and     al,3Fh
        add     al,bl
        and     al,7Fh
        add     al,80h
        stosb
        inc     cx
        cmp     cx,320
        jb      .px
        dec     bx
        jnz     .row

        mov     ah,2Ah
        int     21h
        mov     [first],cx
        mov     [first+2],dx
        mov     ah,04h
        int     1Ah
        mov     [rtc],cx
        mov     [rtc+2],dx
        mov     cx,2024
        mov     dx,021Dh
        call    setdate
        mov     cx,2023
        mov     dx,021Dh
        call    setdate
        mov     cx,1979
        mov     dx,0101h
        call    setdate
        ; the clock chip's date against the one before the sets
        mov     ah,04h
        int     1Ah
        pushf
        xor     cx,[rtc]
        xchg    ax,cx
        call    keep
        xor     dx,[rtc+2]
        mov     ax,dx
        call    keep
        pop     ax
        call    keep
        mov     cx,[first]
        mov     dx,[first+2]
        mov     ah,2Bh
        int     21h
        xor     ah,ah
        call    keep

        mov     di,120*320
        call    showvals
        mov     ah,07h
        int     21h
        mov     ax,03h
        int     10h
        int     20h

; AH=2Bh with CX, DX; keep AL, then read the date back
setdate:
        mov     ah,2Bh
        int     21h
        xor     ah,ah
        call    keep
; AH=2Ah; keep AL (day of the week), CX, DX
getdate:
        mov     ah,2Ah
        int     21h
        xor     ah,ah
        call    keep
        mov     ax,cx
        call    keep
        mov     ax,dx
        jmp     keep

first:  dw      0, 0
rtc:    dw      0, 0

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
