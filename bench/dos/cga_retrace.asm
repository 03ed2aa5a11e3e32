; The DOS side of the window benchmark's comparison with DOSBox: a CGA program that does what the
; game's screens do to the adapter. In 80 x 25 colour text it waits for each vertical retrace by
; polling the status port, then rewrites ROWS rows of the screen with the next character, so that
; every frame changes. A key ends it.
;
;   nasm -f bin -DROWS=25 -o CGAFULL.COM cga_retrace.asm

%ifndef ROWS
%define ROWS 25
%endif

        org 100h

status_port     equ 3DAh
vertical_sync   equ 08h

start:
        mov ax, 0003h           ; 80 x 25 colour text
        int 10h
        mov ax, 0B800h
        mov es, ax
        mov dx, status_port
        mov bl, 'A'
frame:
.retrace_ends:                  ; let a retrace in progress end first
        in al, dx
        test al, vertical_sync
        jnz .retrace_ends
.retrace_starts:
        in al, dx
        test al, vertical_sync
        jz .retrace_starts
        xor di, di
        mov al, bl
        mov ah, 1Eh             ; yellow on blue
        mov cx, ROWS * 80
        cld
        rep stosw
        inc bl
        mov ah, 01h             ; a key waiting?
        int 16h
        jz frame
        mov ah, 00h
        int 16h
        mov ax, 4C00h
        int 21h
