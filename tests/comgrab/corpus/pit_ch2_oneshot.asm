; Delay by the PIT's channel 2 in mode 0 (count 0FFFFh, gate by port 61h bit 0, speaker off): port 61h bit 5 (the channel's output) polled until high, eight times between drawing eighths of the screen; port 61h restored.
org 100h
        mov ax, 13h
        int 10h
        push 0A000h
        pop es
        in al, 61h
        mov [save], al
        xor di, di
        mov bl, 0
.part:  mov cx, 8000
        mov al, bl
        shl al, 3
        add al, 64
.fill:  stosb
        loop .fill
        in al, 61h
        and al, 0FCh
        out 61h, al
        mov al, 0B0h
        out 43h, al
        mov al, 0FFh
        out 42h, al
        out 42h, al
        in al, 61h
        or al, 1
        out 61h, al
.poll:  in al, 61h
        test al, 20h
        jz .poll
        inc bl
        cmp bl, 8
        jb .part
        mov al, [save]
        out 61h, al
        xor ah, ah
        int 16h
        mov ax, 3
        int 10h
        ret
save:   db 0
