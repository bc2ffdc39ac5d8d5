; Unreal mode: A20 on through port 92h, protected mode entered to load FS with a 4 GB data segment, back to real mode; a pattern written at 0011_0000h and another at 0001_0000h, both read back to the screen (top and bottom half).
org 100h
        mov ax, 13h
        int 10h
        in al, 92h
        or al, 2
        and al, 0FEh
        out 92h, al
        xor eax, eax
        mov ax, cs
        shl eax, 4
        add eax, gdt
        mov [gdtr+2], eax
        cli
        lgdt [gdtr]
        mov eax, cr0
        or al, 1
        mov cr0, eax
        jmp short .pm
.pm:    mov bx, 8
        mov fs, bx
        and al, 0FEh
        mov cr0, eax
        jmp short .rm
.rm:    xor bx, bx
        mov fs, bx
        sti
        mov edi, 110000h
        mov ecx, 32000
.w1:    mov eax, edi
        shr eax, 5
        xor al, 0AAh
        and al, 3Fh
        add al, 20h
        mov [fs:edi], al
        inc edi
        loop .w1, ecx
        mov edi, 10000h
        mov ecx, 32000
.w2:    mov eax, edi
        and al, 1Fh
        add al, 68h
        mov [fs:edi], al
        inc edi
        loop .w2, ecx
        push 0A000h
        pop es
        xor di, di
        mov esi, 110000h
        mov cx, 32000
.r1:    mov al, [fs:esi]
        stosb
        inc esi
        loop .r1
        mov esi, 10000h
        mov cx, 32000
.r2:    mov al, [fs:esi]
        stosb
        inc esi
        loop .r2
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
gdt:    dq 0
        db 0FFh, 0FFh, 0, 0, 0, 92h, 8Fh, 0     ; data, base 0, limit 4 GB
gdtr:   dw 15
        dd 0
