; cmpack's decoder written out as an assembly listing, from the instructions
; alone; the tests assemble it with nasm (each patched field given with -D)
; and compare the bytes with the decoder's row table.
;
;   nasm -f bin -DSTART=0FD00h -DRATE=15 -DW0=1C00h -DJSHIFT=0 -DJTHIRD=-319 -DJFOURTH=1 -DNODE0=2 -DLAST=6 -DFLAG=0 -DPAIR=0 decoder.asm
        bits 16
        org 100h
%define SQUASH 0A000h
%define STRETCH 0C002h
%define WEIGHTS 0E100h
%define STRETCHED 0F000h
%define SEGMENTS 0F100h         ; each input's counter segment, between the stretched inputs
%define SEG1 SEGMENTS + 200h    ; input 1's
%define SEG4 SEGMENTS + 800h    ; input 4's
%define SEG5 SEGMENTS + 0A00h   ; input 5's
%define BIAS 0FA00h             ; in the video segment, past the picture
%ifndef START
%define START 0FD00h
%endif
%ifndef RATE
%define RATE 12
%endif
%ifndef W0
%define W0 1800h
%endif
%ifndef JSHIFT
%define JSHIFT 0
%endif
%ifndef JTHIRD
%define JTHIRD -319
%endif
%ifndef JFOURTH
%define JFOURTH 1
%endif
; twice the node a symbol starts at: 2 for 8 bits, 4 for 7, 8 for 6
%ifndef NODE0
%define NODE0 2
%endif
; 200h times the last input mixed: 0, 2, .. 10 for one to six inputs
%ifndef LAST
%define LAST 6
%endif
; 1 for a decoder that first asks whether the position repeats its left
; byte: its routine `flag` is appended, and called where the other decoder
; sets the first node; `flag` calls `pair` or `six` in its turn
%ifndef FLAG
%define FLAG 0
%endif
; 1 or 2 for a decoder whose hashed input is mixed as input HASHSLOT (the
; input there as input 3): its routine `swap` is appended (after `flag`),
; and called where the other decoder sets the first node (or by `flag`)
%ifndef HASHSLOT
%define HASHSLOT 3
%endif
%if HASHSLOT == 3
%define SWAP 0
%else
%define SWAP 1
%endif
; 1 for a decoder with input 4: its routine `pair` is appended (after
; `swap`), and called where the other decoder sets the first node
%ifndef PAIR
%define PAIR 0
%endif
; 1 for a decoder with input 5 as well: the routine `six` comes before `pair`,
; is called instead and runs on into it
%ifndef SIX
%define SIX 0
%endif
; the fourth byte's operand: [di+1] (the undecoded right) or [si-2] (above left)
%if JFOURTH == 1
%define JFOURTH_MODRM 55h
%define JFOURTH_DISP 1
%else
%define JFOURTH_MODRM 54h
%define JFOURTH_DISP (JFOURTH + 319) & 0FFh
%endif
start:
        mov al, 13h
        int 10h
        xor ebp, ebp
; squash table by Euler steps of p' = p(1-p), from the middle outwards
        mov ebx, 80000000h
        mov di, SQUASH + 4096
        mov si, di
        mov cx, 2049
sq:     mov eax, ebx
        shr eax, 16
        stosw
        neg ax
        mov [si], ax
        mul ebx
        shrd eax, edx, 24
        add ebx, eax
        dec si
        dec si
        loop sq
; stretch table (DI is STRETCH, SI two bytes below SQUASH): for each 16-step
; of probability the first squash entry reaching it
        mov cl, 8
        mov ax, -2049
st_next: inc si
        inc si
        inc ax
st:     cmp si, SQUASH + 2000h
        jae st_emit
        cmp [si], cx
        jb st_next
st_emit: stosw
        add cx, 16
        jnc st
; mixer weights (from DI = E002h, the end of the stretch table, on past them)
        mov ch, 7
        mov ax, W0
        rep stosw
; counters: eight 64 KB segments above the program, all 8000h; 8000h words
; from any even DI fill the whole segment, DI wrapping within it
        mov dx, cs
        mov bl, 8
fill:   add dh, 10h
        mov es, dx
        mov ch, 80h
        mov ax, cx
        rep stosw
        dec bl
        jnz fill
        push 0A000h
        pop es
; no first normalisation: the first decision sees R = 1 and V = 0, so gives 0
; (the top bit of a palette delta) and leaves R = 1 for its own normalisation
        mov di, START
        push di
; inputs 0, 1, 2: the left, above and above-right bytes, counters from CS+3000h
pix:    mov dx, cs
        add dh, 30h
        mov bh, SEGMENTS >> 8      ; BL is 0 throughout
        lea si, [di-1]
        call ctx
        lea si, [di-320]
        call ctx
        inc si
        call ctx
; input 3: left, above and two more bytes (JTHIRD, JFOURTH) shifted by JSHIFT,
; hashed, counters from CS+1000h; SI is the above-right byte's offset now
        sub dh, 80h
        mov [bx], dx
        mov cl, JSHIFT
        mov al, [es:di-1]
        mov ah, [es:si-1]
        shr al, cl
        shr ah, cl
hash1:  imul ax, ax, 9E35h
        mov dl, [es:byte si+JTHIRD+319]
        shr dl, cl
        xor al, dl
        imul ax, ax, 6F4Bh
        db 26h, 8Ah, JFOURTH_MODRM, JFOURTH_DISP ; mov dl, [es:di+1] or [es:si-2]
        shr dl, cl
        xor al, dl
        mul word [hash1+2]
        and dx, 1FFFh
        add [bx], dx
%if FLAG
        call flag
%elif SWAP
        call swap
%elif SIX
        call six
%elif PAIR
        call pair
%else
        mov si, NODE0
%endif
bit:    call decide
        adc si, 0
        shl si, 1
        cmp si, 200h
        jb bit
        xchg ax, si
        shr ax, 1
store:  stosb
        cmp di, 0FA00h
        jne pix
; palette: integrate the deltas of each channel and send them to the DAC
        mov dx, 3C8h
        xor ax, ax
        out dx, al
        inc dx
        pop si
        push es
        pop ds
pal:    mov al, [si-3]
        add al, [si]
        mov [si], al
        out dx, al
        inc si
        jnz pal
        int 16h
        mov ax, 3
        int 10h
        ret

; input BX's counter block for the byte at ES:SI, from segment DX; on to the next input
ctx:    movzx ax, byte [es:si]
        shl ax, 5
        add ax, dx
        mov [bx], ax
        add dh, 20h
        add bh, 2
        ret

; one binary decision of node SI/2: CF = the bit
decide: push di
        xor ecx, ecx
        mov bh, LAST
pr:     mov fs, [bx+SEGMENTS]
        mov di, [fs:si]
        shr di, 4
        add di, di
        movsx eax, word [di+STRETCH]
        mov [bx+STRETCHED], ax
        movsx edx, word [bx+si+WEIGHTS]
        imul eax, edx
        add ecx, eax
        sub bh, 2
        jns pr
        sar ecx, 14
        xchg ax, cx
; the node's bias, kept in video memory past the picture
        mov dx, [es:si+BIAS]
        sar dx, 5
        add ax, dx
        add ah, 8
        test ah, 0F0h
        jz inrange
        cwd
        not dx
        shr dx, 4
        xchg ax, dx
inrange: add ax, ax
        xchg ax, di
        mov ax, [di+SQUASH]
        mov di, ax
        mul word [range]
        mov ax, [value]
        sub ax, dx
        jc one
        mov [value], ax
        sub [range], dx
        jmp short done
one:    mov [range], dx
done:   sbb ch, ch
        xchg ax, di
        not ax
        cmc
        rcr ax, 1
        xchg ax, di
        mov bh, LAST
up:     mov ax, [bx+STRETCHED]
        imul di
        shrd ax, dx, RATE
        add [bx+si+WEIGHTS], ax
        mov fs, [bx+SEGMENTS]
; the counter moves by (target - p) / 2^(count + 1) rounded half up: the
; difference formed in 17 bits (the borrow), halved, shifted, and the last
; bit out added; its count goes up to 3
        mov ax, [fs:si]
        mov cl, al
        and cl, 3
        movsx dx, ch
        sub dx, ax
        rcr dx, 1
        sar dx, cl
        adc ax, dx
        and al, 0FCh
        cmp cl, 3
        adc cl, 0
        or al, cl
        mov [fs:si], ax
        sub bh, 2
        jns up
        sar di, 5
        add [es:si+BIAS], di
        pop di
; doubling R until its top bit comes out (that last doubling undone)
norm:   shl word [range], 1
        jc normed
        bt [stream], ebp
        rcl word [value], 1
        inc ebp
        jmp norm
normed: rcr word [range], 1
        add ch, ch
        ret
range:  dw 1
value:  dw 0
%if FLAG
; the first decision of every position, at node 0: is it the left byte
; again? (Without a routine to call, `flag`'s first row only sets SI,
; which it soon sets again.) Its inputs are the symbol's own blocks but for
; input 1, whose block is chosen by which of eight pairs of neighbours are
; equal: CS+5000h + 20h * pattern, the first pair in bit 7 (each equality
; goes from ZF through AH into DL)
; the hashed input's place and inputs 4 and 5 are chosen first, where the
; decoder has them
flag:
%if SWAP
        call swap
%elif SIX
        call six
%elif PAIR
        call pair
%else
        mov si, NODE0
%endif
        mov cl, [es:di-1]
        mov ch, [es:di-320]
        mov dh, [es:di-2]
        cmp cl, ch
        lahf
        shl ah, 2
        rcl dl, 1
        cmp cl, [es:di-319]
        lahf
        shl ah, 2
        rcl dl, 1
        cmp cl, [es:di-321]
        lahf
        shl ah, 2
        rcl dl, 1
        cmp cl, dh
        lahf
        shl ah, 2
        rcl dl, 1
        cmp ch, [es:di-319]
        lahf
        shl ah, 2
        rcl dl, 1
        cmp ch, [es:di-321]
        lahf
        shl ah, 2
        rcl dl, 1
        cmp dh, [es:di-321]
        lahf
        shl ah, 2
        rcl dl, 1
        cmp dh, [es:di-319]
        lahf
        shl ah, 2
        rcl dl, 1
        movzx ax, dl
        shl ax, 5
        mov dx, cs
        add dh, 50h
        add ax, dx
        xchg ax, [SEG1]
        push ax
        xor si, si
        call decide
        pop word [SEG1]
        jnc tree
; the left byte again: the symbol is done
        pop ax
        mov al, [es:di-1]
        jmp store
tree:   mov si, NODE0
        ret
%endif
%if SWAP
; the hashed input's segment into slot HASHSLOT, that slot's into slot 3
swap:   mov ax, [SEGMENTS + 600h]
        xchg ax, [SEGMENTS + 200h * HASHSLOT]
        mov [SEGMENTS + 600h], ax
%if PAIR == 0
        mov si, NODE0
        ret
%endif
%endif
%if SIX
; input 5, for pictures of at most 7 bits a symbol (the upper half of input
; 1's blocks, from CS+6000h): left and above as a word, above left shifted
; in, hashed; then on into `pair`
six:    mov ah, [es:di-1]
        mov al, [es:di-320]
        movzx dx, byte [es:di-321]
        shl dx, 4
        xor ax, dx
        mul word [hash1+2]
        and dx, 0FFFh
        mov ax, cs
        add ah, 60h
        add dx, ax
        mov [SEG5], dx
%endif
%if PAIR
; input 4, for the same pictures (their contexts leave the upper half of
; input 0's blocks unused, from CS+4000h): left and left-left
; hashed; two byte loads, as a word load at FFFFh would not wrap to 0000h on
; a 386. Then the first node, as the decoder without input 4 does in place.
pair:   mov al, [es:di-2]
        mov ah, [es:di-1]
        mul word [hash1+2]
        and dx, 0FFFh
        mov ax, cs
        add ah, 40h
        add dx, ax
        mov [SEG4], dx
        mov si, NODE0
        ret
%endif
stream:
