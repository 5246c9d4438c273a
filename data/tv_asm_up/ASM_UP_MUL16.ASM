; --------------------------------------------------------------------------
; ASM_UP_MUL16: WORD-Multiplikation
;
; Eingang : R17:R16 erster Faktor, R19:R18 zweiter Faktor
; Ausgang : R17:R16 = untere 16 Bit des Produkts
; Benutzt : R18..R23 und SREG; R0..R15 bleiben unveraendert
; Dauer   : 12 Takte ohne Aufruf und Ruecksprung
; --------------------------------------------------------------------------
ASM_UP_MUL16:
        MOVW       R20, R0              ; R1:R0 sichern, MUL ueberschreibt sie
        MUL        R16, R18             ; a0*b0
        MOVW       R22, R0
        MUL        R17, R18             ; a1*b0, nur das untere Byte zaehlt
        ADD        R23, R0
        MUL        R16, R19             ; a0*b1, nur das untere Byte zaehlt
        ADD        R23, R0
        MOVW       R16, R22             ; Produkt
        MOVW       R0, R20              ; R1:R0 zurueck
        RET
