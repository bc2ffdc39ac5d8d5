; Key poll INT 16h AH=12h (extended shift flags: Ctrl/Alt both sides) and AH=11h; horizontal bands, default palette.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   mov al, bl
        shr al, 1
        add al, 56
        mov cx, 320
        rep stosb
        inc bx
        cmp bx, 200
        jb .row
.wait:  mov ah, 12h
        int 16h
        test ax, 0F00h          ; left/right Ctrl or Alt held
        jnz .done
        mov ah, 11h
        int 16h
        jz .wait
        mov ah, 10h
        int 16h
.done:  mov ax, 3
        int 10h
        ret
