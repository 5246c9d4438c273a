; --------------------------------------------------------------------------
; ASM_UP_MUL_CURR: CURRENCY-Multiplikation
;
; Eingang : R23..R16 erster Faktor, R31..R24 zweiter Faktor (vorzeichen-
;           behaftete Anzahlen von Zehntausendsteln, niederwertiges Byte zuerst)
; Ausgang : R23..R16 = a*b/10000, gegen 0 abgeschnitten; passt das genaue
;           Ergebnis nicht in 64 Bit, dessen untere 64 Bit
; Benutzt : R16..R31 und SREG; R0..R15 bleiben unveraendert
; Stapel  : 22 Bytes ausser der Ruecksprungadresse
; Dauer   : je nach Laenge der Operanden etwa 240 bis 790 Takte
;
; Mit A = |a|, B = |b| (B der kleinere Betrag) und B = bq*10000 + br,
; br < 10000, gilt
;     A*B/10000 = A*bq + A*br/10000,
; wobei A*bq nur modulo 2^64 gebraucht wird und A*br/10000 < 2^63 ist.
; Beide Divisionen durch 10000 erledigt ASM_UP_MUL_CURR_D10000.
; --------------------------------------------------------------------------
ASM_UP_MUL_CURR:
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
        RCALL      ASM_UP_CURR_TOOL02_VORZEICHEN
; der kleinere Betrag wird zerlegt (B), der groessere ist A
        CP         R16, R24
        CPC        R17, R25
        CPC        R18, R26
        CPC        R19, R27
        CPC        R20, R28
        CPC        R21, R29
        CPC        R22, R30
        CPC        R23, R31
        MOVW       R2, R16              ; A nach R9..R2
        MOVW       R4, R18
        MOVW       R6, R20
        MOVW       R8, R22
        BRCC       ASM_UP_MUL_CURR_ZERLEGEN
        MOVW       R2, R24              ; |a| < |b|: tauschen
        MOVW       R4, R26
        MOVW       R6, R28
        MOVW       R8, R30
        MOVW       R24, R16
        MOVW       R26, R18
        MOVW       R28, R20
        MOVW       R30, R22
ASM_UP_MUL_CURR_ZERLEGEN:
; B = bq*10000 + br: bq nach R14,R31..R26, br nach R25:R24
        CLR        R14
        CLR        R15
        RCALL      ASM_UP_MUL_CURR_D10000
        MOVW       R12, R24             ; br nach R13:R12
; T = A*bq modulo 2^64 nach R23..R16, spaltenweise
        CLR        R10                  ; R11:R10 = 0
        CLR        R11
        MOVW       R18, R10
        MOVW       R20, R10
        MOVW       R22, R10
        MUL        R2, R26              ; Spalte 0
        MOVW       R16, R0
        MOV        R24, R28             ; bq < 65536?
        OR         R24, R29
        OR         R24, R30
        OR         R24, R31
        OR         R24, R14
        BRNE       PC+2
        RJMP       ASM_UP_MUL_CURR_KURZ
        MUL        R3, R26              ; Spalte 1
        ADD        R17, R0
        ADC        R18, R1
        MUL        R2, R27
        ADD        R17, R0
        ADC        R18, R1
        ADC        R19, R10
        MUL        R4, R26              ; Spalte 2
        ADD        R18, R0
        ADC        R19, R1
        MUL        R3, R27
        ADD        R18, R0
        ADC        R19, R1
        ADC        R20, R10
        MUL        R2, R28
        ADD        R18, R0
        ADC        R19, R1
        ADC        R20, R10
        MUL        R5, R26              ; Spalte 3
        ADD        R19, R0
        ADC        R20, R1
        ADC        R21, R10
        MUL        R4, R27
        ADD        R19, R0
        ADC        R20, R1
        ADC        R21, R10
        MUL        R3, R28
        ADD        R19, R0
        ADC        R20, R1
        ADC        R21, R10
        MUL        R2, R29
        ADD        R19, R0
        ADC        R20, R1
        ADC        R21, R10
        MUL        R6, R26              ; Spalte 4
        ADD        R20, R0
        ADC        R21, R1
        ADC        R22, R10
        MUL        R5, R27
        ADD        R20, R0
        ADC        R21, R1
        ADC        R22, R10
        MUL        R4, R28
        ADD        R20, R0
        ADC        R21, R1
        ADC        R22, R10
        MUL        R3, R29
        ADD        R20, R0
        ADC        R21, R1
        ADC        R22, R10
        MUL        R2, R30
        ADD        R20, R0
        ADC        R21, R1
        ADC        R22, R10
        MUL        R7, R26              ; Spalte 5
        ADD        R21, R0
        ADC        R22, R1
        ADC        R23, R10
        MUL        R6, R27
        ADD        R21, R0
        ADC        R22, R1
        ADC        R23, R10
        MUL        R5, R28
        ADD        R21, R0
        ADC        R22, R1
        ADC        R23, R10
        MUL        R4, R29
        ADD        R21, R0
        ADC        R22, R1
        ADC        R23, R10
        MUL        R3, R30
        ADD        R21, R0
        ADC        R22, R1
        ADC        R23, R10
        MUL        R2, R31
        ADD        R21, R0
        ADC        R22, R1
        ADC        R23, R10
        MUL        R8, R26              ; Spalte 6
        ADD        R22, R0
        ADC        R23, R1
        MUL        R7, R27
        ADD        R22, R0
        ADC        R23, R1
        MUL        R6, R28
        ADD        R22, R0
        ADC        R23, R1
        MUL        R5, R29
        ADD        R22, R0
        ADC        R23, R1
        MUL        R4, R30
        ADD        R22, R0
        ADC        R23, R1
        MUL        R3, R31
        ADD        R22, R0
        ADC        R23, R1
        MUL        R2, R14
        ADD        R22, R0
        ADC        R23, R1
        MUL        R9, R26              ; Spalte 7
        ADD        R23, R0
        MUL        R8, R27
        ADD        R23, R0
        MUL        R7, R28
        ADD        R23, R0
        MUL        R6, R29
        ADD        R23, R0
        MUL        R5, R30
        ADD        R23, R0
        MUL        R4, R31
        ADD        R23, R0
        MUL        R3, R14
        ADD        R23, R0
        RJMP       ASM_UP_MUL_CURR_T_FERTIG
ASM_UP_MUL_CURR_KURZ:
; bq hat nur zwei Bytes. Vor Spalte k ist (T[k+1]:T[k]) < bq0 + bq1 <= 510,
; nach a[k]*bq0 also noch < 2^16: erst das zweite Produkt kann nach
; T[k+2] uebertragen.
        MUL        R3, R26              ; Spalte 1
        ADD        R17, R0
        ADC        R18, R1
        MUL        R2, R27
        ADD        R17, R0
        ADC        R18, R1
        ADC        R19, R10
        MUL        R4, R26              ; Spalte 2
        ADD        R18, R0
        ADC        R19, R1
        MUL        R3, R27
        ADD        R18, R0
        ADC        R19, R1
        ADC        R20, R10
        MUL        R5, R26              ; Spalte 3
        ADD        R19, R0
        ADC        R20, R1
        MUL        R4, R27
        ADD        R19, R0
        ADC        R20, R1
        ADC        R21, R10
        MUL        R6, R26              ; Spalte 4
        ADD        R20, R0
        ADC        R21, R1
        MUL        R5, R27
        ADD        R20, R0
        ADC        R21, R1
        ADC        R22, R10
        MUL        R7, R26              ; Spalte 5
        ADD        R21, R0
        ADC        R22, R1
        MUL        R6, R27
        ADD        R21, R0
        ADC        R22, R1
        ADC        R23, R10
        MUL        R8, R26              ; Spalte 6
        ADD        R22, R0
        ADC        R23, R1
        MUL        R7, R27
        ADD        R22, R0
        ADC        R23, R1
        MUL        R9, R26              ; Spalte 7
        ADD        R23, R0
        MUL        R8, R27
        ADD        R23, R0
ASM_UP_MUL_CURR_T_FERTIG:
        MOV        R24, R12             ; br = 0: Ergebnis ist T
        OR         R24, R13
        BRNE       PC+2
        RJMP       ASM_UP_CURR_TOOL02_ENDE
; X2 = A*br (hoechstens 77 Bit) in die Kette R15,R14,R31..R24. Wie bei T
; laeuft nur das zweite Produkt einer Stelle weiter als zwei Bytes; nach C9
; traegt erst Stelle 8 (A <= 2^63).
        MOVW       R26, R10             ; C9..C2 := 0, C1:C0 setzt Stelle 0
        MOVW       R28, R10
        MOVW       R30, R10
        MOVW       R14, R10
        MUL        R2, R12              ; Stelle 0
        MOVW       R24, R0
        MUL        R3, R12              ; Stelle 1
        ADD        R25, R0
        ADC        R26, R1
        MUL        R2, R13
        ADD        R25, R0
        ADC        R26, R1
        ADC        R27, R10
        MUL        R4, R12              ; Stelle 2
        ADD        R26, R0
        ADC        R27, R1
        MUL        R3, R13
        ADD        R26, R0
        ADC        R27, R1
        ADC        R28, R10
        MUL        R5, R12              ; Stelle 3
        ADD        R27, R0
        ADC        R28, R1
        MUL        R4, R13
        ADD        R27, R0
        ADC        R28, R1
        ADC        R29, R10
        MUL        R6, R12              ; Stelle 4
        ADD        R28, R0
        ADC        R29, R1
        MUL        R5, R13
        ADD        R28, R0
        ADC        R29, R1
        ADC        R30, R10
        MUL        R7, R12              ; Stelle 5
        ADD        R29, R0
        ADC        R30, R1
        MUL        R6, R13
        ADD        R29, R0
        ADC        R30, R1
        ADC        R31, R10
        MUL        R8, R12              ; Stelle 6
        ADD        R30, R0
        ADC        R31, R1
        MUL        R7, R13
        ADD        R30, R0
        ADC        R31, R1
        ADC        R14, R10
        MUL        R9, R12              ; Stelle 7
        ADD        R31, R0
        ADC        R14, R1
        MUL        R8, R13
        ADD        R31, R0
        ADC        R14, R1
        MUL        R9, R13              ; Stelle 8
        ADD        R14, R0
        ADC        R15, R1
        MOVW       R2, R16              ; T nach R9..R2
        MOVW       R4, R18
        MOVW       R6, R20
        MOVW       R8, R22
        RCALL      ASM_UP_MUL_CURR_D10000 ; X2/10000 nach R15,R14,R31..R26
        MOVW       R16, R26             ; Ergebnis = T + X2/10000
        MOVW       R18, R28
        MOVW       R20, R30
        MOV        R22, R14
        MOV        R23, R15
        ADD        R16, R2
        ADC        R17, R3
        ADC        R18, R4
        ADC        R19, R5
        ADC        R20, R6
        ADC        R21, R7
        ADC        R22, R8
        ADC        R23, R9
        RJMP       ASM_UP_CURR_TOOL02_ENDE
 
; --------------------------------------------------------------------------
; ASM_UP_MUL_CURR_D10000: teilt die Kette C9..C0 = R15,R14,R31..R24 durch
; 10000. Voraussetzung: C9:C8 < 10000. Danach stehen die Quotientenbytes
; 7..0 in C9..C2 und der Rest in C1:C0. Benutzt R16..R21 und R1:R0.
;
; Je Byte: Rest r (< 10000) und naechstes Byte x, q = (256*r + x)/10000.
; Die Schaetzung q' = 6*rH + (141*rH + 6*rL)/256 ist q oder q-1; nach
; Abzug von q'*10000 wird hoechstens einmal berichtigt.
; Fuehrende Nullbytes werden uebersprungen.
; --------------------------------------------------------------------------
ASM_UP_MUL_CURR_D10000:
        LDI        R16, 0x8D
        LDI        R17, 0x06
        LDI        R18, 0x10            ; 10000 = 0x2710
        LDI        R19, 0x27
        TST        R15
        BRNE       ASM_UP_MUL_CURR_S7
        TST        R14
        BRNE       ASM_UP_MUL_CURR_S7
        TST        R31
        BREQ       PC+2
        RJMP       ASM_UP_MUL_CURR_S6
        TST        R30
        BREQ       PC+2
        RJMP       ASM_UP_MUL_CURR_S5
        TST        R29
        BREQ       PC+2
        RJMP       ASM_UP_MUL_CURR_S4
        TST        R28
        BREQ       PC+2
        RJMP       ASM_UP_MUL_CURR_S3
        TST        R27
        BREQ       PC+2
        RJMP       ASM_UP_MUL_CURR_S2
        TST        R26
        BREQ       PC+2
        RJMP       ASM_UP_MUL_CURR_S1
        TST        R25
        BREQ       PC+2
        RJMP       ASM_UP_MUL_CURR_S0
        RET                             ; hoechstens C0 nicht 0: Quotient 0, Rest C0
ASM_UP_MUL_CURR_S7:
        MUL        R15, R16             ; 141*rH
        MOVW       R20, R0
        MUL        R14, R17             ; + 6*rL
        ADD        R20, R0
        ADC        R21, R1
        MUL        R15, R17             ; + 256*6*rH
        ADD        R21, R0              ; R21 = q'
        MUL        R21, R18             ; Rest -= q'*10000
        SUB        R31, R0
        SBC        R14, R1
        MUL        R21, R19
        SUB        R14, R0
        CP         R31, R18             ; Rest >= 10000?
        CPC        R14, R19
        BRCS       PC+4
        SUB        R31, R18
        SBC        R14, R19
        INC        R21
        MOV        R15, R21             ; Quotientenbyte 7
ASM_UP_MUL_CURR_S6:
        MUL        R14, R16             ; 141*rH
        MOVW       R20, R0
        MUL        R31, R17             ; + 6*rL
        ADD        R20, R0
        ADC        R21, R1
        MUL        R14, R17             ; + 256*6*rH
        ADD        R21, R0              ; R21 = q'
        MUL        R21, R18             ; Rest -= q'*10000
        SUB        R30, R0
        SBC        R31, R1
        MUL        R21, R19
        SUB        R31, R0
        CP         R30, R18             ; Rest >= 10000?
        CPC        R31, R19
        BRCS       PC+4
        SUB        R30, R18
        SBC        R31, R19
        INC        R21
        MOV        R14, R21             ; Quotientenbyte 6
ASM_UP_MUL_CURR_S5:
        MUL        R31, R16             ; 141*rH
        MOVW       R20, R0
        MUL        R30, R17             ; + 6*rL
        ADD        R20, R0
        ADC        R21, R1
        MUL        R31, R17             ; + 256*6*rH
        ADD        R21, R0              ; R21 = q'
        MUL        R21, R18             ; Rest -= q'*10000
        SUB        R29, R0
        SBC        R30, R1
        MUL        R21, R19
        SUB        R30, R0
        CP         R29, R18             ; Rest >= 10000?
        CPC        R30, R19
        BRCS       PC+4
        SUB        R29, R18
        SBC        R30, R19
        INC        R21
        MOV        R31, R21             ; Quotientenbyte 5
ASM_UP_MUL_CURR_S4:
        MUL        R30, R16             ; 141*rH
        MOVW       R20, R0
        MUL        R29, R17             ; + 6*rL
        ADD        R20, R0
        ADC        R21, R1
        MUL        R30, R17             ; + 256*6*rH
        ADD        R21, R0              ; R21 = q'
        MUL        R21, R18             ; Rest -= q'*10000
        SUB        R28, R0
        SBC        R29, R1
        MUL        R21, R19
        SUB        R29, R0
        CP         R28, R18             ; Rest >= 10000?
        CPC        R29, R19
        BRCS       PC+4
        SUB        R28, R18
        SBC        R29, R19
        INC        R21
        MOV        R30, R21             ; Quotientenbyte 4
ASM_UP_MUL_CURR_S3:
        MUL        R29, R16             ; 141*rH
        MOVW       R20, R0
        MUL        R28, R17             ; + 6*rL
        ADD        R20, R0
        ADC        R21, R1
        MUL        R29, R17             ; + 256*6*rH
        ADD        R21, R0              ; R21 = q'
        MUL        R21, R18             ; Rest -= q'*10000
        SUB        R27, R0
        SBC        R28, R1
        MUL        R21, R19
        SUB        R28, R0
        CP         R27, R18             ; Rest >= 10000?
        CPC        R28, R19
        BRCS       PC+4
        SUB        R27, R18
        SBC        R28, R19
        INC        R21
        MOV        R29, R21             ; Quotientenbyte 3
ASM_UP_MUL_CURR_S2:
        MUL        R28, R16             ; 141*rH
        MOVW       R20, R0
        MUL        R27, R17             ; + 6*rL
        ADD        R20, R0
        ADC        R21, R1
        MUL        R28, R17             ; + 256*6*rH
        ADD        R21, R0              ; R21 = q'
        MUL        R21, R18             ; Rest -= q'*10000
        SUB        R26, R0
        SBC        R27, R1
        MUL        R21, R19
        SUB        R27, R0
        CP         R26, R18             ; Rest >= 10000?
        CPC        R27, R19
        BRCS       PC+4
        SUB        R26, R18
        SBC        R27, R19
        INC        R21
        MOV        R28, R21             ; Quotientenbyte 2
ASM_UP_MUL_CURR_S1:
        MUL        R27, R16             ; 141*rH
        MOVW       R20, R0
        MUL        R26, R17             ; + 6*rL
        ADD        R20, R0
        ADC        R21, R1
        MUL        R27, R17             ; + 256*6*rH
        ADD        R21, R0              ; R21 = q'
        MUL        R21, R18             ; Rest -= q'*10000
        SUB        R25, R0
        SBC        R26, R1
        MUL        R21, R19
        SUB        R26, R0
        CP         R25, R18             ; Rest >= 10000?
        CPC        R26, R19
        BRCS       PC+4
        SUB        R25, R18
        SBC        R26, R19
        INC        R21
        MOV        R27, R21             ; Quotientenbyte 1
ASM_UP_MUL_CURR_S0:
        MUL        R26, R16             ; 141*rH
        MOVW       R20, R0
        MUL        R25, R17             ; + 6*rL
        ADD        R20, R0
        ADC        R21, R1
        MUL        R26, R17             ; + 256*6*rH
        ADD        R21, R0              ; R21 = q'
        MUL        R21, R18             ; Rest -= q'*10000
        SUB        R24, R0
        SBC        R25, R1
        MUL        R21, R19
        SUB        R25, R0
        CP         R24, R18             ; Rest >= 10000?
        CPC        R25, R19
        BRCS       PC+4
        SUB        R24, R18
        SBC        R25, R19
        INC        R21
        MOV        R26, R21             ; Quotientenbyte 0
        RET
