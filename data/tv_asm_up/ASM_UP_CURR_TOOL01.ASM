; --------------------------------------------------------------------------
; ASM_UP_CURR_TOOL01: gemeinsame Unterprogramme der CURRENCY-Routinen
;
; ASM_UP_CURR_TOOL01_NEG_A: R23..R16 := -R23..R16 (modulo 2^64)
; ASM_UP_CURR_TOOL01_NEG_B: R31..R24 := -R31..R24 (modulo 2^64)
; Benutzt : SREG; 15 Takte ohne Aufruf und Ruecksprung
; --------------------------------------------------------------------------
ASM_UP_CURR_TOOL01_NEG_A:
        COM        R23
        COM        R22
        COM        R21
        COM        R20
        COM        R19
        COM        R18
        COM        R17
        NEG        R16                  ; Carry = unterstes Byte nicht 0
        SBCI       R17, 0xFF            ; +1 nur bei Uebertrag
        SBCI       R18, 0xFF
        SBCI       R19, 0xFF
        SBCI       R20, 0xFF
        SBCI       R21, 0xFF
        SBCI       R22, 0xFF
        SBCI       R23, 0xFF
        RET
ASM_UP_CURR_TOOL01_NEG_B:
        COM        R31
        COM        R30
        COM        R29
        COM        R28
        COM        R27
        COM        R26
        COM        R25
        NEG        R24                  ; Carry = unterstes Byte nicht 0
        SBCI       R25, 0xFF            ; +1 nur bei Uebertrag
        SBCI       R26, 0xFF
        SBCI       R27, 0xFF
        SBCI       R28, 0xFF
        SBCI       R29, 0xFF
        SBCI       R30, 0xFF
        SBCI       R31, 0xFF
        RET
