; Sets mode 13h and writes 65535 characters a call, for ever, through one
; service: SERVICE 1 is INT 21h AH=40h (to standard output), 2 INT 21h
; AH=09h (a '$'-ended string), 3 INT 10h AH=13h. The text is line feeds
; and letters, so that every line scrolls the whole screen.
%ifndef SERVICE
%define SERVICE 1
%endif
org 100h
        mov ax, 13h
        int 10h
        mov ax, cs
        add ax, 1000h
        mov es, ax              ; the text, a segment of its own
        xor di, di
        mov cx, 8000h
        mov ax, 0A41h           ; 'A', line feed
        rep stosw
        mov byte [es:0FFFFh], '$'
        push es
        pop ds
again:
%if SERVICE == 1
        mov ah, 40h
        mov bx, 1
        mov cx, 0FFFFh
        xor dx, dx
        int 21h
%elif SERVICE == 2
        mov ah, 09h
        xor dx, dx
        int 21h
%else
        mov ax, 1301h
        mov bx, 000Fh
        mov cx, 0FFFFh
        xor dx, dx
        xor bp, bp
        int 10h
%endif
        jmp again
