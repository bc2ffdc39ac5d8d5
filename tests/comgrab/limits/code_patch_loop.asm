; Patches the instruction after the patching one, for ever: the CPU emulator
; translates the block again at every patch, thousands of times slower than
; plain code runs.
org 100h
again:
        mov byte [imm+1], cl
imm:    mov al, 0
        inc cx
        jmp again
