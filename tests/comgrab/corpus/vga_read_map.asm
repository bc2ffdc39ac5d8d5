; Read mode 0 with the read map select (GC 4) in unchained mode: the left half drawn plane by plane, then each plane read back and written mirrored into the right half.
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
        push 0A000h
        pop ds
        xor bp, bp              ; plane
.plane: mov dx, 3C4h
        mov cx, bp
        mov ah, 1
        shl ah, cl
        mov al, 2
        out dx, ax
        xor di, di
        xor bx, bx
.row:   mov cx, 40              ; left half: 40 bytes a plane row
.col:   mov ax, cx
        shl ax, 2
        sub ax, bp
        xor ax, bx
        and al, 3Fh
        add al, 40h
        stosb
        loop .col
        add di, 40
        inc bx
        cmp bx, 200
        jb .row
        inc bp
        cmp bp, 4
        jb .plane
        xor bp, bp              ; plane read, then written as plane 3 - p
.copy:  mov dx, 3CEh
        mov ax, bp
        mov ah, al
        mov al, 4
        out dx, ax
        mov dx, 3C4h
        mov cx, 3
        sub cx, bp
        mov ah, 1
        shl ah, cl
        mov al, 2
        out dx, ax
        xor bx, bx
.crow:  mov si, bx
        lea di, [bx+79]
        mov cx, 40
.cb:    lodsb
        mov [es:di], al
        dec di
        loop .cb
        add bx, 80
        cmp bx, 16000
        jb .crow
        inc bp
        cmp bp, 4
        jb .copy
        push cs
        pop ds
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
