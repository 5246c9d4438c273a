/*
 * Checks the backend step that turns one STM_REC (a statement kind, a comment and two operand
 * strings) into assembler text lines appended to a line container, while noting the
 * runtime-library files it needs in a Bibliotheksliste. An Ausgabe_Kontext supplies everything
 * beyond the statement: the controller flags hat_SPH and hat_ELPM, the jump distance that picks
 * RJMP/RCALL or JMP/CALL, the interrupt list and the preprocessed source lines for inline
 * assembler. Golden tables pin the exact lines for each kind, and a coverage test demands that
 * together they name every kind from STM_ART_MIN to STM_ART_MAX. Further tests tie the Arten_Worte
 * word counts to counting the rendered lines and check the case-insensitive library order. When
 * avra is installed, a program using every kind is assembled for two controllers.
 */
#include "compiler/backend/statement_ausgabe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/prozess.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

// One golden case: a statement kind, its two operands, and the exact lines it must render to.
struct Fall {
  int32_t art;
  // For two-operand kinds this is the source operand, written second; for one-operand kinds it is
  // the only operand; for labels and blocks it is the first label.
  std::string s2;
  // For two-operand kinds this is the destination, written first, so {STM_CP, R20, R16} renders
  // "CP R16, R20". One-operand kinds ignore it, which the R31 in kEinOperand checks.
  std::string s3;
  // Compared as whole lines: eight leading blanks, the mnemonic padded to eleven characters, and
  // no trailing blanks.
  Zeilen erwartet;
};

// Renders into a fresh vector so the result holds only this statement's lines; the library list is
// passed in so the caller can inspect what was added.
Zeilen Rendern(const STM_REC& stm, const Ausgabe_Kontext& k, Bibliotheksliste& bibliothek) {
  Zeilen zeilen;
  Statement_ausgeben(stm, k, zeilen, bibliothek);
  return zeilen;
}

// Copies in the set's own iteration order, which BibliothekHaeltJedeDateiEinmalSortiert shows to
// be alphabetical ignoring case.
Zeilen Bibliothek_als_Liste(const Bibliotheksliste& b) { return {b.begin(), b.end()}; }

// ---- single instructions --------------------------------------------------

const Fall kZweiOperanden[] = {
    {STM_CP, "R20", "R16", {"        CP         R16, R20"}},
    {STM_CPC, "R21", "R17", {"        CPC        R17, R21"}},
    {STM_ELPM, "Z+", "R16", {"        ELPM       R16, Z+"}},
    {STM_MOV, "R5", "R16", {"        MOV        R16, R5"}},
    {STM_MOVW, "R16", "R24", {"        MOVW       R24, R16"}},
    {STM_OUT, "R16", "PORTB", {"        OUT        PORTB, R16"}},
    {STM_LDS, "ZAEHLER", "R16", {"        LDS        R16, ZAEHLER"}},
    {STM_LDI, "0xFF", "R16", {"        LDI        R16, 0xFF"}},
    {STM_STS, "R16", "ZAEHLER", {"        STS        ZAEHLER, R16"}},
    {STM_VERGL_byte, "R18", "R16", {"        CP         R16, R18"}},
    {STM_VERGL_CP_word, "R18", "R16", {"        CP         R16, R18"}},
    {STM_VERGL_CPC_word, "R19", "R17", {"        CPC        R17, R19"}},
    {STM_CPI, "0x0A", "R16", {"        CPI        R16, 0x0A"}},
    {STM_LD, "Z+", "R16", {"        LD         R16, Z+"}},
    {STM_AND, "R18", "R16", {"        AND        R16, R18"}},
    {STM_OR, "R18", "R16", {"        OR         R16, R18"}},
    {STM_LPM, "Z", "R16", {"        LPM        R16, Z"}},
    {STM_SBI, "5", "PORTB", {"        SBI        PORTB, 5"}},
    {STM_SBR, "0x01", "R16", {"        SBR        R16, 0x01"}},
    {STM_CBI, "5", "PORTB", {"        CBI        PORTB, 5"}},
    {STM_CBR, "0x80", "R16", {"        CBR        R16, 0x80"}},
    {STM_BST, "3", "R16", {"        BST        R16, 3"}},
    {STM_ST, "R16", "Z", {"        ST         Z, R16"}},
    {STM_IN_byte, "PINB", "R16", {"        IN         R16, PINB"}},
    {STM_IN_word, "TCNT1L", "R16", {"        IN         R16, TCNT1L"}},
    {STM_zuw_op_add_byte, "R18", "R16", {"        ADD        R16, R18"}},
    {STM_ADD, "R16", "ZL", {"        ADD        ZL, R16"}},
    {STM_ADC, "R17", "ZH", {"        ADC        ZH, R17"}},
    {STM_zuw_op_sub_byte, "R18", "R16", {"        SUB        R16, R18"}},
    {STM_SUB, "R20", "R16", {"        SUB        R16, R20"}},
    {STM_SBC, "R21", "R17", {"        SBC        R17, R21"}},
};

// S3 holds a register that must not show up.
const Fall kEinOperand[] = {
    {STM_BRCC, "M_IF_01", "R31", {"        BRCC       M_IF_01"}},
    {STM_BRCS, "M_IF_02", "R31", {"        BRCS       M_IF_02"}},
    {STM_BREQ, "M_WHILE_03", "R31", {"        BREQ       M_WHILE_03"}},
    {STM_BRNE, "M_LOOP_04", "R31", {"        BRNE       M_LOOP_04"}},
    {STM_BRTS, "M_IF_05", "R31", {"        BRTS       M_IF_05"}},
    {STM_BRTC, "M_IF_06", "R31", {"        BRTC       M_IF_06"}},
    {STM_RJMP, "M_LOOP_07", "R31", {"        RJMP       M_LOOP_07"}},
    {STM_ROL, "R17", "R31", {"        ROL        R17"}},
    {STM_ROR, "R16", "R31", {"        ROR        R16"}},
    {STM_LSL, "R16", "R31", {"        LSL        R16"}},
    {STM_LSR, "R19", "R31", {"        LSR        R19"}},
    {STM_PUSH, "R0", "R31", {"        PUSH       R0"}},
    {STM_POP, "R0", "R31", {"        POP        R0"}},
    {STM_INC, "R16", "R31", {"        INC        R16"}},
    {STM_DEC, "R3", "R31", {"        DEC        R3"}},
    {STM_LSR_byte, "R16", "R31", {"        LSR        R16"}},
    {STM_CLR, "R1", "R31", {"        CLR        R1"}},
    {STM_SER, "R16", "R31", {"        SER        R16"}},
    {STM_TST, "R16", "R31", {"        TST        R16"}},
    {STM_RCALL, "BLINKEN", "R31", {"        RCALL      BLINKEN"}},
    {STM_CALL, "BLINKEN", "R31", {"        CALL       BLINKEN"}},
};

// Operands are ignored; the lines carry no trailing blanks.
const Fall kOhneOperanden[] = {
    {STM_CLI, "R16", "R17", {"        CLI"}},
    {STM_RET, "R16", "R17", {"        RET"}},
    {STM_RETI, "R16", "R17", {"        RETI"}},
    {STM_SEI, "R16", "R17", {"        SEI"}},
    {STM_NOP, "R16", "R17", {"        NOP"}},
};

// Kinds whose output departs from mnemonic plus operands. Directives and labels start in column
// one, and ADIW/SBIW write the pair as s3:s2 with a fixed 1. LDI_LOW/HIGH/Byte3 wrap s2 in a
// function, IN_high appends +1 to the port, and LDI_Adresse loads R16/R17 with s3 followed by s2,
// here ZAEHLER+1.
const Fall kFesteForm[] = {
    {STM_cseg, "", "", {".cseg"}},
    {STM_ORG_0, "", "", {".ORG 0"}},
    {STM_Marke, "M_IF_01", "", {"M_IF_01:"}},
    {STM_ADIW, "ZL", "ZH", {"        ADIW       ZH:ZL, 1"}},
    {STM_SBIW, "R24", "R25", {"        SBIW       R25:R24, 1"}},
    {STM_JMP, "RESET", "", {"        JMP       RESET"}},
    {STM_ORG, "0x0100", "", {".ORG 0x0100"}},
    {STM_LDI_LOW, "TABELLE*2", "ZL", {"        LDI        ZL, LOW(TABELLE*2)"}},
    {STM_LDI_HIGH, "TABELLE*2", "ZH", {"        LDI        ZH, HIGH(TABELLE*2)"}},
    {STM_LDI_Byte3, "TABELLE*2", "R28", {"        LDI        R28, Byte3(TABELLE*2)"}},
    {STM_IN_high, "TCNT1L", "R17", {"        IN         R17, TCNT1L+1"}},
    {STM_zuw_op_mul_byte, "R18", "R16",
     {"        MUL        R16, R18", "        MOV        R16, R0"}},
    {STM_LDI_Adresse, "+1", "ZAEHLER",
     {"        LDI        R16, LOW(ZAEHLER+1)", "        LDI        R17, HIGH(ZAEHLER+1)"}},
};

// ---- fixed blocks -----------------------------------------------------------

const Fall kFesteBloecke[] = {
    {STM_DEC_dword, "", "",
     {"        CLR        R24", "        SEC", "        SBC        R16, R24",
      "        SBC        R17, R24", "        SBC        R18, R24", "        SBC        R19, R24"}},
    {STM_DEC_2reg, "R4", "R5",
     {"        CLR        R24", "        SEC", "        SBC        R4, R24",
      "        SBC        R5, R24"}},
    {STM_DEC_2reg_carry, "R6", "R7", {"        SBC        R6, R24", "        SBC        R7, R24"}},
    {STM_EIJMP, "ZIEL", "",
     {"        LDI   ZL,byte3(ZIEL)", "        OUT   EIND,ZL", "        LDI   ZL,low(ZIEL)",
      "        LDI   ZH,high(ZIEL)", "        EIJMP"}},
    {STM_EICALL, "ZIEL", "",
     {"        LDI   ZL,byte3(ZIEL)", "        OUT   EIND,ZL", "        LDI   ZL,low(ZIEL)",
      "        LDI   ZH,high(ZIEL)", "        EICALL"}},
    {STM_INC_dword, "", "",
     {"        CLR        R24", "        SEC", "        ADC        R16, R24",
      "        ADC        R17, R24", "        ADC        R18, R24", "        ADC        R19, R24"}},
    {STM_INC_2reg, "R4", "R5",
     {"        CLR        R24", "        SEC", "        ADC        R4, R24",
      "        ADC        R5, R24"}},
    {STM_INC_2reg_carry, "R6", "R7", {"        ADC        R6, R24", "        ADC        R7, R24"}},
    {STM_PUSH_R16, "", "", {"        PUSH       R16"}},
    {STM_PUSH_R16_2, "", "", {"        PUSH       R16"}},
    {STM_PUSH_R17, "", "", {"        PUSH       R17"}},
    {STM_PUSH_R17_2, "", "", {"        PUSH       R17"}},
    {STM_PUSH_R18, "", "", {"        PUSH       R18"}},
    {STM_PUSH_R19, "", "", {"        PUSH       R19"}},
    {STM_INC_word, "R16", "R17",
     {"        LDI        R20, 1", "        ADD        R16, R20", "        CLR        R20",
      "        ADC        R17, R20"}},
    {STM_DEC_word, "R2", "R3",
     {"        LDI        R20, 1", "        SUB        R2, R20", "        CLR        R20",
      "        SBC        R3, R20"}},
    {STM_LSL_ROL, "R16", "R17", {"        LSL        R16", "        ROL        R17"}},
    {STM_LSR_ROR, "R17", "R16", {"        LSR        R17", "        ROR        R16"}},
    {STM_FOR_TO_byte, "", "",
     {"        POP        R16", "        PUSH       R16", "        CP         R16, R17"}},
    {STM_FOR_TO_word, "", "",
     {"        POP        R17", "        POP        R16", "        PUSH       R16",
      "        PUSH       R17", "        CP         R16, R18", "        CPC        R17, R19"}},
    {STM_FOR_TO_dword, "", "",
     {"        POP        R19", "        POP        R18", "        POP        R17",
      "        POP        R16", "        PUSH       R16", "        PUSH       R17",
      "        PUSH       R18", "        PUSH       R19", "        CP         R16, R20",
      "        CPC        R17, R21", "        CPC        R18, R22", "        CPC        R19, R23"}},
    {STM_FOR_DOWNTO_byte, "", "",
     {"        POP        R16", "        PUSH       R16", "        CP         R17, R16"}},
    {STM_FOR_DOWNTO_word, "", "",
     {"        POP        R17", "        POP        R16", "        PUSH       R16",
      "        PUSH       R17", "        CP         R18, R16", "        CPC        R19, R17"}},
    {STM_FOR_DOWNTO_dword, "", "",
     {"        POP        R19", "        POP        R18", "        POP        R17",
      "        POP        R16", "        PUSH       R16", "        PUSH       R17",
      "        PUSH       R18", "        PUSH       R19", "        CP         R20, R16",
      "        CPC        R21, R17", "        CPC        R22, R18", "        CPC        R23, R19"}},
    {STM_Bedingung, "M_IF_01", "M_IF_02",
     {"        CPI        R16, 0xFF", "        BREQ       M_IF_01", "        RJMP       M_IF_02",
      "M_IF_01:"}},
    {STM_ISR_Anfang, "", "",
     {"        PUSH       R16", "        IN         R16,SREG", "        PUSH       R16"}},
    {STM_ISR_Ende, "", "",
     {"        POP        R16", "        OUT        SREG,R16", "        POP        R16"}},
    {STM_ARRAY_lesen, "FELD", "",
     {"        LDS        ZL, FELD", "        LDS        ZH, FELD+1", "        ADD        ZL, R16",
      "        ADC        ZH, R17", "        LD         R16, Z"}},
};

// String blocks that read SRAM or need no flash access.
const Fall kStringBloecke[] = {
    {STM_STRING_VAR_Laenge, "M_PRG_VAR_STRING_01", "",
     {"        MOV        R20, R16    ; maximale Laenge",
      "        SUB        R20, R17    ; noch maximal zu kopierende Laenge",
      "        LD         R18, Z+     ; R18 = Laenge der zu kopierenden STRING-Konstante",
      "        CP         R20, R18    ; Restlaenge < Lange der STRING",
      "        BRCC       M_PRG_VAR_STRING_01",
      "        MOV        R18, R20    ; ... wenn ja, wird die Restlaenge geladen",
      "M_PRG_VAR_STRING_01:"}},
    {STM_STRING_VAR_kopieren, "M_PRG_VAR_STRING_02", "M_PRG_VAR_STRING_03",
     {"        CPI        R18, 0", "        BREQ       M_PRG_VAR_STRING_03",
      "M_PRG_VAR_STRING_02:", "        LD         R19, Z+      ; Einlesen des Zeichen in R19",
      "        PUSH       R19", "        INC        R17", "        DEC        R18",
      "        CPI        R18, 0", "        BRNE       M_PRG_VAR_STRING_02",
      "M_PRG_VAR_STRING_03:"}},
    {STM_CHAR_anhaengen, "M_PRG_VAR_STRING_04", "",
     {"        MOV        R20, R16    ; maximale Laenge",
      "        SUB        R20, R17    ; noch maximal zu kopierende Laenge",
      "        CPI        R20, 1      ; Restlaenge < Lange der STRING",
      "        BRCS       M_PRG_VAR_STRING_04", "        PUSH       R19", "        INC        R17",
      "M_PRG_VAR_STRING_04:"}},
    {STM_STRING_speichern, "M_PRG_VAR_STRING_05", "M_PRG_VAR_STRING_06",
     {"        CLR        R21", "        MOV        R20, R17", "        INC        R20",
      "        ADD        ZL, R20      ; Z:=Z+R17+1", "        ADC        ZH, R21",
      "        CPI        R17, 0", "        BREQ       M_PRG_VAR_STRING_06",
      "        MOV        R16, R17", "M_PRG_VAR_STRING_05:", "        POP        R19",
      "        ST         -Z, R19", "        DEC        R16", "        CPI        R16, 0 ",
      "        BRNE       M_PRG_VAR_STRING_05", "M_PRG_VAR_STRING_06:",
      "        ST         -Z, R17"}},
};

// Every table of plain cases, rendered with a default context.
const std::pair<const char*, std::span<const Fall>> kTabellen[] = {
    {"zwei Operanden", kZweiOperanden}, {"ein Operand", kEinOperand},
    {"ohne Operanden", kOhneOperanden}, {"feste Form", kFesteForm},
    {"feste Bloecke", kFesteBloecke},   {"String-Bloecke", kStringBloecke},
};

// All plain tables run in one loop, with a trace line per row so that a mismatch names its table
// and kind.
TEST(StatementAusgeben, EinfacheArtenWieVorgegeben) {
  for (const auto& [name, tabelle] : kTabellen) {
    for (const Fall& f : tabelle) {
      SCOPED_TRACE(std::string(name) + ", Art " + std::to_string(f.art));
      // A fresh list for each row, so the emptiness check below concerns only that kind.
      Bibliotheksliste bibliothek;
      // Device flags set on purpose: these kinds do not depend on them.
      Ausgabe_Kontext k;
      k.hat_ELPM = true;
      k.hat_SPH = true;
      k.JMP_Sprungdistanz = 2;
      // The comment field "; Kommentar" appears in no expected line, so these kinds drop it.
      EXPECT_EQ(Rendern({f.art, "; Kommentar", f.s2, f.s3}, k, bibliothek), f.erwartet);
      // None of the plain kinds calls a runtime routine, so none may enter a file.
      EXPECT_TRUE(bibliothek.empty());
    }
  }
}

// ---- kinds that read device fields -------------------------------------------

struct Geraetefall {
  int32_t art;
  // STM_Stack_init adds the two SPH high-byte lines only when this is true.
  bool hat_SPH;
  // Chooses LPM or ELPM for the constant-string kinds; the variable-string kinds use LD either
  // way.
  bool hat_ELPM;
  std::string s2;
  std::string s3;
  Zeilen erwartet;
};

// Each device-dependent kind appears with its flag flipped. The unrelated flag is set to the
// opposite value, so a kind that read the wrong flag would render the other variant.
const Geraetefall kGeraetefaelle[] = {
    {STM_Stack_init, false, true, "", "",
     {"        LDI        R16, LOW(RAMEND)", "        OUT        SPL, R16"}},
    {STM_Stack_init, true, false, "", "",
     {"        LDI        R16, LOW(RAMEND)", "        OUT        SPL, R16",
      "        LDI        R16, HIGH(RAMEND)", "        OUT        SPH, R16"}},
    {STM_STRING_CONST_Laenge, true, false, "M_PRG_CONST_STRING_01", "",
     {"        MOV        R20, R16    ; maximale Laenge",
      "        SUB        R20, R17    ; noch maximal zu kopierende Laenge",
      "        LPM        R18, Z+     ; R18 = Laenge der zu kopierenden STRING-Konstante",
      "        CP         R20, R18    ; Restlaenge < Lange der STRING",
      "        BRCC       M_PRG_CONST_STRING_01",
      "        MOV        R18, R20    ; ... wenn ja, wird die Restlaenge geladen",
      "M_PRG_CONST_STRING_01:"}},
    {STM_STRING_CONST_Laenge, false, true, "M_PRG_CONST_STRING_01", "",
     {"        MOV        R20, R16    ; maximale Laenge",
      "        SUB        R20, R17    ; noch maximal zu kopierende Laenge",
      "        ELPM       R18, Z+     ; R18 = Laenge der zu kopierenden STRING-Konstante",
      "        CP         R20, R18    ; Restlaenge < Lange der STRING",
      "        BRCC       M_PRG_CONST_STRING_01",
      "        MOV        R18, R20    ; ... wenn ja, wird die Restlaenge geladen",
      "M_PRG_CONST_STRING_01:"}},
    {STM_STRING_CONST_kopieren, true, false, "M_PRG_CONST_STRING_02", "M_PRG_CONST_STRING_03",
     {"        CPI        R18, 0", "        BREQ       M_PRG_CONST_STRING_03",
      "M_PRG_CONST_STRING_02:", "        LPM        R19, Z+      ; Einlesen des Zeichen in R19",
      "        PUSH       R19", "        INC        R17", "        DEC        R18",
      "        CPI        R18, 0", "        BRNE       M_PRG_CONST_STRING_02",
      "M_PRG_CONST_STRING_03:"}},
    {STM_STRING_CONST_kopieren, false, true, "M_PRG_CONST_STRING_02", "M_PRG_CONST_STRING_03",
     {"        CPI        R18, 0", "        BREQ       M_PRG_CONST_STRING_03",
      "M_PRG_CONST_STRING_02:", "        ELPM       R19, Z+      ; Einlesen des Zeichen in R19",
      "        PUSH       R19", "        INC        R17", "        DEC        R18",
      "        CPI        R18, 0", "        BRNE       M_PRG_CONST_STRING_02",
      "M_PRG_CONST_STRING_03:"}},
    // SRAM strings are read with LD also on controllers with ELPM.
    {STM_STRING_VAR_Laenge, false, true, "M_PRG_VAR_STRING_01", "",
     {"        MOV        R20, R16    ; maximale Laenge",
      "        SUB        R20, R17    ; noch maximal zu kopierende Laenge",
      "        LD         R18, Z+     ; R18 = Laenge der zu kopierenden STRING-Konstante",
      "        CP         R20, R18    ; Restlaenge < Lange der STRING",
      "        BRCC       M_PRG_VAR_STRING_01",
      "        MOV        R18, R20    ; ... wenn ja, wird die Restlaenge geladen",
      "M_PRG_VAR_STRING_01:"}},
    {STM_STRING_VAR_kopieren, false, true, "M_PRG_VAR_STRING_02", "M_PRG_VAR_STRING_03",
     {"        CPI        R18, 0", "        BREQ       M_PRG_VAR_STRING_03",
      "M_PRG_VAR_STRING_02:", "        LD         R19, Z+      ; Einlesen des Zeichen in R19",
      "        PUSH       R19", "        INC        R17", "        DEC        R18",
      "        CPI        R18, 0", "        BRNE       M_PRG_VAR_STRING_02",
      "M_PRG_VAR_STRING_03:"}},
};

TEST(StatementAusgeben, SphUndElpmNachGeraet) {
  for (const Geraetefall& f : kGeraetefaelle) {
    // The trace names the kind and only the flags that are set.
    SCOPED_TRACE("Art " + std::to_string(f.art) + (f.hat_SPH ? " SPH" : "") +
                 (f.hat_ELPM ? " ELPM" : ""));
    // Only the two flags vary; the jump distance stays at its default.
    Ausgabe_Kontext k;
    k.hat_SPH = f.hat_SPH;
    k.hat_ELPM = f.hat_ELPM;
    Bibliotheksliste bibliothek;
    EXPECT_EQ(Rendern({f.art, "", f.s2, f.s3}, k, bibliothek), f.erwartet);
  }
}

// ---- runtime routine calls -----------------------------------------------------

struct Aufruffall {
  int32_t art;
  std::string nah;  // JMP_Sprungdistanz 1
  std::string fern;  // JMP_Sprungdistanz 2
  // The order is that of the Bibliotheksliste, not of insertion: for STM_zuw_op_add_curr, ADD_CURR
  // precedes CURR_TOOL01 because A sorts before C.
  Zeilen dateien;  // in list order
};

// Each runtime-call kind renders exactly one RCALL or CALL and enters its routine's file plus any
// shared helper files. For the division kinds the called label and the file name differ, for
// example ASM_UP_MDIV8 and ASM_UP_DIV8.ASM.
const Aufruffall kAufrufe[] = {
    {STM_VERGL_A_curr, "        RCALL      ASM_UP_VER_A_CURR", "        CALL       ASM_UP_VER_A_CURR",
     {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_VER_A_CURR.ASM"}},
    {STM_VERGL_B_curr, "        RCALL      ASM_UP_VER_B_CURR", "        CALL       ASM_UP_VER_B_CURR",
     {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_VER_B_CURR.ASM"}},
    {STM_VERGL_C_curr, "        RCALL      ASM_UP_VER_C_CURR", "        CALL       ASM_UP_VER_C_CURR",
     {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_VER_C_CURR.ASM"}},
    {STM_zuw_op_mul_word, "        RCALL      ASM_UP_MUL16", "        CALL       ASM_UP_MUL16",
     {"ASM_UP_MUL16.ASM"}},
    {STM_zuw_op_mul_dword, "        RCALL      ASM_UP_MUL32", "        CALL       ASM_UP_MUL32",
     {"ASM_UP_MUL32.ASM"}},
    {STM_zuw_op_div_byte, "        RCALL      ASM_UP_MDIV8", "        CALL       ASM_UP_MDIV8",
     {"ASM_UP_DIV8.ASM"}},
    {STM_zuw_op_div_word, "        RCALL      ASM_UP_MDIV16", "        CALL       ASM_UP_MDIV16",
     {"ASM_UP_DIV16.ASM"}},
    {STM_zuw_op_div_dword, "        RCALL      ASM_UP_MDIV32", "        CALL       ASM_UP_MDIV32",
     {"ASM_UP_DIV32.ASM"}},
    {STM_zuw_op_add_curr, "        RCALL      ASM_UP_ADD_CURR", "        CALL       ASM_UP_ADD_CURR",
     {"ASM_UP_ADD_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM"}},
    {STM_zuw_op_sub_curr, "        RCALL      ASM_UP_SUB_CURR", "        CALL       ASM_UP_SUB_CURR",
     {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_SUB_CURR.ASM"}},
    {STM_zuw_op_mul_curr, "        RCALL      ASM_UP_MUL_CURR", "        CALL       ASM_UP_MUL_CURR",
     {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_CURR_TOOL02.ASM", "ASM_UP_MUL_CURR.ASM"}},
    {STM_zuw_op_div_curr, "        RCALL      ASM_UP_DIV_CURR", "        CALL       ASM_UP_DIV_CURR",
     {"ASM_UP_CURR_TOOL01.ASM", "ASM_UP_CURR_TOOL02.ASM", "ASM_UP_DIV_CURR.ASM"}},
};

TEST(StatementAusgeben, RoutinenaufrufeNachSprungdistanzMitDateien) {
  for (const Aufruffall& f : kAufrufe) {
    // Distance 1 must give RCALL and distance 2 must give CALL; the rest of the line is identical.
    for (int32_t distanz : {1, 2}) {
      SCOPED_TRACE("Art " + std::to_string(f.art) + ", Sprungdistanz " + std::to_string(distanz));
      Ausgabe_Kontext k;
      k.JMP_Sprungdistanz = distanz;
      Bibliotheksliste bibliothek;
      // The operands R16 and R18 are passed but must not appear in the single call line.
      EXPECT_EQ(Rendern({f.art, "", "R16", "R18"}, k, bibliothek),
                Zeilen{distanz == 1 ? f.nah : f.fern});
      // A fresh list on each iteration, so it holds only the files of this kind.
      EXPECT_EQ(Bibliothek_als_Liste(bibliothek), f.dateien);
    }
  }
}

TEST(StatementAusgeben, BibliothekHaeltJedeDateiEinmalSortiert) {
  // One list is shared by all fifteen calls below, to show how duplicates across calls and kinds
  // collapse.
  Bibliotheksliste bibliothek;
  bibliothek.insert("asm_up_mul16.asm");  // entered earlier, in other letter case
  Zeilen zeilen;
  const Ausgabe_Kontext k;
  // Ten identical calls each add ASM_UP_MUL16.ASM, which compares equal to the lowercase entry, so
  // the set keeps the first spelling and gains no duplicate.
  for (int i = 0; i < 10; ++i) Statement_ausgeben({STM_zuw_op_mul_word, "", "", ""}, k, zeilen, bibliothek);
  // div_word appears twice, and mul_curr and add_curr both need CURR_TOOL01, so duplicates come
  // both from the same kind and from different kinds.
  for (int32_t art : {STM_zuw_op_mul_curr, STM_zuw_op_add_curr, STM_zuw_op_div_word,
                      STM_zuw_op_div_byte, STM_zuw_op_div_word})
    Statement_ausgeben({art, "", "", ""}, k, zeilen, bibliothek);
  // Each call renders one line, so 10 + 5 calls give 15 lines, although most added no new file.
  EXPECT_EQ(zeilen.size(), 15u);
  // Seven distinct files sorted ignoring case: DIV16 comes before DIV8 because '1' precedes '8',
  // and mul16 comes before MUL_CURR because '1' precedes '_'.
  EXPECT_EQ(Bibliothek_als_Liste(bibliothek),
            (Zeilen{"ASM_UP_ADD_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM", "ASM_UP_CURR_TOOL02.ASM",
                    "ASM_UP_DIV16.ASM", "ASM_UP_DIV8.ASM", "asm_up_mul16.asm",
                    "ASM_UP_MUL_CURR.ASM"}));
}

// Ohne_Gross_Klein orders the library list; these pairs pin it down as a byte comparison with
// ASCII letters compared in lower case.
TEST(OhneGrossKlein, VergleichtAsciiOhneGrossKlein) {
  struct Paar {
    std::string a, b;
    bool kleiner;
  };
  // Strings equal apart from case are not less in either direction (ASM/asm). A shorter prefix
  // sorts first (A before ab). '_' lands after digits but before every letter, which holds only if
  // letters are compared in lower case. Bytes above 0x7F compare as unsigned values, after Z.
  const Paar paare[] = {
      {"abc", "ABD", true},  {"ABD", "abc", false}, {"ASM", "asm", false},
      {"asm", "ASM", false}, {"A", "ab", true},     {"ab", "A", false},
      {"", "a", true},       {"_", "a", true},      {"_", "Z", true},
      {"1", "_", true},      {"Z", "\xC4", true},   {"\xE4", "\xC4", false},
  };
  const Ohne_Gross_Klein vergleich;
  for (const Paar& p : paare) {
    SCOPED_TRACE(p.a + " < " + p.b);
    // Each pair checks one direction; the reversed pairs are separate rows.
    EXPECT_EQ(vergleich(p.a, p.b), p.kleiner);
  }
}

// ---- the interrupt jump table ------------------------------------------------

std::vector<ISR_ZEILE_REC> Beispiel_ISR_Liste() {
  // Six slots; slots 0 and 4 stay default-constructed and render nothing. The last field marks
  // whether an entry is used, so entry 2 is left out of every table.
  std::vector<ISR_ZEILE_REC> liste(6);
  liste[1] = {"INT0addr", "ISR_INT0", "External Interrupt Request 0", true};
  liste[2] = {"INT1addr", "ISR_INT1", "External Interrupt Request 1", false};
  liste[3] = {"OVF0addr", "ISR_TIMER0", "Timer/Counter0 Overflow", true};
  liste[5] = {"URXCaddr", "ISR_RX", "USART, Rx Complete", true};  // beyond max_anzahl 4
  return liste;
}

TEST(StatementAusgeben, InterruptSprungtabelle) {
  const std::vector<ISR_ZEILE_REC> liste = Beispiel_ISR_Liste();
  struct Tabellenfall {
    const char* name;
    int32_t distanz;
    bool benutzt;
    const std::vector<ISR_ZEILE_REC>* liste;
    int32_t max_anzahl;
    Zeilen erwartet;
  };
  // Each emitted vector gives four lines: a blank, the description as a comment, .ORG at the
  // address name, and the jump. Entry 5 is dropped while max_anzahl is 4. An unused table or a
  // null list yields no lines at all.
  const Tabellenfall faelle[] = {
      {"RJMP", 1, true, &liste, 4,
       {" ", "; External Interrupt Request 0", ".ORG INT0addr", "        RJMP       ISR_INT0", " ",
        "; Timer/Counter0 Overflow", ".ORG OVF0addr", "        RJMP       ISR_TIMER0"}},
      {"JMP", 2, true, &liste, 4,
       {" ", "; External Interrupt Request 0", ".ORG INT0addr", "        JMP        ISR_INT0", " ",
        "; Timer/Counter0 Overflow", ".ORG OVF0addr", "        JMP        ISR_TIMER0"}},
      {"unbenutzt", 1, false, &liste, 4, {}},
      {"keine Liste", 1, true, nullptr, 4, {}},
      {"max_anzahl ueber der Liste", 2, true, &liste, Laenge_ISR_Liste,
       {" ", "; External Interrupt Request 0", ".ORG INT0addr", "        JMP        ISR_INT0", " ",
        "; Timer/Counter0 Overflow", ".ORG OVF0addr", "        JMP        ISR_TIMER0", " ",
        "; USART, Rx Complete", ".ORG URXCaddr", "        JMP        ISR_RX"}},
  };
  for (const Tabellenfall& f : faelle) {
    SCOPED_TRACE(f.name);
    Ausgabe_Kontext k;
    // Each case starts from a default context and sets only the four table fields.
    k.JMP_Sprungdistanz = f.distanz;
    k.ISR_Tabelle_benutzt = f.benutzt;
    k.ISR_LISTE = f.liste;
    k.ISR_max_anzahl = f.max_anzahl;
    Bibliotheksliste bibliothek;
    EXPECT_EQ(Rendern({STM_ISR_Tabelle, "", "", ""}, k, bibliothek), f.erwartet);
  }
}

// ---- inline assembler --------------------------------------------------------

TEST(StatementAusgeben, AsmBlockKopiertEinenBereich) {
  struct Blockfall {
    const char* name;
    // Preprocessed lines: a seven-character key followed by the source text of that line.
    Zeilen pre;
    // Keys of the first copied line and of the line that ends the block; the end line itself is
    // not copied.
    std::string s2, s3;
    // Always ends with a single-blank line appended after the copied text.
    Zeilen erwartet;
  };
  // Rules pinned here: copying starts at the first line whose key equals s2 and stops at the next
  // line keyed s3, or at the end of the list. A leading // becomes ;, while a // later in a line
  // stays. A line starting with {$ is also turned into a comment. Inside the block, a line no
  // longer than the key becomes empty. A missing start gives only the blank line.
  const Blockfall faelle[] = {
      {"einfacher Block",
       {"0010000PROGRAM X;", "0010001ASM", "0010002LDI R16, 1", "0010003OUT PORTB, R16",
        "0010004ENDASM;", "0010005END X."},
       "0010002", "0010004",
       {"LDI R16, 1", "OUT PORTB, R16", " "}},
      {"abgeschaltete Zeilen werden Kommentare",
       {"0010001ASM", "0010002// LDI R16, 1", "0010003NOP // bleibt", "0010004//  zwei",
        "0010005// ", "0010006ENDASM;"},
       "0010002", "0010006",
       {"; LDI R16, 1", "NOP // bleibt", ";  zwei", "; ", " "}},
      {"zweimal eingefuegte Datei",
       {"0010001{$I teil}", "0020000ASM", "0020001SEI", "0020002ENDASM;", "0010002{$I teil}",
        "0020000ASM", "0020001SEI", "0020002ENDASM;"},
       "0020001", "0020002",
       {"SEI", " "}},
      {"Ende fehlt",
       {"0010001ASM", "0010002CLI", "0010003SEI"},
       "0010002", "0010009",
       {"CLI", "SEI", " "}},
      {"Ende vor dem Anfang zaehlt nicht",
       {"0010004ENDASM;", "0010002CLI", "0010003SEI", "0010004ENDASM;"},
       "0010002", "0010004",
       {"CLI", "SEI", " "}},
      {"Anfang fehlt", {"0010001ASM", "0010002CLI"}, "0010007", "0010008", {" "}},
      {"kurze Zeilen", {"", "001", "0010002", "0010002x", "00", "0010003ENDASM;"}, "0010002",
       "0010003", {"", "x", "", " "}},
      {"leere Liste", {}, "0010001", "0010002", {" "}},
      {"erste Zeile ist ENDASM", {"0010001ASM;", "0010002ENDASM;", "0010003END X."}, "0010002",
       "0010002", {" "}},
      {"Schalterzeilen werden Kommentare",
       {"0010002LDI R16, 1", "0010003// {$IFDEF X}", "0010004// NOP", "0010005{$ENDIF}",
        "0010006ENDASM;"},
       "0010002", "0010006",
       {"LDI R16, 1", "; {$IFDEF X}", "; NOP", "; {$ENDIF}", " "}},
  };
  for (const Blockfall& f : faelle) {
    SCOPED_TRACE(f.name);
    Ausgabe_Kontext k;
    // The context only points at the case's lines, so f.pre must outlive each render.
    k.PRE_Liste = &f.pre;
    Bibliotheksliste bibliothek;
    // With no index set, the block's range is found by scanning the lines.
    EXPECT_EQ(Rendern({STM_ASM_Block, "", f.s2, f.s3}, k, bibliothek), f.erwartet);
    // The same block found through the index of file lines.
    const PRE_Stellen stellen(f.pre);
    k.PRE_Index = &stellen;
    EXPECT_EQ(Rendern({STM_ASM_Block, "", f.s2, f.s3}, k, bibliothek), f.erwartet);
    // Asm_Block_Bereich with and without the index must agree on the range itself, not only on the
    // rendered text.
    EXPECT_EQ(Asm_Block_Bereich(f.pre, f.s2, f.s3, &stellen), Asm_Block_Bereich(f.pre, f.s2, f.s3));
  }
  Ausgabe_Kontext ohne_liste;
  Bibliotheksliste bibliothek;
  // With no PRE_Liste set, the block still emits its closing blank line.
  EXPECT_EQ(Rendern({STM_ASM_Block, "", "0010001", "0010002"}, ohne_liste, bibliothek),
            Zeilen{" "});
}

// ---- everything else ---------------------------------------------------------

TEST(StatementAusgeben, UnbekannteArtenErgebenNichts) {
  // Zero, negative values, values past STM_ART_MAX and the int32 minimum all lie outside the kind
  // range and must render nothing.
  for (int32_t art : {0, -1, STM_ART_MAX + 1, 1000, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(art);
    Bibliotheksliste bibliothek;
    EXPECT_TRUE(Rendern({art, "; x", "R16", "R17"}, Ausgabe_Kontext{}, bibliothek).empty());
    // Nor may they enter any file.
    EXPECT_TRUE(bibliothek.empty());
  }
}

TEST(StatementAusgeben, HaengtAnVorhandeneZeilenAn) {
  // Statement_ausgeben appends: the existing line stays first, and each call adds after the
  // previous output.
  Zeilen zeilen{"; vorher"};
  Bibliotheksliste bibliothek;
  // The comment field is not rendered, so only the LDI line appears.
  Statement_ausgeben({STM_LDI, "; Kommentar", "0x01", "R16"}, Ausgabe_Kontext{}, zeilen, bibliothek);
  Statement_ausgeben({STM_Marke, "", "M_LOOP_01", ""}, Ausgabe_Kontext{}, zeilen, bibliothek);
  EXPECT_EQ(zeilen, (Zeilen{"; vorher", "        LDI        R16, 0x01", "M_LOOP_01:"}));
}

// Every kind 1..119 is covered by one of the golden tables above.
TEST(StatementAusgeben, GoldeneTabellenDeckenAlleArtenAb) {
  // Seeded with the two kinds that have their own tests instead of a table row.
  std::set<int32_t> arten{STM_ISR_Tabelle, STM_ASM_Block};
  for (const auto& [name, tabelle] : kTabellen)
    for (const Fall& f : tabelle) arten.insert(f.art);
  for (const Geraetefall& f : kGeraetefaelle) arten.insert(f.art);
  for (const Aufruffall& f : kAufrufe) arten.insert(f.art);
  std::set<int32_t> alle;
  for (int32_t a = STM_ART_MIN; a <= STM_ART_MAX; ++a) alle.insert(a);
  // Set equality also rejects any table row whose kind lies outside STM_ART_MIN to STM_ART_MAX.
  EXPECT_EQ(arten, alle);
}

// The writer counts a statement of instructions by its kind's words, not by
// its lines: for every kind, controller flag and jump form the table gives
// what counting the rendered lines gives, into a Zeilenpuffer as into a
// vector. Kinds that hold directives are counted by their lines (-1).
TEST(StatementAusgeben, ArtenWorteZaehlenWieDieZeilen) {
  // Checks every combination of jump form, both device flags set together, each kind, and both
  // values of weit.
  for (const int32_t sprung : {1, 2}) {
    for (const bool flag : {false, true}) {
      Ausgabe_Kontext k;
      k.JMP_Sprungdistanz = sprung;
      k.hat_SPH = k.hat_ELPM = flag;
      // Built once for each context, since the word counts depend on the same flags and jump
      // distance.
      const Arten_Worte worte(k);
      for (int32_t art = STM_ART_MIN; art <= STM_ART_MAX; ++art) {
        for (const bool weit : {false, true}) {
          SCOPED_TRACE(testing::Message() << "Art " << art << ", JMP " << sprung << ", Flag " << flag << ", weit " << weit);
          // An empty comment, a label and a register, so kinds that need operands still render
          // something.
          const STM_REC stm{art, "", "M_X", "R16"};
          Bibliotheksliste bibliothek;
          Zeilen zeilen;
          // weit is passed both to rendering and to the count, so the two must agree for both of
          // its values.
          Statement_ausgeben(stm, k, zeilen, bibliothek, weit);
          Zeilenpuffer puffer;
          // An old line is added and then cleared first, so the comparison also shows that clear()
          // leaves the buffer empty before appending.
          puffer.emplace_back("; alt");
          puffer.clear();
          Statement_ausgeben(stm, k, puffer, bibliothek, weit);
          // ASSERT, because the loop below indexes both containers up to the vector's size.
          ASSERT_EQ(puffer.size(), zeilen.size());
          for (std::size_t i = 0; i < zeilen.size(); ++i) EXPECT_EQ(puffer[i], zeilen[i]);
          Umfang_Zaehler zaehler;
          // Feeding the rendered lines one by one to Umfang_Zaehler gives the reference word
          // count.
          for (const std::string& z : zeilen) zaehler.zeile(z);
          // A line counts as a directive when its first non-blank character is '.' or '#', for
          // example .ORG 0 or .cseg.
          const bool direktiven = std::any_of(zeilen.begin(), zeilen.end(), [](const std::string& z) {
            const std::size_t n = z.find_first_not_of(' ');
            return n != std::string::npos && (z[n] == '.' || z[n] == '#');
          });
          // For these kinds, and for the two whose length depends on the ISR list or the source
          // lines, the table must answer -1 and leave counting to the lines.
          if (art == STM_ISR_Tabelle || art == STM_ASM_Block || direktiven) {
            EXPECT_EQ(worte.worte(art, weit), -1);
          } else {
            EXPECT_EQ(worte.worte(art, weit), zaehler.umfang().worte);
            EXPECT_EQ(zaehler.umfang().worte, zaehler.umfang().worte_max);
          }
        }
      }
    }
  }
}

// Befehlszeile indents by eight blanks and pads the mnemonic to eleven characters: LDI is followed
// by eight blanks and a ten-letter mnemonic by one. Without operands nothing follows the mnemonic.
TEST(Befehlszeile, FeldVonElfZeichen) {
  struct Zeile {
    std::string mnemonic, operanden, erwartet;
  };
  const Zeile zeilen[] = {
      {"CLI", "", "        CLI"},
      {"RJMP", "M_IF_01", "        RJMP       M_IF_01"},
      {"LDI", "R16, 0xFF", "        LDI        R16, 0xFF"},
      {"ABCDEFGHIJ", "X", "        ABCDEFGHIJ X"},
      {"ABCDEFGHIJKL", "X", "        ABCDEFGHIJKL X"},  // overlong: one blank still separates
  };
  for (const Zeile& z : zeilen) EXPECT_EQ(Befehlszeile(z.mnemonic, z.operanden), z.erwartet);
}

// ---- the assembler accepts the rendered lines ---------------------------------

struct Probe {
  // The statement as it is rendered, with an empty comment field.
  STM_REC stm;
  bool nur_gross;  // needs JMP/CALL, ELPM or EIND
};

// Plausible statements of every kind except the interrupt table, which the
// frame writes itself.
std::vector<Probe> Probeprogramm() {
  // Every label that a branch or call targets is defined in this list or by a block's own output:
  // RESET, M_IF_01 and M_IF_03 as markers, M_IF_02 by STM_Bedingung, UP_TEST, and ISR_INT0 and
  // ISR_TIMER0 for the two used interrupt entries. The ASM block keys match the lines the avra
  // test supplies.
  return {
      {{STM_Marke, "", "RESET", ""}, false},
      {{STM_Stack_init, "", "", ""}, false},
      {{STM_Marke, "", "M_IF_01", ""}, false},
      {{STM_BRCC, "", "M_IF_01", ""}, false},
      {{STM_BRCS, "", "M_IF_01", ""}, false},
      {{STM_BREQ, "", "M_IF_01", ""}, false},
      {{STM_BRNE, "", "M_IF_01", ""}, false},
      {{STM_BRTS, "", "M_IF_01", ""}, false},
      {{STM_BRTC, "", "M_IF_01", ""}, false},
      {{STM_ADIW, "", "ZL", "ZH"}, false},
      {{STM_SBIW, "", "R24", "R25"}, false},
      {{STM_CP, "", "R20", "R16"}, false},
      {{STM_CPC, "", "R21", "R17"}, false},
      {{STM_CLI, "", "", ""}, false},
      {{STM_SEI, "", "", ""}, false},
      {{STM_DEC_dword, "", "", ""}, false},
      {{STM_DEC_2reg, "", "R4", "R5"}, false},
      {{STM_DEC_2reg_carry, "", "R6", "R7"}, false},
      {{STM_INC_dword, "", "", ""}, false},
      {{STM_INC_2reg, "", "R4", "R5"}, false},
      {{STM_INC_2reg_carry, "", "R6", "R7"}, false},
      {{STM_EIJMP, "", "RESET", ""}, true},
      {{STM_EICALL, "", "UP_TEST", ""}, true},
      {{STM_ELPM, "", "Z+", "R16"}, true},
      {{STM_JMP, "", "RESET", ""}, true},
      {{STM_CALL, "", "UP_TEST", ""}, true},
      {{STM_MOV, "", "R5", "R16"}, false},
      {{STM_MOVW, "", "R16", "R24"}, false},
      {{STM_OUT, "", "R16", "PORTB"}, false},
      {{STM_RJMP, "", "RESET", ""}, false},
      {{STM_RCALL, "", "UP_TEST", ""}, false},
      {{STM_ROL, "", "R17", ""}, false},
      {{STM_ROR, "", "R16", ""}, false},
      {{STM_LDS, "", "ZAEHLER", "R16"}, false},
      {{STM_LDI, "", "0xFF", "R16"}, false},
      {{STM_LDI_LOW, "", "TABELLE*2", "ZL"}, false},
      {{STM_LDI_HIGH, "", "TABELLE*2", "ZH"}, false},
      {{STM_LDI_Byte3, "", "TABELLE*2", "R28"}, false},
      {{STM_LSL, "", "R16", ""}, false},
      {{STM_LSR, "", "R19", ""}, false},
      {{STM_STS, "", "R16", "ZAEHLER"}, false},
      {{STM_VERGL_A_curr, "", "", ""}, false},
      {{STM_VERGL_B_curr, "", "", ""}, false},
      {{STM_VERGL_C_curr, "", "", ""}, false},
      {{STM_VERGL_byte, "", "R18", "R16"}, false},
      {{STM_VERGL_CP_word, "", "R18", "R16"}, false},
      {{STM_VERGL_CPC_word, "", "R19", "R17"}, false},
      {{STM_CPI, "", "0x0A", "R16"}, false},
      {{STM_LD, "", "Z+", "R16"}, false},
      {{STM_PUSH, "", "R0", ""}, false},
      {{STM_POP, "", "R0", ""}, false},
      {{STM_PUSH_R16, "", "", ""}, false},
      {{STM_PUSH_R16_2, "", "", ""}, false},
      {{STM_PUSH_R17, "", "", ""}, false},
      {{STM_PUSH_R17_2, "", "", ""}, false},
      {{STM_PUSH_R18, "", "", ""}, false},
      {{STM_PUSH_R19, "", "", ""}, false},
      {{STM_INC, "", "R16", ""}, false},
      {{STM_INC_word, "", "R16", "R17"}, false},
      {{STM_DEC, "", "R3", ""}, false},
      {{STM_DEC_word, "", "R2", "R3"}, false},
      {{STM_LSL_ROL, "", "R16", "R17"}, false},
      {{STM_LSR_byte, "", "R16", ""}, false},
      {{STM_LSR_ROR, "", "R17", "R16"}, false},
      {{STM_NOP, "", "", ""}, false},
      {{STM_AND, "", "R18", "R16"}, false},
      {{STM_OR, "", "R18", "R16"}, false},
      {{STM_CLR, "", "R1", ""}, false},
      {{STM_SER, "", "R16", ""}, false},
      {{STM_LPM, "", "Z", "R16"}, false},
      {{STM_SBI, "", "5", "PORTB"}, false},
      {{STM_SBR, "", "0x01", "R16"}, false},
      {{STM_CBI, "", "5", "PORTB"}, false},
      {{STM_CBR, "", "0x80", "R16"}, false},
      {{STM_TST, "", "R16", ""}, false},
      {{STM_BST, "", "3", "R16"}, false},
      {{STM_ST, "", "R16", "Z"}, false},
      {{STM_IN_byte, "", "PINB", "R16"}, false},
      {{STM_IN_word, "", "SPL", "R16"}, false},
      {{STM_IN_high, "", "SPL", "R17"}, false},
      {{STM_zuw_op_add_byte, "", "R18", "R16"}, false},
      {{STM_ADD, "", "R16", "ZL"}, false},
      {{STM_ADC, "", "R17", "ZH"}, false},
      {{STM_zuw_op_sub_byte, "", "R18", "R16"}, false},
      {{STM_SUB, "", "R20", "R16"}, false},
      {{STM_SBC, "", "R21", "R17"}, false},
      {{STM_zuw_op_mul_byte, "", "R18", "R16"}, false},
      {{STM_zuw_op_mul_word, "", "", ""}, false},
      {{STM_zuw_op_mul_dword, "", "", ""}, false},
      {{STM_zuw_op_div_byte, "", "", ""}, false},
      {{STM_zuw_op_div_word, "", "", ""}, false},
      {{STM_zuw_op_div_dword, "", "", ""}, false},
      {{STM_zuw_op_add_curr, "", "", ""}, false},
      {{STM_zuw_op_sub_curr, "", "", ""}, false},
      {{STM_zuw_op_mul_curr, "", "", ""}, false},
      {{STM_zuw_op_div_curr, "", "", ""}, false},
      {{STM_ASM_Block, "", "0010011", "0010013"}, false},
      {{STM_FOR_TO_byte, "", "", ""}, false},
      {{STM_FOR_TO_word, "", "", ""}, false},
      {{STM_FOR_TO_dword, "", "", ""}, false},
      {{STM_FOR_DOWNTO_byte, "", "", ""}, false},
      {{STM_FOR_DOWNTO_word, "", "", ""}, false},
      {{STM_FOR_DOWNTO_dword, "", "", ""}, false},
      {{STM_Bedingung, "", "M_IF_02", "M_IF_03"}, false},
      {{STM_Marke, "", "M_IF_03", ""}, false},
      {{STM_STRING_CONST_Laenge, "", "M_PRG_CONST_STRING_01", ""}, false},
      {{STM_STRING_CONST_kopieren, "", "M_PRG_CONST_STRING_02", "M_PRG_CONST_STRING_03"}, false},
      {{STM_STRING_VAR_Laenge, "", "M_PRG_VAR_STRING_04", ""}, false},
      {{STM_STRING_VAR_kopieren, "", "M_PRG_VAR_STRING_05", "M_PRG_VAR_STRING_06"}, false},
      {{STM_CHAR_anhaengen, "", "M_PRG_VAR_STRING_07", ""}, false},
      {{STM_STRING_speichern, "", "M_PRG_VAR_STRING_08", "M_PRG_VAR_STRING_09"}, false},
      {{STM_LDI_Adresse, "", "+1", "ZAEHLER"}, false},
      {{STM_ARRAY_lesen, "", "ZAEHLER", ""}, false},
      {{STM_RET, "", "", ""}, false},
      {{STM_Marke, "", "ISR_INT0", ""}, false},
      {{STM_ISR_Anfang, "", "", ""}, false},
      {{STM_ISR_Ende, "", "", ""}, false},
      {{STM_RETI, "", "", ""}, false},
      {{STM_Marke, "", "ISR_TIMER0", ""}, false},
      {{STM_RETI, "", "", ""}, false},
      {{STM_Marke, "", "UP_TEST", ""}, false},
      {{STM_RET, "", "", ""}, false},
  };
}

TEST(StatementAusgeben, AvraNimmtDieZeilenAn) {
  // Skipped, not failed, when avra is not installed at that path.
  if (!fs::exists("/usr/bin/avra")) GTEST_SKIP() << "/usr/bin/avra fehlt: Assemblerprobe uebersprungen";

  struct Geraet {
    const char* include;
    bool gross;
  };
  // One large controller that takes JMP/CALL, ELPM and EIND, and one small controller that does
  // not, so both branches of the flag-dependent kinds are assembled.
  const Geraet geraete[] = {{"m2560def.inc", true}, {"m8def.inc", false}};
  const std::vector<ISR_ZEILE_REC> isr = Beispiel_ISR_Liste();
  // Keys 0010011 up to 0010013 are copied by the STM_ASM_Block probe; the LDI after // must reach
  // the assembler as a comment.
  const Zeilen pre = {"0010010ASM", "0010011NOP", "0010012// LDI R16, 1", "0010013ENDASM;"};
  // The process id in the folder name keeps parallel test runs apart.
  const fs::path ordner =
      fs::temp_directory_path() / ("tv_stm_avra_" + std::to_string(::getpid()));

  for (const Geraet& g : geraete) {
    SCOPED_TRACE(g.include);
    // Emptied for each device, so the second run cannot see the files of the first.
    fs::remove_all(ordner);
    fs::create_directories(ordner);

    Ausgabe_Kontext k;
    k.hat_SPH = true;
    // ELPM and far jumps are enabled only for the large controller; both controllers have SPH.
    k.hat_ELPM = g.gross;
    k.JMP_Sprungdistanz = g.gross ? 2 : 1;
    k.ISR_LISTE = &isr;
    // With max_anzahl 4, entry 5 of the list is not emitted, so only ISR_INT0 and ISR_TIMER0 need
    // labels.
    k.ISR_max_anzahl = 4;
    k.ISR_Tabelle_benutzt = true;
    k.PRE_Liste = &pre;

    // The device definitions and a two-byte ZAEHLER in the data segment, so LDS/STS and the
    // ZAEHLER+1 operands resolve.
    Zeilen zeilen{std::string(".INCLUDE \"") + g.include + "\"", ".dseg", "ZAEHLER: .byte 2"};
    Bibliotheksliste bibliothek;
    // The frame: the code segment at 0, the reset jump in the form the controller takes, the
    // interrupt table, and then .ORG 0x0100 before the probe statements.
    for (const STM_REC& stm : {STM_REC{STM_cseg, "", "", ""}, STM_REC{STM_ORG_0, "", "", ""},
                               STM_REC{g.gross ? STM_JMP : STM_RJMP, "", "RESET", ""},
                               STM_REC{STM_ISR_Tabelle, "", "", ""},
                               STM_REC{STM_ORG, "", "0x0100", ""}})
      Statement_ausgeben(stm, k, zeilen, bibliothek);
    // The small controller gets only the probes that need none of JMP/CALL, ELPM or EIND.
    for (const Probe& p : Probeprogramm())
      if (g.gross || !p.nur_gross) Statement_ausgeben(p.stm, k, zeilen, bibliothek);
    // Stand-ins for the runtime routines, so that the calls resolve.
    for (const char* routine : {"ASM_UP_VER_A_CURR", "ASM_UP_VER_B_CURR", "ASM_UP_VER_C_CURR",
                                "ASM_UP_MUL16", "ASM_UP_MUL32", "ASM_UP_MDIV8", "ASM_UP_MDIV16",
                                "ASM_UP_MDIV32", "ASM_UP_ADD_CURR", "ASM_UP_SUB_CURR",
                                "ASM_UP_MUL_CURR", "ASM_UP_DIV_CURR"}) {
      zeilen.push_back(std::string(routine) + ":");
      zeilen.push_back(Befehlszeile("RET"));
    }
    // TABELLE is the flash label whose address the LDI_LOW/HIGH/Byte3 probes load.
    zeilen.push_back("TABELLE:");
    zeilen.push_back(".db    1, 2");
    {
      // The inner block closes the stream, flushing probe.asm before avra reads it; every line
      // ends in CR LF.
      std::ofstream f(ordner / "probe.asm", std::ios::binary);
      for (const std::string& z : zeilen) f << z << "\r\n";
    }
    std::vector<std::string> ausgabe;
    // avra runs in the folder with probe.asm as its only argument; its piped output is collected
    // for the messages below.
    const plattform::Prozess_Ergebnis e =
        plattform::Prozess_mit_Pipe_ausfuehren(ausgabe, ordner, "/usr/bin/avra", {"probe.asm"});
    std::string text;
    for (const std::string& z : ausgabe) text += z + "\n";
    // gestartet is false when avra could not be run at all, in which case the other checks would
    // say nothing.
    ASSERT_TRUE(e.gestartet) << text;
    EXPECT_EQ(e.exit_status, 0) << text;
    // The output must contain no Error and must contain the closing success line.
    EXPECT_EQ(text.find("Error"), std::string::npos) << text;
    EXPECT_NE(text.find("Assembly complete with no errors."), std::string::npos) << text;
  }
  // Removed once, after both devices.
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace tivora
