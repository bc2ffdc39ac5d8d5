; Draws 60 bands, each after a vertical retrace start on 3DAh (bit 3 low, then high), and sets each band's DAC entry in the retrace; INT 16h AH=11h polls for the key.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor di, di
        mov bl, 0               ; band = colour index
.band:  mov dx, 3DAh
.out:   in al, dx
        test al, 8
        jnz .out
.in:    in al, dx
        test al, 8
        jz .in
        mov dx, 3C8h
        mov al, bl
        add al, 40h
        out dx, al
        inc dx
        mov al, bl
        out dx, al              ; red = band
        shr al, 1
        out dx, al
        mov al, 63
        sub al, bl
        out dx, al
        mov al, bl
        add al, 40h
        mov cx, 1060            ; 60 bands of 1060 bytes, the last 400 bytes left black
        rep stosb
        inc bl
        cmp bl, 60
        jb .band
.wait:  mov ah, 11h
        int 16h
        jz .wait
        mov ah, 10h
        int 16h
        mov ax, 3
        int 10h
        ret
