; 32-bit addressing in real mode: pixel at [ES:EDI+EBX*4] with EDI = y*320 (IMUL r32) and a scaled index, then an A32 REP STOSB band through ECX/EDI.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor ecx, ecx            ; y
.row:   imul edi, ecx, 320
        xor ebx, ebx            ; x / 4
.col:   mov eax, ebx
        add eax, ecx
        and al, 1Fh
        add al, 20h
        mov [es:edi+ebx*4], al
        add al, 8
        mov [es:edi+ebx*4+1], al
        add al, 8
        mov [es:edi+ebx*4+2], al
        mov byte [es:edi+ebx*4+3], 0
        inc ebx
        cmp ebx, 80
        jb .col
        inc ecx
        cmp ecx, 200
        jb .row
        mov edi, 320*90
        mov ecx, 320*20
        mov al, 0Fh
        a32 rep stosb
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
