; The bitpack decoder template written out as an assembly listing, from the
; instructions alone; the tests assemble it with nasm and compare the bytes
; with the template array.
;
;   nasm -f bin decoder_template.asm -o decoder_template.bin   (210 bytes)

        bits 16
        org 100h

; nasm encodes a register-to-register ALU or mov instruction only in its
; "r/m, reg" direction (e.g. 29h /r for sub) and has no syntax to ask for the
; "reg, r/m" direction (2Bh /r) that the decoder uses. These macros emit that
; direction from the opcode table and the register numbers, nothing else.
%define r16_ax 0
%define r16_cx 1
%define r16_dx 2
%define r16_bx 3
%define r16_sp 4
%define r16_bp 5
%define r16_si 6
%define r16_di 7
%define r8_al 0
%define r8_cl 1
%define r8_dl 2
%define r8_bl 3
%define r8_ah 4
%define r8_ch 5
%define r8_dh 6
%define r8_bh 7
%macro sub_r16 2        ; sub r16, r/m16 = 2Bh /r
        db 2Bh, 0C0h | (r16_%1 << 3) | r16_%2
%endmacro
%macro adc_r16 2        ; adc r16, r/m16 = 13h /r
        db 13h, 0C0h | (r16_%1 << 3) | r16_%2
%endmacro
%macro mov_r8 2         ; mov r8, r/m8 = 8Ah /r
        db 8Ah, 0C0h | (r8_%1 << 3) | r8_%2
%endmacro
%macro add_r8 2         ; add r8, r/m8 = 02h /r
        db 02h, 0C0h | (r8_%1 << 3) | r8_%2
%endmacro

start:
        mov al, 13h
        int 10h                 ; mode 13h (AH = 0 at entry)
        o32                     ; the operand-size prefix makes it
        sub_r16 bp, bp          ;   sub ebp, ebp: bit index = 0
        mov ax, 0A000h
        mov es, ax
        mov di, 0C80h           ; first output position 3200
        jmp looptest

literal:
        mov cl, 6
        cmp di, 0FA00h
        jae readliteral
        mov cl, 3
        cmp di, 0BF40h
        jae readliteral
        mov cl, 8
readliteral:
        mov al, 1Fh
        call readbits
        stosb
looptest:
        cmp di, 0FD00h
        jae palette
        call readbit
        jb literal
        mov bx, 0102h           ; length set
        call readnumber
        add ax, strict word 2   ; the accumulator form with a 16-bit immediate
        push ax
        mov bx, 0FF05h          ; distance set
        call readnumber
        add ax, strict word 1
        neg ax
        xchg bx, ax
        pop cx
copy:
        mov al, [es:bx+di]
        stosb
        loop copy
        jmp looptest

palette:
        mov dx, 3C8h
        sub_r16 ax, ax
        out dx, al
        inc dx
        push es
        pop ds
        mov si, 0FA00h
        mov cx, 300h
        rep outsb
        mov bp, 20h
nextblock:
        mov si, [bp+1AEh]
        mov di, [bp+1B0h]
        mov ax, 24h
nextrow:
        mov cx, 0Fh
        rep movsb
        add si, 131h
        add di, 131h
        dec ax
        jne nextrow
        sub bp, 4
        jne nextblock
        int 16h
        mov ax, 3
        int 10h
        ret

readnumber:
        mov_r8 cl, bl
prefix:
        call readbit
        jae width
        add_r8 bl, bh
        add_r8 cl, bl
        jmp prefix
width:
        sub_r16 ax, ax
readbits:
        call readbit
        adc_r16 ax, ax
        dec cl
        jne readbits
        ret

readbit:
        o32                     ; operand-size prefix ahead of the segment
        bt word [cs:1D2h], bp   ;   override: bt dword cs:[1D2h], ebp
        inc ebp
        ret

copyblocktable:                 ; source, destination
        dw 48984, 49000
        dw 48984, 49048
        dw 48984, 49064
        dw 48984, 49128
        dw 48984, 49224
        dw 48984, 49240
        dw 49032, 49192
        dw 49080, 49256

%if copyblocktable - start != 178
%error the code must take 178 bytes
%endif
%if $ - start != 210
%error the template must take 210 bytes
%endif
