; --------------------------------------------------------------------------
; ASM_UP_MDIV8: BYTE-Division mit Rest
;
; Eingang : R16 Dividend, R18 Divisor
; Ausgang : R16 Quotient, R18 Rest
;           Divisor 0: Quotient 0xFF, Rest = Dividend
; Benutzt : R19 und SREG; R0..R15 bleiben unveraendert
; Dauer   : 44 Takte ohne Aufruf und Ruecksprung
;
; Schiebe-Subtrahier-Verfahren, ausgerollt. Nach jedem Versuch steht im
; Carry das invertierte Quotientenbit; es wird von unten in R16 geschoben
; und am Ende mit COM berichtigt.
; --------------------------------------------------------------------------
ASM_UP_MDIV8:
        CLR        R19                  ; Rest := 0
        LSL        R16                  ; oberstes Dividendenbit ins Carry
        ROL        R19                  ; Bit 7
        SUB        R19, R18
        BRCC       PC+2
        ADD        R19, R18             ; zu gross: zuruecknehmen (setzt Carry)
        ROL        R16
        ROL        R19                  ; Bit 6
        SUB        R19, R18
        BRCC       PC+2
        ADD        R19, R18             ; zu gross: zuruecknehmen (setzt Carry)
        ROL        R16
        ROL        R19                  ; Bit 5
        SUB        R19, R18
        BRCC       PC+2
        ADD        R19, R18             ; zu gross: zuruecknehmen (setzt Carry)
        ROL        R16
        ROL        R19                  ; Bit 4
        SUB        R19, R18
        BRCC       PC+2
        ADD        R19, R18             ; zu gross: zuruecknehmen (setzt Carry)
        ROL        R16
        ROL        R19                  ; Bit 3
        SUB        R19, R18
        BRCC       PC+2
        ADD        R19, R18             ; zu gross: zuruecknehmen (setzt Carry)
        ROL        R16
        ROL        R19                  ; Bit 2
        SUB        R19, R18
        BRCC       PC+2
        ADD        R19, R18             ; zu gross: zuruecknehmen (setzt Carry)
        ROL        R16
        ROL        R19                  ; Bit 1
        SUB        R19, R18
        BRCC       PC+2
        ADD        R19, R18             ; zu gross: zuruecknehmen (setzt Carry)
        ROL        R16
        ROL        R19                  ; Bit 0
        SUB        R19, R18
        BRCC       PC+2
        ADD        R19, R18             ; zu gross: zuruecknehmen (setzt Carry)
        ROL        R16
        COM        R16                  ; Quotient
        MOV        R18, R19             ; Rest
        RET
