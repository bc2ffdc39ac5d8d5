; Probe of the CGA and EGA mode sets: after each of eight steps (04h; palette 0; background 11h; 05h; 0Dh; background 04h; palette 1; 04h with background 05h) the sequencer, CRTC, graphics and attribute registers, misc output, PEL mask, AH=0Fh, 0040:0040-009Fh and the DAC are copied into 1024 bytes, shown as mode-13h pixel indices (step n from offset 1280n); the bytes at 960 of steps 0 and 4 hold the AH=0Ch/0Dh results.
org 100h
        cld
        mov di, buf
        mov ax, 4
        int 10h
        call dump               ; 0: mode 04h
        call cgapix
        mov ax, 4
        int 10h
        mov ax, 0B00h
        mov bx, 0100h
        int 10h
        call dump               ; 1: 04h + palette 0
        mov ax, 0B00h
        mov bx, 0011h
        int 10h
        call dump               ; 2: + background 11h
        mov ax, 5
        int 10h
        call dump               ; 3: mode 05h
        mov ax, 0Dh
        int 10h
        call dump               ; 4: mode 0Dh
        call egapix
        mov ax, 0Dh
        int 10h
        mov ax, 0B00h
        mov bx, 0004h
        int 10h
        call dump               ; 5: 0Dh + background 4
        mov ax, 0B00h
        mov bx, 0101h
        int 10h
        call dump               ; 6: + palette 1
        mov ax, 4
        int 10h
        mov ax, 0B00h
        mov bx, 0005h
        int 10h
        call dump               ; 7: 04h + background 5
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        mov si, buf
        xor di, di
        mov bx, 8
.cp:    mov cx, 1024
        rep movsb
        add di, 256
        dec bx
        jnz .cp
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret

; dump the state at DS:DI, 1024 bytes, DI advances
dump:   push di
        mov dx, 3C4h
        xor bx, bx
.s:     mov al, bl
        out dx, al
        inc dx
        in al, dx
        dec dx
        mov [di+bx], al
        inc bx
        cmp bx, 8
        jb .s
        mov dx, 3D4h
        xor bx, bx
.c:     mov al, bl
        out dx, al
        inc dx
        in al, dx
        dec dx
        mov [di+bx+8], al
        inc bx
        cmp bx, 32
        jb .c
        mov dx, 3CEh
        xor bx, bx
.g:     mov al, bl
        out dx, al
        inc dx
        in al, dx
        dec dx
        mov [di+bx+40], al
        inc bx
        cmp bx, 16
        jb .g
        xor bx, bx
.a:     mov dx, 3DAh
        in al, dx
        mov dx, 3C0h
        mov al, bl
        or al, 20h
        out dx, al
        inc dx
        in al, dx
        mov [di+bx+56], al
        inc bx
        cmp bx, 32
        jb .a
        mov dx, 3DAh
        in al, dx
        mov dx, 3CCh
        in al, dx
        mov [di+88], al
        mov dx, 3C6h
        in al, dx
        mov [di+89], al
        mov ah, 0Fh
        int 10h
        mov [di+90], ax
        mov [di+92], bx
        push ds
        push 40h
        pop ds
        mov si, 40h
        lea bx, [di+96]
        mov cx, 96
.b:     lodsb
        mov [cs:bx], al
        inc bx
        loop .b
        pop ds
        mov dx, 3C7h
        xor al, al
        out dx, al
        mov dx, 3C9h
        lea bx, [di+192]
        mov cx, 768
.d:     in al, dx
        mov [bx], al
        inc bx
        loop .d
        pop di
        add di, 1024
        ret

; mode 04h pixels: results at [DI-1024+960]
cgapix: push di
        sub di, 64
        mov ax, 0C03h
        xor bx, bx
        xor cx, cx
        xor dx, dx
        int 10h
        mov ax, 0C01h
        inc cx
        int 10h
        mov ax, 0C83h
        int 10h
        push es
        push 0B800h
        pop es
        mov al, [es:0]
        mov [di], al
        mov ah, 0Dh
        int 10h
        mov [di+1], al
        mov ah, 0Dh
        xor cx, cx
        int 10h
        mov [di+2], al
        mov ax, 0C02h
        mov dx, 1
        int 10h
        mov al, [es:2000h]
        mov [di+3], al
        pop es
        pop di
        ret

; mode 0Dh pixels
egapix: push di
        sub di, 64
        mov ax, 0C05h
        xor bx, bx
        xor cx, cx
        xor dx, dx
        int 10h
        mov ax, 0C0Fh
        inc cx
        int 10h
        mov ax, 0C83h
        int 10h
        push es
        push 0A000h
        pop es
        mov dx, 3CEh
        xor bx, bx
.p:     mov al, 4
        mov ah, bl
        out dx, ax
        mov al, [es:0]
        mov [di+bx], al
        inc bx
        cmp bx, 4
        jb .p
        mov ah, 0Dh
        xor bx, bx
        mov cx, 1
        xor dx, dx
        int 10h
        mov [di+4], al
        mov dx, 3CEh
        xor bx, bx
.g:     mov al, bl
        out dx, al
        inc dx
        in al, dx
        dec dx
        mov [di+bx+8], al
        inc bx
        cmp bx, 9
        jb .g
        pop es
        pop di
        ret
buf:
