; --------------------------------------------------------------------------
; ASM_UP_VER_C_CURR: CURRENCY-Vergleich auf Gleichheit
;
; Eingang : R23..R16 erster Operand, R31..R24 zweiter Operand
; Ausgang : Zero gesetzt, wenn beide gleich sind
; Benutzt : SREG; alle Register bleiben unveraendert
; --------------------------------------------------------------------------
ASM_UP_VER_C_CURR:
        CP         R16, R24
        CPC        R17, R25
        CPC        R18, R26
        CPC        R19, R27
        CPC        R20, R28
        CPC        R21, R29
        CPC        R22, R30
        CPC        R23, R31
        RET
