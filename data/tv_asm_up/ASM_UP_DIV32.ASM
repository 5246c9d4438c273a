; --------------------------------------------------------------------------
; ASM_UP_MDIV32: DWORD-Division mit Rest
;
; Eingang : R19..R16 Dividend, R23..R20 Divisor (niederwertiges Byte zuerst)
; Ausgang : R19..R16 Quotient, R23..R20 Rest
;           Divisor 0: Quotient 0xFFFFFFFF, Rest = Dividend
; Benutzt : R24..R28 und SREG; R0..R15 bleiben unveraendert
; Dauer   : hoechstens 498 Takte (Divisor < 256), bei Divisor >= 2^24
;           hoechstens 170 (ohne Aufruf und Ruecksprung)
;
; Schiebe-Subtrahier-Verfahren mit invertierten Quotientenbits (siehe
; ASM_UP_MDIV8), je Schleifendurchlauf vier Schritte. Die fuehrenden
; Quotientenbytes, die wegen der Groesse des Divisors 0 sein muessen,
; werden uebersprungen; ein Divisor unter 65536 kommt mit einem Rest von
; drei Bytes aus.
; --------------------------------------------------------------------------
ASM_UP_MDIV32:
        CLR        R24                  ; Rest R27..R24 := 0
        CLR        R25
        MOVW       R26, R24
        TST        R23
        BRNE       ASM_UP_MDIV32_D24
        TST        R22
        BRNE       ASM_UP_MDIV32_D16
        TST        R21
        BRNE       ASM_UP_MDIV32_D8
        TST        R20
        BRNE       ASM_UP_MDIV32_D0
        MOVW       R20, R16             ; Division durch 0: Rest = Dividend
        MOVW       R22, R18
        LDI        R16, 0xFF            ; Quotient = 0xFFFFFFFF
        LDI        R17, 0xFF
        LDI        R18, 0xFF
        LDI        R19, 0xFF
        RET
ASM_UP_MDIV32_D24:
; Divisor >= 2^24: nur das unterste Quotientenbyte ist zu rechnen
        MOV        R24, R17             ; Rest := obere drei Dividendenbytes
        MOV        R25, R18
        MOV        R26, R19
        MOV        R19, R16
        LSL        R19
        LDI        R16, 0xFF            ; obere Quotientenbytes 0 (invertiert)
        LDI        R17, 0xFF
        LDI        R18, 0xFF
        LDI        R28, 2
        RJMP       ASM_UP_MDIV32_R4
ASM_UP_MDIV32_D16:
; 2^16 <= Divisor < 2^24: die oberen zwei Quotientenbytes sind 0
        MOVW       R24, R18             ; Rest := obere zwei Dividendenbytes
        MOVW       R18, R16
        LSL        R18
        ROL        R19
        LDI        R16, 0xFF
        LDI        R17, 0xFF
        LDI        R28, 4
        RJMP       ASM_UP_MDIV32_R4
ASM_UP_MDIV32_D0:
; Divisor < 256: alle 32 Schritte, Rest mit drei Bytes
        LSL        R16
        ROL        R17
        ROL        R18
        ROL        R19
        LDI        R28, 8
        RJMP       ASM_UP_MDIV32_R3
ASM_UP_MDIV32_D8:
; 256 <= Divisor < 65536: oberstes Quotientenbyte 0, Rest mit drei Bytes
        MOV        R24, R19             ; Rest := oberstes Dividendenbyte
        MOV        R19, R18
        MOV        R18, R17
        MOV        R17, R16
        LSL        R17
        ROL        R18
        ROL        R19
        LDI        R16, 0xFF
        LDI        R28, 6
ASM_UP_MDIV32_R3:
        ROL        R24
        ROL        R25
        ROL        R26
        SUB        R24, R20
        SBC        R25, R21
        SBC        R26, R22
        BRCC       PC+4
        ADD        R24, R20
        ADC        R25, R21
        ADC        R26, R22
        ROL        R16
        ROL        R17
        ROL        R18
        ROL        R19
        ROL        R24
        ROL        R25
        ROL        R26
        SUB        R24, R20
        SBC        R25, R21
        SBC        R26, R22
        BRCC       PC+4
        ADD        R24, R20
        ADC        R25, R21
        ADC        R26, R22
        ROL        R16
        ROL        R17
        ROL        R18
        ROL        R19
        ROL        R24
        ROL        R25
        ROL        R26
        SUB        R24, R20
        SBC        R25, R21
        SBC        R26, R22
        BRCC       PC+4
        ADD        R24, R20
        ADC        R25, R21
        ADC        R26, R22
        ROL        R16
        ROL        R17
        ROL        R18
        ROL        R19
        ROL        R24
        ROL        R25
        ROL        R26
        SUB        R24, R20
        SBC        R25, R21
        SBC        R26, R22
        BRCC       PC+4
        ADD        R24, R20
        ADC        R25, R21
        ADC        R26, R22
        ROL        R16
        ROL        R17
        ROL        R18
        ROL        R19
        DEC        R28                  ; DEC laesst das Carry stehen
        BRNE       ASM_UP_MDIV32_R3
        RJMP       ASM_UP_MDIV32_FERTIG
ASM_UP_MDIV32_R4:
        ROL        R24
        ROL        R25
        ROL        R26
        ROL        R27
        SUB        R24, R20
        SBC        R25, R21
        SBC        R26, R22
        SBC        R27, R23
        BRCC       PC+5
        ADD        R24, R20
        ADC        R25, R21
        ADC        R26, R22
        ADC        R27, R23
        ROL        R16
        ROL        R17
        ROL        R18
        ROL        R19
        ROL        R24
        ROL        R25
        ROL        R26
        ROL        R27
        SUB        R24, R20
        SBC        R25, R21
        SBC        R26, R22
        SBC        R27, R23
        BRCC       PC+5
        ADD        R24, R20
        ADC        R25, R21
        ADC        R26, R22
        ADC        R27, R23
        ROL        R16
        ROL        R17
        ROL        R18
        ROL        R19
        ROL        R24
        ROL        R25
        ROL        R26
        ROL        R27
        SUB        R24, R20
        SBC        R25, R21
        SBC        R26, R22
        SBC        R27, R23
        BRCC       PC+5
        ADD        R24, R20
        ADC        R25, R21
        ADC        R26, R22
        ADC        R27, R23
        ROL        R16
        ROL        R17
        ROL        R18
        ROL        R19
        ROL        R24
        ROL        R25
        ROL        R26
        ROL        R27
        SUB        R24, R20
        SBC        R25, R21
        SBC        R26, R22
        SBC        R27, R23
        BRCC       PC+5
        ADD        R24, R20
        ADC        R25, R21
        ADC        R26, R22
        ADC        R27, R23
        ROL        R16
        ROL        R17
        ROL        R18
        ROL        R19
        DEC        R28
        BREQ       ASM_UP_MDIV32_FERTIG
        RJMP       ASM_UP_MDIV32_R4
ASM_UP_MDIV32_FERTIG:
        COM        R16                  ; Quotient
        COM        R17
        COM        R18
        COM        R19
        MOVW       R20, R24             ; Rest
        MOVW       R22, R26
        RET
