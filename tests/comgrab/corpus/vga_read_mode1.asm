; Read mode 1 (colour compare, GC 5 = 48h, compare GC 2 = 05h, don't care GC 7 = 0Fh) in unchained mode: the top half drawn plane by plane, each compare byte read from it written to all planes of the bottom half.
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
        mov bx, 0               ; plane
.plane: mov dx, 3C4h
        mov cl, bl
        mov ah, 1
        shl ah, cl
        mov al, 2
        out dx, ax
        xor di, di
        mov si, 0
.top:   mov ax, si
        mov cl, bl
        inc cl
        shr ax, cl
        xor al, bl
        stosb
        inc si
        cmp si, 8000
        jb .top
        inc bx
        cmp bx, 4
        jb .plane
        mov ax, 0F02h
        out dx, ax
        mov dx, 3CEh
        mov ax, 4805h
        out dx, ax
        mov ax, 0502h
        out dx, ax
        mov ax, 0F07h
        out dx, ax
        xor si, si
        mov di, 8000
.bot:   mov al, [es:si]
        stosb
        inc si
        cmp si, 8000
        jb .bot
        mov ax, 4005h
        out dx, ax
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
