; --------------------------------------------------------------------------
; ASM_UP_VER_B_CURR: CURRENCY-Vergleich zweiter mit erstem Operand
;
; Eingang : R23..R16 erster Operand, R31..R24 zweiter Operand
; Ausgang : Carry gesetzt, wenn der zweite Operand kleiner ist (mit
;           Vorzeichen); Zero gesetzt bei Gleichheit
; Benutzt : R23, R31 (Vorzeichenbit gekippt) und SREG
; --------------------------------------------------------------------------
ASM_UP_VER_B_CURR:
        SUBI       R23, 0x80
        SUBI       R31, 0x80
        CP         R24, R16
        CPC        R25, R17
        CPC        R26, R18
        CPC        R27, R19
        CPC        R28, R20
        CPC        R29, R21
        CPC        R30, R22
        CPC        R31, R23
        RET
