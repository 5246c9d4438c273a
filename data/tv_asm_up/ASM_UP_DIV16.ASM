; --------------------------------------------------------------------------
; ASM_UP_MDIV16: WORD-Division mit Rest
;
; Eingang : R17:R16 Dividend, R19:R18 Divisor
; Ausgang : R17:R16 Quotient, R19:R18 Rest
;           Divisor 0: Quotient 0xFFFF, Rest = Dividend
; Benutzt : R20..R22 und SREG; R0..R15 bleiben unveraendert
; Dauer   : hoechstens 166 Takte, bei Divisor >= 256 hoechstens 91 (ohne
;           Aufruf und Ruecksprung)
;
; Schiebe-Subtrahier-Verfahren mit invertierten Quotientenbits (siehe
; ASM_UP_MDIV8), je Schleifendurchlauf vier Schritte. Ist das obere
; Divisorbyte nicht 0, ist das obere Quotientenbyte 0: die ersten acht
; Schritte entfallen.
; --------------------------------------------------------------------------
ASM_UP_MDIV16:
        CLR        R20                  ; Rest R21:R20 := 0
        CLR        R21
        TST        R19
        BREQ       ASM_UP_MDIV16_VOLL
        MOV        R20, R17             ; Divisor >= 256: Rest := oberes Byte
        MOV        R17, R16
        LSL        R17
        LDI        R16, 0xFF            ; oberes Quotientenbyte 0 (invertiert)
        LDI        R22, 2               ; noch 8 Schritte
        RJMP       ASM_UP_MDIV16_SCHLEIFE
ASM_UP_MDIV16_VOLL:
        LSL        R16
        ROL        R17
        LDI        R22, 4               ; 16 Schritte
ASM_UP_MDIV16_SCHLEIFE:
        ROL        R20
        ROL        R21
        SUB        R20, R18
        SBC        R21, R19
        BRCC       PC+3
        ADD        R20, R18
        ADC        R21, R19
        ROL        R16
        ROL        R17
        ROL        R20
        ROL        R21
        SUB        R20, R18
        SBC        R21, R19
        BRCC       PC+3
        ADD        R20, R18
        ADC        R21, R19
        ROL        R16
        ROL        R17
        ROL        R20
        ROL        R21
        SUB        R20, R18
        SBC        R21, R19
        BRCC       PC+3
        ADD        R20, R18
        ADC        R21, R19
        ROL        R16
        ROL        R17
        ROL        R20
        ROL        R21
        SUB        R20, R18
        SBC        R21, R19
        BRCC       PC+3
        ADD        R20, R18
        ADC        R21, R19
        ROL        R16
        ROL        R17
        DEC        R22                  ; DEC laesst das Carry stehen
        BRNE       ASM_UP_MDIV16_SCHLEIFE
        COM        R16                  ; Quotient
        COM        R17
        MOVW       R18, R20             ; Rest
        RET
