; Self-modifying code: the row loop patches the immediate of an ADD and the count of a MOV CX in the code below it before running it, so each row has its own step and length.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        xor bx, bx
.row:   mov al, bl
        and al, 7
        inc al
        mov [step+2], al        ; the imm8 of the ADD AL below
        mov ax, bx
        add ax, 120
        mov [len+1], ax         ; MOV CX, imm16
        imul di, bx, 320
        mov al, bl
len:    mov cx, 1
step:   nop
        add al, 0
        and al, 3Fh
        stosb
        loop step
        inc bx
        cmp bx, 200
        jb .row
        mov ah, 0
        int 16h
        mov ax, 3
        int 10h
        ret
