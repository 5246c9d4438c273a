; --------------------------------------------------------------------------
; ASM_UP_SUB_CURR: CURRENCY-Subtraktion
;
; Eingang : R23..R16 erster Operand, R31..R24 zweiter Operand
;           (vorzeichenbehaftete 64-Bit-Zahlen, niederwertiges Byte zuerst)
; Ausgang : R23..R16 = erster minus zweiter Operand, modulo 2^64
; Benutzt : SREG; alle anderen Register bleiben unveraendert
; --------------------------------------------------------------------------
ASM_UP_SUB_CURR:
        SUB        R16, R24
        SBC        R17, R25
        SBC        R18, R26
        SBC        R19, R27
        SBC        R20, R28
        SBC        R21, R29
        SBC        R22, R30
        SBC        R23, R31
        RET
