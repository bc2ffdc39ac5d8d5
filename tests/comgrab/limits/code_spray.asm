; Sprays code over memory and runs it from every address: SEGMENTS segments
; from 2000h on are filled with NOPs and a RETF at the end of every 256
; bytes, then every byte of them is called far once (458,752 starts for the
; seven segments of the default), each a new block of up to 256 NOPs for the
; CPU emulator to translate. Then the least picture: mode 13h, a key wait,
; text mode, the end.
%ifndef SEGMENTS
%define SEGMENTS 7
%endif
org 100h
        mov bp, 2000h
seg_loop:
        mov es, bp
        xor di, di
        mov cx, 8000h
        mov ax, 9090h           ; NOP NOP
        rep stosw
        mov di, 0FFh
retf_loop:
        mov byte [es:di], 0CBh  ; RETF
        add di, 100h
        jnc retf_loop
        mov [target+2], bp
        xor si, si
call_loop:
        mov [target], si
        call far [target]
        inc si
        jnz call_loop
        add bp, 1000h
        cmp bp, 2000h + SEGMENTS * 1000h
        jb seg_loop
        mov ax, 13h
        int 10h
        xor ax, ax
        int 16h
        mov ax, 3
        int 10h
        int 20h
target: dd 0
