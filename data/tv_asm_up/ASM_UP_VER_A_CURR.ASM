; --------------------------------------------------------------------------
; ASM_UP_VER_A_CURR: CURRENCY-Vergleich erster mit zweitem Operand
;
; Eingang : R23..R16 erster Operand, R31..R24 zweiter Operand
; Ausgang : Carry gesetzt, wenn der erste Operand kleiner ist (mit
;           Vorzeichen); Zero gesetzt bei Gleichheit
; Benutzt : R23, R31 (Vorzeichenbit gekippt) und SREG
;
; Mit gekipptem Vorzeichenbit ordnen sich die Zahlen ohne Vorzeichen wie
; vorher mit Vorzeichen; das Carry des Vergleichs ist dann das Ergebnis.
; --------------------------------------------------------------------------
ASM_UP_VER_A_CURR:
        SUBI       R23, 0x80
        SUBI       R31, 0x80
        CP         R16, R24
        CPC        R17, R25
        CPC        R18, R26
        CPC        R19, R27
        CPC        R20, R28
        CPC        R21, R29
        CPC        R22, R30
        CPC        R23, R31
        RET
