; HLT loop waiting for a flag set by an own INT 9 handler written straight into the IVT, which chains to the BIOS handler with PUSHF/CALL FAR; the key is then taken with INT 16h.
org 100h
        mov ax, 13h
        int 10h
        xor ax, ax
        mov es, ax
        cli
        mov eax, [es:9*4]
        mov [old9], eax
        mov word [es:9*4], kbd
        mov [es:9*4+2], cs
        sti
        push 0A000h
        pop es
        xor di, di
.px:    mov ax, di
        mov dx, 0
        mov cx, 320
        div cx                  ; ax = y, dx = x
        sub dx, 160
        sub ax, 100
        imul dx, ax             ; hyperbolas
        mov al, dh
        and al, 1Fh
        add al, 68h
        stosb
        cmp di, 64000
        jb .px
.wait:  hlt
        test byte [hit], 1
        jz .wait
        xor ax, ax
        mov es, ax
        cli
        mov eax, [old9]
        mov [es:9*4], eax
        sti
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        int 20h
kbd:    pushf
        call far [cs:old9]
        mov byte [cs:hit], 1
        iret
hit:    db 0
old9:   dd 0
