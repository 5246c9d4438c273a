; --------------------------------------------------------------------------
; ASM_UP_DIV_CURR: CURRENCY-Division
;
; Eingang : R23..R16 Dividend a, R31..R24 Divisor b (vorzeichenbehaftete
;           Anzahlen von Zehntausendsteln, niederwertiges Byte zuerst)
; Ausgang : R23..R16 = a*10000/b, gegen 0 abgeschnitten; passt das genaue
;           Ergebnis nicht in 64 Bit, dessen untere 64 Bit.
;           b = 0: 0x7FFFFFFFFFFFFFFF fuer a > 0, 0x8000000000000000 fuer
;           a < 0, 0 fuer a = 0
; Benutzt : R16..R31 und SREG; R0..R15 bleiben unveraendert
; Stapel  : 22 Bytes ausser der Ruecksprungadresse
; Dauer   : je nach Laenge der Operanden etwa 190 bis 1620 Takte
;
; X = |a|*10000 (bis 77 Bit) steht in R25..R16 und wird byteweise von oben
; durch B = |b| (R15..R8) geteilt; jedes Quotientenbyte ersetzt sein
; Dividendenbyte (Zugriff ueber Y auf die Registeradressen 0..31). Die
; oberen Bytes von X, die zusammen kleiner als B sind, bilden ohne Rechnung
; den Anfangsrest. Der Rest steht ab R0 und ist zwei, vier oder acht Bytes
; breit, je nach Laenge von B; ein Uebertrag beim Schieben des Rests heisst
; Rest > B (bei acht Bytes kann er nicht auftreten, da B <= 2^63).
; --------------------------------------------------------------------------
ASM_UP_DIV_CURR:
        PUSH       R0                   ; R0..R15 sichern
        PUSH       R1
        PUSH       R2
        PUSH       R3
        PUSH       R4
        PUSH       R5
        PUSH       R6
        PUSH       R7
        PUSH       R8
        PUSH       R9
        PUSH       R10
        PUSH       R11
        PUSH       R12
        PUSH       R13
        PUSH       R14
        PUSH       R15
        MOV        R0, R24              ; Divisor 0?
        OR         R0, R25
        OR         R0, R26
        OR         R0, R27
        OR         R0, R28
        OR         R0, R29
        OR         R0, R30
        OR         R0, R31
        BRNE       ASM_UP_DIV_CURR_START
        CLT                             ; Division durch 0
        MOV        R0, R16
        OR         R0, R17
        OR         R0, R18
        OR         R0, R19
        OR         R0, R20
        OR         R0, R21
        OR         R0, R22
        OR         R0, R23
        BREQ       ASM_UP_DIV_CURR_ENDE ; 0/0 = 0
        SBRC       R23, 7
        RJMP       ASM_UP_DIV_CURR_MIN
        LDI        R16, 0xFF            ; a > 0: groesster Wert
        LDI        R17, 0xFF
        LDI        R18, 0xFF
        LDI        R19, 0xFF
        LDI        R20, 0xFF
        LDI        R21, 0xFF
        LDI        R22, 0xFF
        LDI        R23, 0x7F
        RJMP       ASM_UP_DIV_CURR_ENDE
ASM_UP_DIV_CURR_MIN:
        CLR        R16                  ; a < 0: kleinster Wert
        CLR        R17
        MOVW       R18, R16
        MOVW       R20, R16
        MOVW       R22, R16
        LDI        R23, 0x80
ASM_UP_DIV_CURR_ENDE:
        RJMP       ASM_UP_CURR_TOOL02_ENDE
 
ASM_UP_DIV_CURR_START:
        RCALL      ASM_UP_CURR_TOOL02_VORZEICHEN
        MOVW       R8, R24              ; B nach R15..R8
        MOVW       R10, R26
        MOVW       R12, R28
        MOVW       R14, R30
        MOVW       R2, R16              ; A nach R27,R26,R7..R2
        MOVW       R4, R18
        MOVW       R6, R20
        MOVW       R26, R22
; X = A*10000 nach R25..R16, spaltenweise. Die oberen Produktbytes
; (A*0x10 < 0x1000, A*0x27 < 0x2700) lassen die naechste Stelle nie
; ueberlaufen.
        LDI        R28, 0x10            ; 10000 = 0x2710
        LDI        R29, 0x27
        CLR        R30                  ; R31:R30 = 0
        CLR        R31
        MOVW       R18, R30
        MOVW       R20, R30
        MOVW       R22, R30
        MOVW       R24, R30
        MOV        R0, R6               ; A < 2^32: nur vier Bytes malnehmen
        OR         R0, R7
        OR         R0, R26
        OR         R0, R27
        BRNE       ASM_UP_DIV_CURR_X8
        MUL        R2, R28              ; Stelle 0
        MOVW       R16, R0
        MUL        R3, R28              ; Stelle 1
        ADD        R17, R0
        ADC        R18, R1
        MUL        R2, R29
        ADD        R17, R0
        ADC        R18, R1
        MUL        R4, R28              ; Stelle 2
        ADD        R18, R0
        ADC        R19, R1
        MUL        R3, R29
        ADD        R18, R0
        ADC        R19, R1
        MUL        R5, R28              ; Stelle 3
        ADD        R19, R0
        ADC        R20, R1
        MUL        R4, R29
        ADD        R19, R0
        ADC        R20, R1
        MUL        R5, R29              ; Stelle 4
        ADD        R20, R0
        ADC        R21, R1
        RJMP       ASM_UP_DIV_CURR_LB
ASM_UP_DIV_CURR_X8:
        MUL        R2, R28              ; Stelle 0
        MOVW       R16, R0
        MUL        R3, R28              ; Stelle 1
        ADD        R17, R0
        ADC        R18, R1
        MUL        R2, R29
        ADD        R17, R0
        ADC        R18, R1
        MUL        R4, R28              ; Stelle 2
        ADD        R18, R0
        ADC        R19, R1
        MUL        R3, R29
        ADD        R18, R0
        ADC        R19, R1
        MUL        R5, R28              ; Stelle 3
        ADD        R19, R0
        ADC        R20, R1
        MUL        R4, R29
        ADD        R19, R0
        ADC        R20, R1
        MUL        R6, R28              ; Stelle 4
        ADD        R20, R0
        ADC        R21, R1
        MUL        R5, R29
        ADD        R20, R0
        ADC        R21, R1
        MUL        R7, R28              ; Stelle 5
        ADD        R21, R0
        ADC        R22, R1
        MUL        R6, R29
        ADD        R21, R0
        ADC        R22, R1
        MUL        R26, R28             ; Stelle 6
        ADD        R22, R0
        ADC        R23, R1
        MUL        R7, R29
        ADD        R22, R0
        ADC        R23, R1
        MUL        R27, R28             ; Stelle 7
        ADD        R23, R0
        ADC        R24, R1
        MUL        R26, R29
        ADD        R23, R0
        ADC        R24, R1
        MUL        R27, R29             ; Stelle 8
        ADD        R24, R0
        ADC        R25, R1
; Laenge von B: R29 = 7 + Anzahl der Bytes
ASM_UP_DIV_CURR_LB:
        LDI        R29, 15
        TST        R15
        BRNE       ASM_UP_DIV_CURR_LX
        LDI        R29, 14
        TST        R14
        BRNE       ASM_UP_DIV_CURR_LX
        LDI        R29, 13
        TST        R13
        BRNE       ASM_UP_DIV_CURR_LX
        LDI        R29, 12
        TST        R12
        BRNE       ASM_UP_DIV_CURR_LX
        LDI        R29, 11
        TST        R11
        BRNE       ASM_UP_DIV_CURR_LX
        LDI        R29, 10
        TST        R10
        BRNE       ASM_UP_DIV_CURR_LX
        LDI        R29, 9
        TST        R9
        BRNE       ASM_UP_DIV_CURR_LX
        LDI        R29, 8
; Laenge von X: R30 = Adresse des obersten Bytes ungleich 0
ASM_UP_DIV_CURR_LX:
        LDI        R30, 25
        TST        R25
        BRNE       ASM_UP_DIV_CURR_AUFBAU
        LDI        R30, 24
        TST        R24
        BRNE       ASM_UP_DIV_CURR_AUFBAU
        LDI        R30, 23
        TST        R23
        BRNE       ASM_UP_DIV_CURR_AUFBAU
        LDI        R30, 22
        TST        R22
        BRNE       ASM_UP_DIV_CURR_AUFBAU
        LDI        R30, 21
        TST        R21
        BRNE       ASM_UP_DIV_CURR_AUFBAU
        LDI        R30, 20
        TST        R20
        BRNE       ASM_UP_DIV_CURR_AUFBAU
        LDI        R30, 19
        TST        R19
        BRNE       ASM_UP_DIV_CURR_AUFBAU
        LDI        R30, 18
        TST        R18
        BRNE       ASM_UP_DIV_CURR_AUFBAU
        LDI        R30, 17
        TST        R17
        BRNE       ASM_UP_DIV_CURR_AUFBAU
        LDI        R30, 16
        TST        R16
        BRNE       ASM_UP_DIV_CURR_AUFBAU
ASM_UP_DIV_CURR_NULL:
        CLR        R16                  ; Quotient 0
        CLR        R17
        MOVW       R18, R16
        MOVW       R20, R16
        MOVW       R22, R16
        RJMP       ASM_UP_CURR_TOOL02_ENDE
ASM_UP_DIV_CURR_AUFBAU:
        MOV        R28, R30             ; Y = Adresse hinter dem ersten zu teilenden Byte
        SUB        R28, R29
        SUBI       R28, -9
        CPI        R28, 17
        BRCS       ASM_UP_DIV_CURR_NULL ; X hat weniger Bytes als B
        MOV        R26, R29             ; X-Zeiger: Rest-Byte ueber dem obersten Anfangsbyte
        SUBI       R26, 8
        CLR        R27
        INC        R30
        CLR        R0                   ; Rest R7..R0 := 0
        CLR        R1
        MOVW       R2, R0
        MOVW       R4, R0
        MOVW       R6, R0
; die oberen Bytes von X (eines weniger als B hat) bilden den Anfangsrest
ASM_UP_DIV_CURR_KOPIE:
        CP         R30, R28
        BREQ       ASM_UP_DIV_CURR_WAHL
        LD         R0, -Z
        ST         Z, R27               ; Quotientenbyte 0
        ST         -X, R0               ; das letzte landet in R0 selbst
        RJMP       ASM_UP_DIV_CURR_KOPIE
ASM_UP_DIV_CURR_WAHL:
        CPI        R29, 10
        BRCS       ASM_UP_DIV_CURR_R2   ; B < 2^16
        CPI        R29, 12
        BRCC       PC+2
        RJMP       ASM_UP_DIV_CURR_R4   ; B < 2^32
        RJMP       ASM_UP_DIV_CURR_R8
 
; Rest mit 2 Bytes
ASM_UP_DIV_CURR_R2:
        CLR        R29                  ; YH = 0
ASM_UP_DIV_CURR_R2_BYTE:
        LD         R26, -Y              ; naechstes Dividendenbyte
        LSL        R26
        ROL        R0
        ROL        R1
        BRCS       PC+4
        CP         R0, R8
        CPC        R1, R9
        BRCS       PC+4
        SUB        R0, R8
        SBC        R1, R9
        CLC
        ROL        R26
        ROL        R0
        ROL        R1
        BRCS       PC+4
        CP         R0, R8
        CPC        R1, R9
        BRCS       PC+4
        SUB        R0, R8
        SBC        R1, R9
        CLC
        ROL        R26
        ROL        R0
        ROL        R1
        BRCS       PC+4
        CP         R0, R8
        CPC        R1, R9
        BRCS       PC+4
        SUB        R0, R8
        SBC        R1, R9
        CLC
        ROL        R26
        ROL        R0
        ROL        R1
        BRCS       PC+4
        CP         R0, R8
        CPC        R1, R9
        BRCS       PC+4
        SUB        R0, R8
        SBC        R1, R9
        CLC
        ROL        R26
        ROL        R0
        ROL        R1
        BRCS       PC+4
        CP         R0, R8
        CPC        R1, R9
        BRCS       PC+4
        SUB        R0, R8
        SBC        R1, R9
        CLC
        ROL        R26
        ROL        R0
        ROL        R1
        BRCS       PC+4
        CP         R0, R8
        CPC        R1, R9
        BRCS       PC+4
        SUB        R0, R8
        SBC        R1, R9
        CLC
        ROL        R26
        ROL        R0
        ROL        R1
        BRCS       PC+4
        CP         R0, R8
        CPC        R1, R9
        BRCS       PC+4
        SUB        R0, R8
        SBC        R1, R9
        CLC
        ROL        R26
        ROL        R0
        ROL        R1
        BRCS       PC+4
        CP         R0, R8
        CPC        R1, R9
        BRCS       PC+4
        SUB        R0, R8
        SBC        R1, R9
        CLC
        ROL        R26
        COM        R26
        ST         Y, R26               ; Quotientenbyte an seine Stelle
        CPI        R28, 16
        BREQ       PC+2
        RJMP       ASM_UP_DIV_CURR_R2_BYTE
        RJMP       ASM_UP_CURR_TOOL02_ENDE
 
; Rest mit 4 Bytes
ASM_UP_DIV_CURR_R4:
        CLR        R29                  ; YH = 0
ASM_UP_DIV_CURR_R4_BYTE:
        LD         R26, -Y              ; naechstes Dividendenbyte
        LSL        R26
        LDI        R27, 4
ASM_UP_DIV_CURR_R4_BIT:
        ROL        R0
        ROL        R1
        ROL        R2
        ROL        R3
        BRCS       PC+6
        CP         R0, R8
        CPC        R1, R9
        CPC        R2, R10
        CPC        R3, R11
        BRCS       PC+6
        SUB        R0, R8
        SBC        R1, R9
        SBC        R2, R10
        SBC        R3, R11
        CLC
        ROL        R26
        ROL        R0
        ROL        R1
        ROL        R2
        ROL        R3
        BRCS       PC+6
        CP         R0, R8
        CPC        R1, R9
        CPC        R2, R10
        CPC        R3, R11
        BRCS       PC+6
        SUB        R0, R8
        SBC        R1, R9
        SBC        R2, R10
        SBC        R3, R11
        CLC
        ROL        R26
        DEC        R27                  ; DEC laesst das Carry stehen
        BRNE       ASM_UP_DIV_CURR_R4_BIT
        COM        R26
        ST         Y, R26               ; Quotientenbyte an seine Stelle
        CPI        R28, 16
        BREQ       PC+2
        RJMP       ASM_UP_DIV_CURR_R4_BYTE
        RJMP       ASM_UP_CURR_TOOL02_ENDE
 
; Rest mit 8 Bytes
ASM_UP_DIV_CURR_R8:
        CLR        R29                  ; YH = 0
ASM_UP_DIV_CURR_R8_BYTE:
        LD         R26, -Y              ; naechstes Dividendenbyte
        LSL        R26
        LDI        R27, 4
ASM_UP_DIV_CURR_R8_BIT:
        ROL        R0
        ROL        R1
        ROL        R2
        ROL        R3
        ROL        R4
        ROL        R5
        ROL        R6
        ROL        R7
        CP         R0, R8
        CPC        R1, R9
        CPC        R2, R10
        CPC        R3, R11
        CPC        R4, R12
        CPC        R5, R13
        CPC        R6, R14
        CPC        R7, R15
        BRCS       PC+9
        SUB        R0, R8
        SBC        R1, R9
        SBC        R2, R10
        SBC        R3, R11
        SBC        R4, R12
        SBC        R5, R13
        SBC        R6, R14
        SBC        R7, R15
        ROL        R26
        ROL        R0
        ROL        R1
        ROL        R2
        ROL        R3
        ROL        R4
        ROL        R5
        ROL        R6
        ROL        R7
        CP         R0, R8
        CPC        R1, R9
        CPC        R2, R10
        CPC        R3, R11
        CPC        R4, R12
        CPC        R5, R13
        CPC        R6, R14
        CPC        R7, R15
        BRCS       PC+9
        SUB        R0, R8
        SBC        R1, R9
        SBC        R2, R10
        SBC        R3, R11
        SBC        R4, R12
        SBC        R5, R13
        SBC        R6, R14
        SBC        R7, R15
        ROL        R26
        DEC        R27                  ; DEC laesst das Carry stehen
        BRNE       ASM_UP_DIV_CURR_R8_BIT
        COM        R26
        ST         Y, R26               ; Quotientenbyte an seine Stelle
        CPI        R28, 16
        BREQ       PC+2
        RJMP       ASM_UP_DIV_CURR_R8_BYTE
        RJMP       ASM_UP_CURR_TOOL02_ENDE
