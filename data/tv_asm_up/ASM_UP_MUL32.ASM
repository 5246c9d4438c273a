; --------------------------------------------------------------------------
; ASM_UP_MUL32: DWORD-Multiplikation
;
; Eingang : R19..R16 erster Faktor, R23..R20 zweiter Faktor (niederwertiges
;           Byte zuerst)
; Ausgang : R19..R16 = untere 32 Bit des Produkts
; Benutzt : R20..R31 und SREG; R0..R15 bleiben unveraendert
; Dauer   : 41 Takte ohne Aufruf und Ruecksprung
;
; Zehn 8x8-Bit-Produkte, nach Stellen aufsummiert in R27..R24.
; --------------------------------------------------------------------------
ASM_UP_MUL32:
        MOVW       R30, R0              ; R1:R0 sichern
        CLR        R28                  ; Nullregister
        MUL        R16, R20             ; a0*b0 -> Stelle 0
        MOVW       R24, R0
        MUL        R18, R20             ; a2*b0 -> Stelle 2
        MOVW       R26, R0
        MUL        R17, R20             ; a1*b0 -> Stelle 1
        ADD        R25, R0
        ADC        R26, R1
        ADC        R27, R28
        MUL        R16, R21             ; a0*b1 -> Stelle 1
        ADD        R25, R0
        ADC        R26, R1
        ADC        R27, R28
        MUL        R17, R21             ; a1*b1 -> Stelle 2
        ADD        R26, R0
        ADC        R27, R1
        MUL        R16, R22             ; a0*b2 -> Stelle 2
        ADD        R26, R0
        ADC        R27, R1
        MUL        R19, R20             ; Stelle 3: nur die unteren Bytes
        ADD        R27, R0
        MUL        R18, R21
        ADD        R27, R0
        MUL        R17, R22
        ADD        R27, R0
        MUL        R16, R23
        ADD        R27, R0
        MOVW       R16, R24             ; Produkt
        MOVW       R18, R26
        MOVW       R0, R30              ; R1:R0 zurueck
        RET
