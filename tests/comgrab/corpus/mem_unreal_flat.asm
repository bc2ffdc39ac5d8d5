; Unreal mode with flat DS and ES (4 GB limits, base 0), A20 on by the keyboard controller: the picture built at 0020_0000h with 32-bit stores, then moved to 000A_0000h with one A32 REP MOVSD.
org 100h
        mov ax, 13h
        int 10h
.r1:    in al, 64h
        test al, 2
        jnz .r1
        mov al, 0D1h
        out 64h, al
.r2:    in al, 64h
        test al, 2
        jnz .r2
        mov al, 0DFh
        out 60h, al
.r3:    in al, 64h
        test al, 2
        jnz .r3
        xor eax, eax
        mov ax, cs
        shl eax, 4
        add [gdtr+2], eax
        cli
        lgdt [gdtr]
        mov eax, cr0
        inc ax
        mov cr0, eax
        jmp $+2
        mov bx, 8
        mov ds, bx
        mov es, bx
        dec ax
        mov cr0, eax
        jmp $+2
        xor ax, ax
        mov ds, ax
        mov es, ax
        sti
        mov edi, 200000h
        xor edx, edx            ; y
.row:   xor ecx, ecx            ; x
.col:   mov eax, ecx
        imul eax, edx
        shr eax, 6
        add eax, ecx
        and al, 3Fh
        add al, 40h
        mov [edi], al
        inc edi
        inc ecx
        cmp ecx, 320
        jb .col
        inc edx
        cmp edx, 200
        jb .row
        mov esi, 200000h
        mov edi, 0A0000h
        mov ecx, 16000
        cld
        a32 rep movsd
        mov ax, cs
        mov ds, ax
        mov es, ax
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
gdt:    dq 0
        dw 0FFFFh, 0
        db 0, 92h, 0CFh, 0
gdtr:   dw 15
        dd gdt
