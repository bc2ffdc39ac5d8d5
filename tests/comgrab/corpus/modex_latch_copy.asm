; Unchained 256-colour mode: a 16x16 tile drawn off screen (offset 16000 of each plane), then copied over the screen with write mode 1 (GC 5 = 41h) by MOVSB inside A000h, four pixels per byte through the latches.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C4h
        mov ax, 0604h
        out dx, ax
        mov dx, 3D4h
        mov ax, 0014h
        out dx, ax
        mov ax, 0E317h
        out dx, ax
        push 0A000h
        pop es
        mov dx, 3C4h
        mov al, 2
        out dx, al
        inc dx
        mov bl, 0               ; plane
.plane: mov cl, bl
        mov al, 1
        shl al, cl
        out dx, al
        mov di, 16000
        xor si, si              ; tile row
.trow:  mov cx, 0
.tcol:  mov al, cl              ; tile byte column 0-3: x = 4*cl + plane
        shl al, 2
        add al, bl
        mov ah, al
        xor ah, byte [cs:si+tilexor]
        mov al, ah
        and al, 0Fh
        add al, 20h
        test byte [cs:si+tilexor], 1
        jz .keep
        add al, 30h
.keep:  stosb
        inc cx
        cmp cx, 4
        jb .tcol
        inc si
        cmp si, 16
        jb .trow
        inc bl
        cmp bl, 4
        jb .plane
        mov al, 0Fh
        out dx, al              ; all planes
        mov dx, 3CEh
        mov ax, 4105h           ; write mode 1
        out dx, ax
        push es
        pop ds
        xor di, di
        xor bp, bp              ; screen row
.srow:  mov bx, bp
        and bx, 15
        shl bx, 2
        add bx, 16000           ; tile row source
        mov dx, 20
.stile: mov si, bx
        movsb
        movsb
        movsb
        movsb
        dec dx
        jnz .stile
        inc bp
        cmp bp, 200
        jb .srow
        push cs
        pop ds
        mov dx, 3CEh
        mov ax, 4005h
        out dx, ax
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        ret
tilexor: db 0, 3, 6, 9, 12, 15, 2, 5, 8, 11, 14, 1, 4, 7, 10, 13
