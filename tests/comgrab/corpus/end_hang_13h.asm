; Never ends: after an INT 16h AH=10h key it hangs in mode 13h on jmp $; the picture is bit rows of the row number drawn with ES=A000h via a far pointer.
org 100h
        mov ax, 13h
        int 10h
        les di, [screen]
        xor bx, bx              ; row
.row:   mov cx, 320
.col:   mov ax, cx
        dec ax
        shr ax, 5               ; bit number 0..9
        xchg ax, cx
        mov dx, bx
        shr dx, cl
        xchg ax, cx
        and dl, 1
        mov al, 4
        jz .put
        mov al, 14
.put:   stosb
        loop .col
        inc bx
        cmp bx, 200
        jb .row
        mov ah, 10h
        int 16h
        jmp $
screen: dw 0, 0A000h
