; EGA mode 0Dh: planes filled through the map mask, rows 0-49 copied to 100-149 by write mode 1 (REP MOVSB through the latches), read mode 1 (compare 05h, don't care 0Bh) copied to rows 150-199, set/reset 0Ch under bit mask 81h, then AX=1002h sets all sixteen registers and the border.
        org 100h
        mov ax, 000Dh
        int 10h
        push 0A000h
        pop es
        mov dx, 3C4h
        xor di, di
        xor bx, bx              ; row
.rows:  mov cl, 0               ; plane
.planes:
        mov al, 02h
        mov ah, 1
        shl ah, cl
        out dx, ax              ; map mask: one plane
        push di
        mov si, 40
.bytes: imul ax, si, 37
        add ax, bx
        mov ah, cl
        shl ah, 6
        xor al, ah
        add al, bl
        stosb
        dec si
        jnz .bytes
        pop di
        inc cl
        cmp cl, 4
        jb .planes
        add di, 40
        inc bx
        cmp bx, 100
        jb .rows
        mov ax, 0F02h           ; all planes
        out dx, ax

        mov dx, 3CEh
        mov ax, 0105h           ; write mode 1
        out dx, ax
        push es
        pop ds
        xor si, si
        mov di, 100*40
        mov cx, 50*40
        rep movsb

        mov ax, 0805h           ; read mode 1, write mode 0
        out dx, ax
        mov ax, 0502h           ; colour compare 5
        out dx, ax
        mov ax, 0B07h           ; plane 2 ignored
        out dx, ax
        xor si, si
        mov di, 150*40
        mov cx, 50*40
        rep movsb               ; each byte: the pixels that match, all planes

        mov ax, 0005h
        out dx, ax
        mov ax, 0F07h
        out dx, ax
        mov ax, 0C00h           ; set/reset colour 0Ch
        out dx, ax
        mov ax, 0F01h           ; enabled on all planes
        out dx, ax
        mov ax, 8108h           ; bit mask: the byte's outer pixels
        out dx, ax
        mov di, 100*40
        mov cx, 50*40
.mask:  mov al, [di]            ; loads the latches
        mov [di], al
        inc di
        loop .mask
        mov ax, 0001h
        out dx, ax
        mov ax, 0FF08h
        out dx, ax

        push cs
        pop es
        mov ax, 1002h
        mov dx, regs
        int 10h
        xor ax, ax
        int 16h
        mov ax, 0003h
        int 10h
        ret
regs:   db 00h, 39h, 12h, 24h, 3Fh, 05h, 2Ah, 14h
        db 38h, 07h, 21h, 1Bh, 36h, 09h, 2Eh, 3Ch
        db 01h                  ; border
