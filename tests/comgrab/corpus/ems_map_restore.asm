; EMS INT 67h: AH=4Bh before and after three allocations (2, 1, 3 pages), AH=4Dh's list, AH=47h on the third handle after mapping its pages, the other handles mapped over, AH=48h, the frame's bytes read back; AH=4Bh/4Dh again after one free; every AX, count and byte as bit rows.
        org 100h
        mov di, results
%macro keep 1
        mov ax, %1
        stosw
%endmacro
%macro ems 0
        int 67h
        stosw
%endmacro
        mov ah, 4Bh
        ems
        keep bx
        mov ah, 43h
        mov bx, 2
        ems
        mov [h1], dx
        mov ah, 43h
        mov bx, 1
        ems
        mov [h2], dx
        mov ah, 43h
        mov bx, 3
        ems
        mov [h3], dx
        mov ah, 4Bh
        ems
        keep bx
        push di
        mov di, list1
        mov ah, 4Dh
        int 67h
        pop di
        stosw
        keep bx
        mov ah, 41h
        ems
        mov [frame], bx

        xor bx, bx              ; third handle's pages 0-2 at physical 0-2
.map3:  mov ax, 4400h
        add al, bl
        mov dx, [h3]
        push bx
        ems
        pop bx
        inc bx
        cmp bx, 3
        jb .map3
        push es
        mov es, [frame]
        mov byte [es:0000h], 0A1h
        mov byte [es:4000h], 0B2h
        mov byte [es:8000h], 0C3h
        pop es
        mov ah, 47h
        mov dx, [h3]
        ems
        mov ah, 47h             ; a second save on the same handle
        mov dx, [h3]
        ems
        mov ax, 4400h           ; the others over it
        xor bx, bx
        mov dx, [h1]
        ems
        mov ax, 4401h
        xor bx, bx
        mov dx, [h2]
        ems
        mov ax, 4402h
        mov bx, 1
        mov dx, [h1]
        ems
        push es
        mov es, [frame]
        mov byte [es:0000h], 11h
        mov byte [es:4000h], 22h
        mov byte [es:8000h], 33h
        pop es
        mov ah, 48h
        mov dx, [h3]
        ems
        push ds
        mov ds, [frame]
        mov al, [0000h]
        mov ah, [4000h]
        stosw
        mov al, [8000h]
        mov ah, [0C000h]
        stosw
        pop ds
        mov ax, 4400h           ; the first handle's page 0 kept its byte
        xor bx, bx
        mov dx, [h1]
        ems
        push ds
        mov ds, [frame]
        mov al, [0000h]
        pop ds
        stosw

        mov ah, 45h
        mov dx, [h2]
        ems
        mov ah, 4Bh
        ems
        keep bx
        push di
        mov di, list2
        mov ah, 4Dh
        int 67h
        pop di
        stosw
        keep bx
        mov ah, 48h             ; nothing saved any more
        mov dx, [h3]
        ems
        mov ah, 45h
        mov dx, [h1]
        ems
        mov ah, 45h
        mov dx, [h3]
        ems
        mov [count], di

        mov ax, 0013h
        int 10h
        push 0A000h
        pop es
        xor bp, bp
        mov si, results
.show:  lodsw
        call row
        cmp si, [count]
        jb .show
        or bp, 1
        inc bp
        mov si, list1
        mov cx, 24
.lists: lodsw
        call row
        loop .lists
        xor ax, ax
        int 16h
        mov ax, 0003h
        int 10h
        ret

; Draws AX as a row of 16 cells (bit 15 first), 8x4 pixels each, 0Fh for a
; one and 01h for a zero; slot BP (two a line, five lines of pixels apart),
; then BP moves on. ES is the mode-13h screen.
row:
        pusha
        mov bx, bp
        shr bx, 1
        imul di, bx, 5*320
        test bp, 1
        jz .left
        add di, 160
.left:  mov cx, 16
.cell:  mov dl, 01h
        shl ax, 1
        jnc .zero
        mov dl, 0Fh
.zero:  push di
        push cx
        push ax
        mov al, dl
        mov bl, 4
.line:  mov cx, 8
        rep stosb
        add di, 320-8
        dec bl
        jnz .line
        pop ax
        pop cx
        pop di
        add di, 10
        loop .cell
        popa
        inc bp
        ret
h1:     dw 0
h2:     dw 0
h3:     dw 0
frame:  dw 0
count:  dw 0
list1:  times 12 dw 0
list2:  times 12 dw 0
results:
