; Mouse cursor in mode 13h: INT 33h AX=0000h (reset), AX=0004h (position 100,60), AX=0001h (show): the driver draws its cursor into the picture; grey bands behind it.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
.px:    mov ax, di
        shr ax, 9
        and al, 0Fh
        add al, 16
        stosb
        cmp di, 64000
        jb .px
        xor ax, ax
        int 33h
        mov ax, 4
        mov cx, 200
        mov dx, 60
        int 33h
        mov ax, 1
        int 33h
        xor ah, ah
        int 16h
        mov ax, 2
        int 33h
        mov ax, 3
        int 10h
        ret
