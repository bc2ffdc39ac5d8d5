; INT 15h AH=88h (extended memory size) and AH=87h block moves through a descriptor table: the screen's top half to 40_0000h (16000 words), rows 100-149 to the odd address 50_0001h (8001 words), the screen cleared below row 20, both brought back to other rows; AX and FLAGS of every call as bit rows.
        org     100h
        mov     ax,13h
        int     10h
        push    0A000h
        pop     es
        ; rings of x*x + y*y around (160,100)
        xor     di,di
        mov     dx,-100
.row:   mov     cx,-160
.px:    mov     ax,cx
        imul    ax,cx
        mov     bx,dx
        imul    bx,dx
        add     ax,bx
        mov     al,ah
        and     al,3Fh
        add     al,20h
        stosb
        inc     cx
        cmp     cx,160
        jl      .px
        inc     dx
        cmp     dx,100
        jl      .row

        mov     ah,88h
        int     15h
        call    keepflags

        ; top half out, rows 100-149 out (odd destination)
        mov     eax,0A0000h
        mov     ebx,400000h
        mov     cx,16000
        call    move
        mov     eax,0A0000h + 100*320
        mov     ebx,500001h
        mov     cx,8001
        call    move

        mov     di,20*320
        mov     cx,(64000 - 20*320) / 2
        xor     ax,ax
        rep     stosw

        ; the top half back at row 100, the odd copy back at row 30
        mov     eax,400000h
        mov     ebx,0A0000h + 100*320
        mov     cx,16000
        call    move
        mov     eax,500001h
        mov     ebx,0A0000h + 30*320
        mov     cx,8001
        call    move

        xor     di,di
        call    showvals
        mov     ah,00h
        int     16h
        mov     ax,03h
        int     10h
        mov     ax,4C00h
        int     21h

; INT 15h AH=87h: CX words from linear EAX to linear EBX
move:   mov     [gdt+10h+2],ax
        shr     eax,16
        mov     [gdt+10h+4],al
        mov     [gdt+10h+7],ah
        mov     [gdt+18h+2],bx
        shr     ebx,16
        mov     [gdt+18h+4],bl
        mov     [gdt+18h+7],bh
        push    es
        push    ds
        pop     es
        mov     si,gdt
        mov     ah,87h
        int     15h
        pop     es
; keep AX and FLAGS
keepflags:
        pushf
        call    keep
        pop     ax
        jmp     keep

gdt:    times 16 db 0
        dw      0FFFFh, 0
        db      0, 93h, 0, 0
        dw      0FFFFh, 0
        db      0, 93h, 0, 0
        times 16 db 0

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
