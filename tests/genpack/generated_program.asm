; The program genpack generates, written from the instruction listings of the
; start-up code, palette decoder, token loop and bit routines, for nasm -f bin.
; The tests assemble it with
;   -DRECORDS=n -DPAINTSTART=p -DTOKENCOUNT=t -DDATAFILE="path of the data stream"
; and, for the programs without a palette or without pixels,
;   -DNOPALETTE and/or -DNOTOKENS
; and compare the result with genpack's entry.com byte for byte.
        cpu 186
        bits 16
        org 100h

; ---- start-up code
        mov al, 13h
        int 10h
        mov si, data
        cld
        mov dx, 3C8h
        mov al, 1
        out dx, al
        xor dl, dl

; ---- palette decoder
%ifndef NOPALETTE
        mov di, bss
        mov bp, RECORDS
nextpal:
        call testbit
        mov bx, 0102h
        jz short change
        call testbit
        mov bx, 0403h
        jz short change
        call testbit
        mov bx, 0001h
        jz short change
        call testbit
        mov bx, 0804h
        jz short change
        push di
        mov cl, 3
next6:
        mov al, 6
        call getbits
        stosb
        loop next6
        pop di
        jmp short storebits
change:
        push di
        mov cl, 3
nextchange:
        mov al, bl
        call getbits
        sub al, bh
        add [di], al
        inc di
        loop nextchange
        pop di
storebits:
        push dx
        mov dx, 3C9h
        mov al, [di]
        out dx, al
        mov al, [di+1]
        out dx, al
        mov al, [di+2]
        out dx, al
        pop dx
        dec bp
        jnz short nextpal
%endif

; ---- token loop
%ifndef NOTOKENS
        push word 0A000h
        pop es
        mov di, PAINTSTART
        mov bp, TOKENCOUNT
next:
        mov al, 2
        call getbits
        cmp al, 2
        jb short copy
        ja short morecodes
        call getbyte
        jmp short store
morecodes:
        mov al, 2
        call getbits
        cmp al, 2
        ja short bwcopy
        je short bwcopyshort
        dec ax
        je short copyadd
        mov al, 4
        call getbits
        add al, 2
        xchg ax, cx
        call getbyte
        rep
store:  stosb                   ; "store" is the stosb byte of rep stosb
        jmp short done
copyadd:
        mov al, 3
        call getbits
        sub al, 2
        jl short negadd
        inc ax
negadd:
        xchg ax, bx
        mov al, 3
        call getbits
        add ax, strict word 4
        jmp short doadd
bwcopyshort:
        mov al, 3
        call getbits
        add al, 4
        jmp short dobwcopy
bwcopy:
        call getbitlen
        add ax, strict word 12
dobwcopy:
        push ax
        call getbitlen
        mov bx, di
        sub bx, ax
        pop cx
nextbwcopy:
        mov al, [es:bx]
        dec bx
        stosb
        loop nextbwcopy
        jmp short done
copy:
        dec ax
        je short copylong
        mov al, 3
        call getbits
        add al, 3
        jmp short docopy
copylong:
        call getbitlen
        add ax, strict word 11
docopy:
        xor bx, bx
doadd:
        push bx
        push ax
        call getbitlen
        pop cx
        pop bx
        push dx
        mov dx, bx
        xchg ax, bx
        add bx, cx
        neg bx
nextcopy:
        mov al, [es:bx+di]
        add al, dl
        stosb
        loop nextcopy
        pop dx
done:
        dec bp
        je short exit
        jmp near next
%endif

; ---- exit sequence and bit routines
exit:
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        int 20h
getbyte:
        mov al, 8
getbits:
        push cx
        mov cl, al
        xor ch, ch
        xor ax, ax
        jcxz gotbits
nextbit:
        or dl, dl
        jne short notempty
        mov dh, [si]
        inc si
        not dl
notempty:
        shl dx, 1
        rcl ax, 1
        loop nextbit
gotbits:
        pop cx
        ret
testbit:
        mov al, 1
        call getbits
        or al, al
        ret
getbitlen:
        mov al, 4
        call getbits
        mov cl, al
        mov bx, 1
        shl bx, cl
        dec bx
        call getbits
        add ax, bx
        ret
readtreenodes:
        call readtreenode
readtreenode:
        call testbit
        stosb
        jne short split
        call getbyte
        stosb
        ret
split:
        mov al, bl
        stosb
        push di
        mov di, bx
        shl di, 2
        add di, strict word bss
        inc bx
        call readtreenodes
        pop di
        ret
getcolor:
        xor ax, ax
nextnode:
        xchg ax, bx
        shl bx, 1
        call testbit
        add bx, ax
        shl bx, 1
        add bx, strict word bss
        mov al, [bx+1]
        cmp byte [bx], 0
        jne short nextnode
        cmp al, 0D9h
        je short getbyte
        ret

data:
%ifdef DATAFILE
        incbin DATAFILE
%endif
bss:
