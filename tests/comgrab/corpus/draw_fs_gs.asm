; FS and GS overrides: the picture drawn into a back buffer at GS (the segment 64 KB past the program), then copied to FS=A000h with MOV [FS:DI], then a band moved with a FS: REP MOVSB source override.
org 100h
        mov ax, 13h
        int 10h
        mov ax, cs
        add ax, 1000h
        mov gs, ax
        push 0A000h
        pop fs
        xor di, di
        xor bp, bp              ; y
.row:   mov cx, 320
.col:   mov ax, cx
        mul bp
        shr ax, 6
        and al, 1Fh
        add al, 50h
        mov [gs:di], al
        inc di
        loop .col
        inc bp
        cmp bp, 200
        jb .row
        xor di, di
.cp:    mov al, [gs:di]
        mov [fs:di], al
        inc di
        cmp di, 64000
        jb .cp
        push 0A000h
        pop es
        mov si, 320*10
        mov di, 320*150
        mov cx, 320*40
        fs rep movsb
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
