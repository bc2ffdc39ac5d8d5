; EFLAGS high word by PUSHFD/POPFD: AC (bit 18) set and cleared, ID (bit 21) set and cleared, AC+VIF+VIP+ID at once; CPUID 2 and 80000000h (past the maximum leaf) with junk preloaded; bit rows.
org 100h
%macro SHOW 2
        mov ax,%1
        mov bp,%2
        call rowbits
%endmacro
        mov ax,13h
        int 10h
        push 0A000h
        pop es
        cld
        xor di,di
        mov cx,32000
        mov ax,1414h
        rep stosw
        pushfd
        pop eax
        mov [orig],eax
        shr eax,16
        SHOW ax,0
        mov ebx,[orig]
        mov ecx,ebx
        or ecx,1 << 18
        call tryflags
        SHOW ax,1
        and ecx,~(1 << 18)
        call tryflags
        SHOW ax,2
        mov ecx,ebx
        or ecx,1 << 21
        call tryflags
        SHOW ax,3
        and ecx,~(1 << 21)
        call tryflags
        SHOW ax,4
        mov ecx,ebx
        or ecx,0x3C0000
        call tryflags
        SHOW ax,5
        push dword [orig]
        popfd
        xor eax,eax
        cpuid
        SHOW ax,7
        mov eax,2
        call junkcpuid
        mov bp,9
        call four
        mov eax,80000000h
        call junkcpuid
        mov bp,14
        call four
        mov eax,7FFFFFFFh
        call junkcpuid
        mov bp,19
        call four
        pushfd
        pop eax
        xor eax,[orig]
        shr eax,16
        SHOW ax,25
        jmp wait_end
; tryflags: POPFD of ECX, PUSHFD read back; AX = its high word
tryflags:
        push ecx
        popfd
        pushfd
        pop eax
        shr eax,16
        ret
junkcpuid:
        mov ebx,5A5A5A5Ah
        mov ecx,0C3C3C3C3h
        mov edx,01234567h
        cpuid
        ret
; four: EAX, EBX, ECX, EDX low words on rows BP..BP+3
four:
        push edx
        push ecx
        push ebx
        call rowbits
        inc bp
        pop eax
        call rowbits
        inc bp
        pop eax
        call rowbits
        inc bp
        pop eax
        call rowbits
        ret
wait_end:
        xor ax,ax
        int 16h
        mov ax,3
        int 10h
        ret
orig:   dd 0

; rowbits: AX drawn as 16 cells (bit 15 at the left, green 1, red 0) on row BP,
; rows 6 pixels apart
rowbits:
        pusha
        push es
        push 0A000h
        pop es
        mov dx,ax
        imul di,bp,6*320
        mov cx,16
.cell:  mov al,4
        shl dx,1
        jnc .put
        mov al,2
.put:   push cx
        mov bx,5
.line:  mov cx,18
        rep stosb
        add di,320-18
        dec bx
        jnz .line
        sub di,5*320-20
        pop cx
        loop .cell
        pop es
        popa
        ret
