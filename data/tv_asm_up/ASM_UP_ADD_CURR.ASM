; --------------------------------------------------------------------------
; ASM_UP_ADD_CURR: CURRENCY-Addition
;
; Eingang : R23..R16 erster Operand, R31..R24 zweiter Operand
;           (vorzeichenbehaftete 64-Bit-Zahlen, niederwertiges Byte zuerst)
; Ausgang : R23..R16 = erster plus zweiter Operand, modulo 2^64
; Benutzt : SREG; alle anderen Register bleiben unveraendert
; --------------------------------------------------------------------------
ASM_UP_ADD_CURR:
        ADD        R16, R24
        ADC        R17, R25
        ADC        R18, R26
        ADC        R19, R27
        ADC        R20, R28
        ADC        R21, R29
        ADC        R22, R30
        ADC        R23, R31
        RET
