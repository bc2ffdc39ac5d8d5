; A20 as DOSBox starts it: 8 bytes written through FFFF:0500h, then 0000:04F0h and FFFF:0500h read back (the same bytes when the address wraps) as bit rows; the area is restored after.
org 100h
        mov ax, 13h
        int 10h
        xor ax, ax
        mov fs, ax
        mov ax, 0FFFFh
        mov gs, ax
        mov eax, [fs:4F0h]
        mov [save], eax
        mov eax, [fs:4F4h]
        mov [save+4], eax
        mov dword [fs:4F0h], 0
        mov dword [fs:4F4h], 0
        mov dword [gs:500h], 0C3A55A3Ch
        mov dword [gs:504h], 81422418h
        mov eax, [fs:4F0h]
        mov [low], eax
        mov eax, [fs:4F4h]
        mov [low+4], eax
        mov eax, [gs:500h]
        mov [high], eax
        mov eax, [gs:504h]
        mov [high+4], eax
        mov eax, [save]
        mov [fs:4F0h], eax
        mov eax, [save+4]
        mov [fs:4F4h], eax
        push 0A000h
        pop es
        mov di, 320*20
        mov si, low
.show:  lodsw
        push si
        call bitrow
        pop si
        cmp si, low+16
        jb .show
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
; AX = value: 16 cells of 20x12 pixels (bit 15 first), yellow for 1, dark green for 0; DI = top of the band, moved 14 rows down.
bitrow: push di
        mov bx, ax
        mov dx, 12
.r:     mov cx, 16
        push bx
.b:     shl bx, 1
        mov al, 2
        jnc .z
        mov al, 14
.z:     push cx
        mov cx, 19
        rep stosb
        mov al, 0
        stosb
        pop cx
        loop .b
        pop bx
        dec dx
        jnz .r
        pop di
        add di, 14*320
        ret
save:   dd 0, 0
low:    dd 0, 0
high:   dd 0, 0
