; Unchained mode (chain-4 off, CRTC byte mode): planes drawn through the map mask, then write mode 1 copies through the latches, write mode 2 with a bit mask, write mode 3 with set/reset, rotation and XOR, write mode 0 with set/reset and AND, and read mode 1 (colour compare) shown as pixels.
org 100h
        mov ax, 13h
        int 10h
        mov dx, 3C4h
        mov ax, 0604h           ; chain-4 off
        out dx, ax
        mov dx, 3D4h
        mov ax, 0014h           ; doubleword off
        out dx, ax
        mov ax, 0E317h          ; byte mode
        out dx, ax
        push 0A000h
        pop es
        ; clear all planes
        mov dx, 3C4h
        mov ax, 0F02h
        out dx, ax
        xor di, di
        xor ax, ax
        mov cx, 8000h
        rep stosw
        ; top half: plane p of byte a = ((a mod 80)*4 + p) XOR (a / 80) + 16
        mov bl, 0               ; plane
.plane: mov cl, bl
        mov ah, 1
        shl ah, cl
        mov al, 2
        mov dx, 3C4h
        out dx, ax
        xor di, di
        xor si, si              ; row
.trow:  xor bp, bp              ; column byte
.tcol:  mov ax, bp
        shl ax, 2
        add al, bl
        xor ax, si
        add al, 16
        stosb
        inc bp
        cmp bp, 80
        jne .tcol
        inc si
        cmp si, 100
        jne .trow
        inc bl
        cmp bl, 4
        jne .plane
        mov dx, 3C4h
        mov ax, 0F02h
        out dx, ax
        mov dx, 3CEh
        ; write mode 1: copy rows 0-99 to rows 100-199, one byte (4 pixels) to the right
        mov ax, 4105h
        out dx, ax
        xor si, si
        mov cx, 8000
.copy:  mov al, [es:si]
        mov [es:si + 8001], al
        inc si
        loop .copy
        ; write mode 2, bit mask 3Ch: rows 20-59, bytes 10-29, colour = row AND 0Fh
        mov ax, 4205h
        out dx, ax
        mov ax, 3C08h
        out dx, ax
        mov bx, 20
.m2row: imul di, bx, 80
        add di, 10
        mov cx, 20
.m2col: mov al, [es:di]
        mov al, bl
        and al, 0Fh
        stosb
        loop .m2col
        inc bx
        cmp bx, 60
        jne .m2row
        ; write mode 3, set/reset 1010b, rotate 2 with XOR: rows 120-159, bytes 40-59, byte = offset
        mov dx, 3CEh
        mov ax, 4305h
        out dx, ax
        mov ax, 0FF08h
        out dx, ax
        mov ax, 0A00h
        out dx, ax
        mov ax, 1A03h
        out dx, ax
        mov bx, 120
.m3row: imul di, bx, 80
        add di, 40
        mov cx, 20
.m3col: mov al, [es:di]
        mov ax, di
        stosb
        loop .m3col
        inc bx
        cmp bx, 160
        jne .m3row
        ; write mode 0, set/reset 0100b enabled on planes 0 and 2, AND: rows 160-189, bytes 60-75, 5Ah
        mov dx, 3CEh
        mov ax, 4005h
        out dx, ax
        mov ax, 0003h
        out dx, ax
        mov ax, 0803h
        out dx, ax
        mov ax, 0400h
        out dx, ax
        mov ax, 0501h
        out dx, ax
        mov bx, 160
.m0row: imul di, bx, 80
        add di, 60
        mov cx, 16
.m0col: mov al, [es:di]
        mov al, 5Ah
        stosb
        loop .m0col
        inc bx
        cmp bx, 190
        jne .m0row
        ; read mode 1: compare colour 0101b, all planes count, over rows 0-9 bytes 0-79
        mov ax, 0003h
        out dx, ax
        mov ax, 0001h
        out dx, ax
        mov ax, 0000h
        out dx, ax
        mov ax, 4805h
        out dx, ax
        mov ax, 0502h
        out dx, ax
        mov ax, 0F07h
        out dx, ax
        xor si, si
        mov di, buffer
        mov cx, 800
.rm1:   mov al, [es:si]
        mov [di], al
        inc si
        inc di
        loop .rm1
        ; back to plain writes; the compare results as pixels on rows 190-199
        mov ax, 4005h
        out dx, ax
        mov si, buffer
        mov di, 190*80
        mov cx, 800
.show:  mov al, [si]
        mov [es:di], al
        inc si
        inc di
        loop .show
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
buffer:
