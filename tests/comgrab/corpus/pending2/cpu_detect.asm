; CPU detection as programs do it, as bit rows: FLAGS after POPF of 0 and of F000h in the top nibble (8086/286 tests), the EFLAGS high word changes when AC (bit 18) and ID (bit 21) are toggled, MSW by SMSW, FNINIT then FNSTSW/FNSTCW; CPUID 0 (EAX, EBX) and 1 (EAX) when ID toggles.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        mov di, 2 * 320
        pushf
        pop bx
        mov ax, bx
        and ax, 0FFFh
        push ax
        popf
        pushf
        pop ax
        call row16
        mov ax, bx
        or ax, 0F000h
        push ax
        popf
        pushf
        pop ax
        call row16
        push bx
        popf
        mov ebx, 40000h
        call toggle
        call row16
        mov ebx, 200000h
        call toggle
        call row16
        mov si, ax
        smsw ax
        call row16
        fninit
        fnstsw ax
        call row16
        fnstcw [cw]
        mov ax, [cw]
        call row16
        test si, 20h
        jz .done
        xor eax, eax
        cpuid
        call row16
        mov ax, bx
        call row16
        shr ebx, 16
        mov ax, bx
        call row16
        mov eax, 1
        cpuid
        call row16
.done:  xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
; Toggles the EFLAGS bits in EBX; AX = the changed bits' high word; EFLAGS restored.
toggle: pushfd
        pop eax
        mov ecx, eax
        xor eax, ebx
        push eax
        popfd
        pushfd
        pop eax
        push ecx
        popfd
        xor eax, ecx
        shr eax, 16
        ret
cw:     dw 0
; AX as 16 cells, high bit first (2 = clear, 14 = set), 18x8 each; DI moves on 10 rows.
row16:  pusha
        mov dx, ax
        mov bp, 16
.cell:  shl dx, 1
        sbb al, al
        and al, 12
        add al, 2
        mov cx, 8
.line:  push cx
        mov cx, 18
        rep stosb
        add di, 320 - 18
        pop cx
        loop .line
        sub di, 8 * 320 - 20
        dec bp
        jnz .cell
        popa
        add di, 10 * 320
        ret
