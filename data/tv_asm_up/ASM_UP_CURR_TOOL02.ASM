; --------------------------------------------------------------------------
; ASM_UP_CURR_TOOL02: Vorzeichenbehandlung fuer CURRENCY-Multiplikation
; und -Division
;
; ASM_UP_CURR_TOOL02_VORZEICHEN (Aufruf mit RCALL):
;     R23..R16 := |R23..R16|, R31..R24 := |R31..R24|;
;     T-Flag := Vorzeichen des Ergebnisses (gesetzt: negativ).
; ASM_UP_CURR_TOOL02_ENDE (Sprungziel mit RJMP):
;     negiert R23..R16, wenn das T-Flag gesetzt ist, holt R15..R0 vom
;     Stapel (vom Aufrufer in der Reihenfolge R0..R15 gesichert) und kehrt
;     zu dessen Aufrufer zurueck.
; --------------------------------------------------------------------------
ASM_UP_CURR_TOOL02_VORZEICHEN:
        CLT
        SBRS       R23, 7
        RJMP       ASM_UP_CURR_TOOL02_VZ_B
        SET                             ; erster Operand negativ
        RCALL      ASM_UP_CURR_TOOL01_NEG_A
ASM_UP_CURR_TOOL02_VZ_B:
        SBRS       R31, 7
        RET
        BRTS       ASM_UP_CURR_TOOL02_VZ_T ; zweiter Operand negativ: T kippen
        SET
        RJMP       ASM_UP_CURR_TOOL01_NEG_B
ASM_UP_CURR_TOOL02_VZ_T:
        CLT
        RJMP       ASM_UP_CURR_TOOL01_NEG_B
 
ASM_UP_CURR_TOOL02_ENDE:
        BRTC       PC+2
        RCALL      ASM_UP_CURR_TOOL01_NEG_A
        POP        R15
        POP        R14
        POP        R13
        POP        R12
        POP        R11
        POP        R10
        POP        R9
        POP        R8
        POP        R7
        POP        R6
        POP        R5
        POP        R4
        POP        R3
        POP        R2
        POP        R1
        POP        R0
        RET
