; How many instructions a second DOSBox runs: counts turns of a loop of
; three instructions for TICKS ticks of the BIOS clock (18.2065 a second),
; starting on a tick's edge, then shows the count as the first four pixels
; (least significant byte first) and waits for a key. 80386 real mode.
        org 100h
        mov ax, 13h
        int 10h
        push 0
        pop fs
        xor ecx, ecx
        mov eax, [fs:46Ch]
edge:   cmp eax, [fs:46Ch]
        je edge
        mov ebx, [fs:46Ch]
        add ebx, TICKS
count:  inc ecx
        cmp ebx, [fs:46Ch]
        jne count
        push 0A000h
        pop es
        mov [es:0], ecx
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        ret
