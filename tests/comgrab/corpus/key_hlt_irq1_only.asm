; Key wait by HLT with only the keyboard's IRQ 1 unmasked (the timer's IRQ 0 masked at port 21h), INT 16h AH=01h after each wake; diagonal bands in a grey ramp.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C8h            ; entries 0-63: a grey ramp
        xor al, al
        out dx, al
        inc dx
.pal:   out dx, al
        out dx, al
        out dx, al
        inc al
        cmp al, 64
        jb .pal
        push 0A000h
        pop es
        xor di, di
        xor bx, bx
.row:   xor cx, cx
.col:   mov ax, cx
        add ax, bx
        shr ax, 2
        and al, 63
        stosb
        inc cx
        cmp cx, 320
        jb .col
        inc bx
        cmp bx, 200
        jb .row
        in al, 21h
        mov [mask], al
        or al, 1
        out 21h, al
        sti
.wait:  hlt
        mov ah, 1
        int 16h
        jz .wait
        mov al, [mask]
        out 21h, al
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
mask:   db 0
