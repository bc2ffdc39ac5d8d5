; lzwpack's decoder stub, 302 bytes, for an 80186 or later: shows the LZW
; picture that follows it in entry.com. Assembled by the tests with
; `nasm -f bin` and compared byte for byte with lzwpack's stub constant.
; Where nasm would pick another encoding than the stub's, the encoding is
; forced with nasm syntax (`jmp near`).
        cpu     186
        bits    16
        org     100h

prefix_table    equ     43AEh           ; 4096 words: prefix of each code
suffix_table    equ     63AEh           ; 4096 bytes: last pixel of each code
pixel_stack     equ     73AEh           ; 4096 bytes, filled upward
previous_code   equ     83AEh           ; word
first_pixel     equ     83B0h           ; byte: first pixel of the string written last
current_byte    equ     83B1h           ; byte: the input byte being read

start:
        mov     al, 13h                 ; AH = 0 at entry: set mode 13h
        int     10h
        push    0A000h                  ; ES = frame buffer
        pop     es
        cld
        mov     cx, 300h                ; 768 palette bytes
        mov     dx, 3C8h                ; DAC write index = 0
        xor     al, al
        out     dx, al
        inc     dx                      ; 3C9h, the DAC data port
        mov     si, palette
        rep     outsb                   ; SI ends at the first length byte
        xor     di, di

main_loop:
        call    read_code
        cmp     ax, 101h                ; end code?
        jne     not_end
        jmp     near finish
not_end:
        cmp     ax, 100h                ; clear code?
        jne     string_code
        mov     word [next_code], 102h
        mov     byte [code_width], 9
        call    read_code               ; always a single pixel
        mov     [previous_code], ax
        mov     [first_pixel], al
        stosb
        jmp     near main_loop

string_code:
        push    ax                      ; the code as read
        push    si                      ; the input pointer
        mov     si, pixel_stack
        cmp     ax, [next_code]         ; the code not yet defined?
        jne     walk
        mov     ax, [previous_code]     ; it is the previous string plus its first pixel
        mov     bl, [first_pixel]
        mov     [si], bl
        inc     si
walk:
        cmp     ax, 102h                ; a single pixel reached?
        jb      reached
        mov     bx, ax
        mov     cl, [bx + suffix_table] ; push suffix[code]
        mov     [si], cl
        inc     si
        shl     bx, 1
        mov     ax, [bx + prefix_table] ; code = prefix[code]
        jmp     near walk
reached:
        mov     [first_pixel], al
        stosb
        cmp     si, pixel_stack         ; stack empty?
        je      written
pop_pixel:
        dec     si
        mov     al, [si]
        stosb
        cmp     si, pixel_stack
        jne     pop_pixel
written:
        pop     si
        mov     bx, [next_code]
        cmp     bx, 1000h               ; table full: add nothing
        jae     store_next
        mov     al, [first_pixel]
        mov     [bx + suffix_table], al
        mov     ax, [previous_code]
        shl     bx, 1
        mov     [bx + prefix_table], ax
        shr     bx, 1
        inc     bx
        mov     cl, [code_width]        ; next code above 2^width - 1?
        mov     dx, 1
        shl     dx, cl
        dec     dx
        cmp     bx, dx
        jbe     store_next
        inc     byte [code_width]
store_next:
        mov     [next_code], bx
        pop     ax
        mov     [previous_code], ax
        jmp     near main_loop

finish:
        xor     ax, ax                  ; wait for a key
        int     16h
        mov     ax, 3                   ; text mode 3
        int     10h
        ret                             ; to the termination word at offset 0

; Reads a code of [code_width] bits, lowest bit first, into AX.
read_code:
        cmp     byte [bits_left], 0
        jne     have_bits
        call    fetch_byte
        mov     [current_byte], al
        mov     byte [bits_left], 8
have_bits:
        xor     bh, bh
        mov     bl, [current_byte]
        mov     cl, 8
        sub     cl, [bits_left]
        shr     bx, cl                  ; the unread high bits
        mov     cl, [bits_left]         ; bits gathered
gather:
        cmp     [code_width], cl
        jbe     gathered
        call    fetch_byte
        mov     [current_byte], al
        shl     ax, cl
        or      bx, ax
        add     cl, 8
        jmp     near gather
gathered:
        sub     cl, [code_width]
        mov     [bits_left], cl
        mov     cl, [code_width]
        mov     dx, 1
        shl     dx, cl
        dec     dx
        and     bx, dx
        mov     ax, bx
        ret

; Returns the next stream byte in AX, stepping over sub-block length bytes.
fetch_byte:
        mov     al, [block_left]
        test    al, al
        jne     in_block
        lodsb                           ; the length of the next sub-block
in_block:
        dec     al
        mov     [block_left], al
        lodsb
        xor     ah, ah
        ret

next_code:      dw      0102h
code_width:     db      9
bits_left:      db      0
block_left:     db      0
palette:                                ; the palette follows in the file
