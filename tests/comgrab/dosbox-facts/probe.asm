cpu 386
org 100h
start:
  mov [r_ax], ax
  mov [r_bx], bx
  mov [r_cx], cx
  mov [r_dx], dx
  mov [r_si], si
  mov [r_di], di
  mov [r_bp], bp
  mov [r_sp], sp
  mov [r_cs], cs
  mov [r_ds], ds
  mov [r_es], es
  mov [r_ss], ss
  pushf
  pop word [r_fl]
  mov [r_eax], eax
  mov [r_ebx], ebx
  mov [r_ecx], ecx
  mov [r_edx], edx
  mov [r_esi], esi
  mov [r_edi], edi
  mov [r_ebp], ebp
  mov [r_fs], fs
  mov [r_gs], gs
  mov ax, [0FFFEh]
  mov [r_stk], ax
  ; BIOS answers in text mode
  int 11h
  mov [r_int11], ax
  int 12h
  mov [r_int12], ax
  mov ah, 30h
  int 21h
  mov [r_dosver], ax
  mov [r_dosbx], bx
  mov ah, 0Fh
  int 10h
  mov [r_mode3], ax
  mov [r_mode3bx], bx
  ; font pointers
  mov di, fonts
  mov bh, 0
fl:
  push di
  push bx
  mov ax, 1130h
  int 10h
  pop bx
  pop di
  mov [di], bp
  mov [di+2], es
  mov [di+4], cx
  mov [di+6], dx
  add di, 8
  inc bh
  cmp bh, 8
  jb fl
  push cs
  pop es
  ; write files
  mov dx, n_regs
  mov si, regs
  mov cx, regs_end - regs
  push ds
  call wfile
  pop ds
  ; PSP + whole program segment
  mov dx, n_seg
  xor si, si
  mov cx, 0FFFFh
  call wfile
  ; IVT and BDA and DOS low memory 0:0..0:1000
  push ds
  xor ax, ax
  mov ds, ax
  mov dx, n_low - 0
  ; name must be in our segment: copy ds trick
  pop ds
  push ds
  mov dx, n_low
  mov ah, 3Ch
  xor cx, cx
  int 21h
  mov bx, ax
  push ds
  xor ax, ax
  mov ds, ax
  mov dx, 0
  mov cx, 1000h
  mov ah, 40h
  int 21h
  pop ds
  mov ah, 3Eh
  int 21h
  pop ds
  ; ROM F000 segment
  mov dx, n_rom
  mov ah, 3Ch
  xor cx, cx
  int 21h
  mov bx, ax
  push ds
  mov ax, 0F000h
  mov ds, ax
  xor dx, dx
  mov cx, 8000h
  mov ah, 40h
  int 21h
  mov dx, 8000h
  mov cx, 8000h
  mov ah, 40h
  int 21h
  pop ds
  mov ah, 3Eh
  int 21h
  ; video BIOS C000 segment
  mov dx, n_vbios
  mov ah, 3Ch
  xor cx, cx
  int 21h
  mov bx, ax
  push ds
  mov ax, 0C000h
  mov ds, ax
  xor dx, dx
  mov cx, 8000h
  mov ah, 40h
  int 21h
  mov dx, 8000h
  mov cx, 8000h
  mov ah, 40h
  int 21h
  pop ds
  mov ah, 3Eh
  int 21h
  ; the next 64 KB past the program segment
  mov dx, n_next
  mov ah, 3Ch
  xor cx, cx
  int 21h
  mov bx, ax
  push ds
  mov ax, cs
  add ax, 1000h
  mov ds, ax
  xor dx, dx
  mov cx, 8000h
  mov ah, 40h
  int 21h
  mov dx, 8000h
  mov cx, 8000h
  mov ah, 40h
  int 21h
  pop ds
  mov ah, 3Eh
  int 21h
  ; mode 13h state
  mov ax, 13h
  int 10h
  mov ah, 0Fh
  int 10h
  mov [m_mode], ax
  mov [m_modebx], bx
  mov dx, 3C7h
  xor al, al
  out dx, al
  mov dx, 3C9h
  mov di, m_dac
  mov cx, 768
  rep insb
  mov dx, 3C6h
  in al, dx
  mov [m_pel], al
  mov dx, 3CCh
  in al, dx
  mov [m_misc], al
  mov dx, 3C4h
  mov al, 4
  out dx, al
  inc dx
  in al, dx
  mov [m_seq4], al
  mov dx, 3D4h
  mov al, 14h
  out dx, al
  inc dx
  in al, dx
  mov [m_crt14], al
  mov dx, 3D4h
  mov al, 17h
  out dx, al
  inc dx
  in al, dx
  mov [m_crt17], al
  ; BDA after mode set
  push ds
  push ds
  pop es
  mov ax, 40h
  mov ds, ax
  xor si, si
  mov di, m_bda
  mov cx, 256
  rep movsb
  pop ds
  ; text in mode 13h: teletype and write char
  mov ax, 0E41h
  mov bx, 000Fh
  int 10h
  mov ax, 0E82h
  mov bx, 000Ch
  int 10h
  mov ah, 2
  xor bh, bh
  mov dx, 0305h
  int 10h
  mov ax, 09DBh
  mov bx, 0009h
  mov cx, 3
  int 10h
  mov ax, 0A41h
  mov bx, 000Ah
  mov cx, 2
  int 10h
  mov ax, 0C07h
  mov cx, 100
  mov dx, 50
  int 10h
  mov ax, 0D00h
  mov cx, 100
  mov dx, 50
  int 10h
  mov [m_pix], al
  mov ah, 3
  xor bh, bh
  int 10h
  mov [m_cur], dx
  mov [m_curcx], cx
  ; timer
  xor ax, ax
  int 1Ah
  mov [m_tick], dx
  mov [m_tickcx], cx
  mov dx, n_m13
  mov si, m13
  mov cx, m13_end - m13
  call wfile
  ; screen
  mov dx, n_scr
  mov ah, 3Ch
  xor cx, cx
  int 21h
  mov bx, ax
  push ds
  mov ax, 0A000h
  mov ds, ax
  xor dx, dx
  mov cx, 64000
  mov ah, 40h
  int 21h
  pop ds
  mov ah, 3Eh
  int 21h
  mov ax, 3
  int 10h
  ret

; dx = name, si = data, cx = length (in ds)
wfile:
  push cx
  mov ah, 3Ch
  xor cx, cx
  int 21h
  mov bx, ax
  pop cx
  mov dx, si
  mov ah, 40h
  int 21h
  mov ah, 3Eh
  int 21h
  ret

n_regs db "REGS.BIN",0
n_seg db "SEG.BIN",0
n_low db "LOW.BIN",0
n_rom db "ROMF.BIN",0
n_vbios db "ROMC.BIN",0
n_next db "NEXT.BIN",0
n_m13 db "M13.BIN",0
n_scr db "SCR.BIN",0
regs:
r_ax dw 0
r_bx dw 0
r_cx dw 0
r_dx dw 0
r_si dw 0
r_di dw 0
r_bp dw 0
r_sp dw 0
r_cs dw 0
r_ds dw 0
r_es dw 0
r_ss dw 0
r_fl dw 0
r_stk dw 0
r_int11 dw 0
r_int12 dw 0
r_dosver dw 0
r_dosbx dw 0
r_mode3 dw 0
r_mode3bx dw 0
r_eax dd 0
r_ebx dd 0
r_ecx dd 0
r_edx dd 0
r_esi dd 0
r_edi dd 0
r_ebp dd 0
r_fs dw 0
r_gs dw 0
fonts times 64 db 0
regs_end:
m13:
m_mode dw 0
m_modebx dw 0
m_pel db 0
m_misc db 0
m_seq4 db 0
m_crt14 db 0
m_crt17 db 0
m_pix db 0
m_cur dw 0
m_curcx dw 0
m_tick dw 0
m_tickcx dw 0
m_dac times 768 db 0
m_bda times 256 db 0
m13_end:
