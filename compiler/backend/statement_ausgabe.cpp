// Rendering of intermediate statements: one table entry per statement kind
// says how the kind is written; only the interrupt jump table and inline
// assembler blocks need code of their own.
#include "compiler/backend/statement_ausgabe.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <span>

#include "compiler/frontend/pre_zeile.h"

namespace tivora {
namespace {

using Vorlagen = std::span<const std::string_view>;

// Indent written before every rendered mnemonic. The fixed lines below carry the same eight blanks
// in their text, so rendered and fixed lines start their mnemonics in the same column.
constexpr std::string_view kEinzug = "        ";
// Width of the mnemonic plus its padding when operands follow, e.g. "ADIW" and seven blanks.
// Befehl_schreiben widens it when a mnemonic needs more room.
constexpr std::size_t kMnemonicFeld = 11;

// How a statement kind is rendered. It picks the branch taken in both Statement_ausgeben and
// Statement_Umfang. Keine is the default of a fresh table entry, and the static_assert below
// rejects it for every kind in range.
enum class Form : uint8_t {
  Keine,          // no such kind: nothing is written
  Ohne,           // mnemonic without operands
  Eins,           // mnemonic S2
  Zwei,           // mnemonic S3, S2
  Vorlage,        // fixed lines; "$2" and "$3" stand for S2 and S3
  Aufruf,         // RCALL/CALL of a runtime routine that enters its files
  Sprungtabelle,  // the interrupt jump table
  Asm_Block,      // lines copied from the precompiled source
};

// Which device flag selects the `mit` lines of a Vorlage kind.
enum class Wahl : uint8_t { Keine, SPH, ELPM };

// One entry of the kind table. The form decides which fields are read: mnemonic for Ohne, Eins,
// Zwei and Aufruf; zeilen, mit and wahl for Vorlage; dateien for Aufruf. All views refer to string
// literals and namespace-scope constexpr arrays, which live for the whole program.
struct Art {
  Form form = Form::Keine;
  std::string_view mnemonic;  // for Aufruf: the routine label
  Vorlagen zeilen;            // Vorlage lines (flag clear)
  Vorlagen mit;               // Vorlage lines when the flag is set
  Wahl wahl = Wahl::Keine;
  Vorlagen dateien;  // runtime files of an Aufruf
};

// ---- fixed lines -----------------------------------------------------------

constexpr std::string_view kCseg[] = {".cseg"};
constexpr std::string_view kOrg0[] = {".ORG 0"};
// "$2" is replaced by the statement's S2 when the line is appended.
constexpr std::string_view kOrg[] = {".ORG $2"};
constexpr std::string_view kMarke[] = {"$2:"};
// Register pair written as S3:S2, so S3 goes left of the colon.
constexpr std::string_view kAdiw[] = {"        ADIW       $3:$2, 1"};
constexpr std::string_view kSbiw[] = {"        SBIW       $3:$2, 1"};
constexpr std::string_view kJmp[] = {"        JMP       $2"};
constexpr std::string_view kLdiLow[] = {"        LDI        $3, LOW($2)"};
constexpr std::string_view kLdiHigh[] = {"        LDI        $3, HIGH($2)"};
constexpr std::string_view kLdiByte3[] = {"        LDI        $3, Byte3($2)"};
// Reads the port one address above S2 into register S3.
constexpr std::string_view kInHigh[] = {"        IN         $3, $2+1"};
constexpr std::string_view kPushR16[] = {"        PUSH       R16"};
constexpr std::string_view kPushR17[] = {"        PUSH       R17"};
constexpr std::string_view kPushR18[] = {"        PUSH       R18"};
constexpr std::string_view kPushR19[] = {"        PUSH       R19"};

// The AVR MUL leaves its 16-bit product in R1:R0. Only the low byte in R0 is copied back into S3,
// so the result is the product modulo 256.
constexpr std::string_view kMulByte[] = {
    "        MUL        $3, $2",
    "        MOV        $3, R0",
};
// "$3$2" joins S3 and S2 with nothing between them, and R17:R16 receives the low and high byte of
// the resulting expression.
constexpr std::string_view kLdiAdresse[] = {
    "        LDI        R16, LOW($3$2)",
    "        LDI        R17, HIGH($3$2)",
};

// Chosen when the device flag hat_SPH is clear. Only SPL is loaded with the low byte of RAMEND.
constexpr std::string_view kStackOhneSph[] = {
    "        LDI        R16, LOW(RAMEND)",
    "        OUT        SPL, R16",
};
// Chosen when hat_SPH is set. SPH also receives the high byte of RAMEND.
constexpr std::string_view kStackMitSph[] = {
    "        LDI        R16, LOW(RAMEND)",
    "        OUT        SPL, R16",
    "        LDI        R16, HIGH(RAMEND)",
    "        OUT        SPH, R16",
};

// SEC followed by SBC with a zero register subtracts exactly the carry. The first SBC takes 1 off
// R16, and each later SBC passes the borrow on. Example: R17:R16 = 0x0100 gives R16 = 0xFF with a
// borrow, then R17 = 0x00.
constexpr std::string_view kDecDword[] = {
    "        CLR        R24",        "        SEC",
    "        SBC        R16, R24",   "        SBC        R17, R24",
    "        SBC        R18, R24",   "        SBC        R19, R24",
};
constexpr std::string_view kDec2Reg[] = {
    "        CLR        R24",
    "        SEC",
    "        SBC        $2, R24",
    "        SBC        $3, R24",
};
// Has no CLR or SEC. It relies on R24 still being zero and on the carry left by the statements
// before it, so it continues a chain that kDec2Reg or kDecDword began.
constexpr std::string_view kDec2RegCarry[] = {
    "        SBC        $2, R24",
    "        SBC        $3, R24",
};
// Mirrors kDecDword: the set carry is the 1 added to R16, and each ADC carries on into the next
// byte.
constexpr std::string_view kIncDword[] = {
    "        CLR        R24",        "        SEC",
    "        ADC        R16, R24",   "        ADC        R17, R24",
    "        ADC        R18, R24",   "        ADC        R19, R24",
};
constexpr std::string_view kInc2Reg[] = {
    "        CLR        R24",
    "        SEC",
    "        ADC        $2, R24",
    "        ADC        $3, R24",
};
// Continues a carry chain like kDec2RegCarry: R24 must still be zero and the carry must come from
// the preceding statement.
constexpr std::string_view kInc2RegCarry[] = {
    "        ADC        $2, R24",
    "        ADC        $3, R24",
};
// CLR is an EOR on AVR and leaves the carry from ADD untouched. The ADC therefore adds that carry
// to the high byte S3.
constexpr std::string_view kIncWord[] = {
    "        LDI        R20, 1",
    "        ADD        $2, R20",
    "        CLR        R20",
    "        ADC        $3, R20",
};
// Same scheme as kIncWord: the borrow of SUB survives CLR and is taken from S3 by SBC.
constexpr std::string_view kDecWord[] = {
    "        LDI        R20, 1",
    "        SUB        $2, R20",
    "        CLR        R20",
    "        SBC        $3, R20",
};
// LSL pushes the top bit of S2 into the carry, and ROL moves it into S3. The pair shifts the word
// S3:S2 left by one.
constexpr std::string_view kLslRol[] = {
    "        LSL        $2",
    "        ROL        $3",
};
// LSR pushes the low bit of S2 into the carry, and ROR moves it into the top of S3.
constexpr std::string_view kLsrRor[] = {
    "        LSR        $2",
    "        ROR        $3",
};
// ZL serves as scratch for the EIND value and is only loaded with the low byte afterwards.
// Reordering the lines would overwrite EIND's source or Z.
constexpr std::string_view kEijmp[] = {
    "        LDI   ZL,byte3($2)", "        OUT   EIND,ZL", "        LDI   ZL,low($2)",
    "        LDI   ZH,high($2)",  "        EIJMP",
};
// Same sequence as kEijmp, ending in EICALL instead of EIJMP.
constexpr std::string_view kEicall[] = {
    "        LDI   ZL,byte3($2)", "        OUT   EIND,ZL", "        LDI   ZL,low($2)",
    "        LDI   ZH,high($2)",  "        EICALL",
};

// FOR loops: the end value lies on the stack, the counter from R16 up.
constexpr std::string_view kForToByte[] = {
    "        POP        R16",
    "        PUSH       R16",
    "        CP         R16, R17",
};
// POP followed by PUSH reads the end value without taking it off the stack. The operands of CP are
// swapped against kForToByte, so the carry means the opposite comparison.
constexpr std::string_view kForDowntoByte[] = {
    "        POP        R16",
    "        PUSH       R16",
    "        CP         R17, R16",
};
// The high byte was pushed last, so it is popped first into R17. It is pushed back in the reverse
// order, leaving the stack as it was.
constexpr std::string_view kForToWord[] = {
    "        POP        R17",      "        POP        R16",      "        PUSH       R16",
    "        PUSH       R17",      "        CP         R16, R18", "        CPC        R17, R19",
};
constexpr std::string_view kForDowntoWord[] = {
    "        POP        R17",      "        POP        R16",      "        PUSH       R16",
    "        PUSH       R17",      "        CP         R18, R16", "        CPC        R19, R17",
};
// Reads four end-value bytes the same way and compares R19..R16 with R23..R20, byte for byte from
// the low end, via CP and then CPC.
constexpr std::string_view kForToDword[] = {
    "        POP        R19",      "        POP        R18",      "        POP        R17",
    "        POP        R16",      "        PUSH       R16",      "        PUSH       R17",
    "        PUSH       R18",      "        PUSH       R19",      "        CP         R16, R20",
    "        CPC        R17, R21", "        CPC        R18, R22", "        CPC        R19, R23",
};
constexpr std::string_view kForDowntoDword[] = {
    "        POP        R19",      "        POP        R18",      "        POP        R17",
    "        POP        R16",      "        PUSH       R16",      "        PUSH       R17",
    "        PUSH       R18",      "        PUSH       R19",      "        CP         R20, R16",
    "        CPC        R21, R17", "        CPC        R22, R18", "        CPC        R23, R19",
};

// When R16 equals 0xFF, BREQ hops over the RJMP to the label $2 placed directly after it.
// Otherwise RJMP goes to $3. BREQ therefore only needs to reach one line ahead.
constexpr std::string_view kBedingung[] = {
    "        CPI        R16, 0xFF",
    "        BREQ       $2",
    "        RJMP       $3",
    "$2:",
};
// Long form, written instead of any Vorlage kind whose wide form is requested. JMP reaches targets
// beyond the range of RJMP, while BREQ still only hops one line.
constexpr std::string_view kBedingungWeit[] = {
    "        CPI        R16, 0xFF",
    "        BREQ       $2",
    "        JMP        $3",
    "$2:",
};

// String copy protocol: R16 maximum length of the target, R17 characters
// collected, Z the source, R18 characters still to copy, R19 one character.
constexpr std::string_view kStringConstLaengeLpm[] = {
    "        MOV        R20, R16    ; maximale Laenge",
    "        SUB        R20, R17    ; noch maximal zu kopierende Laenge",
    "        LPM        R18, Z+     ; R18 = Laenge der zu kopierenden STRING-Konstante",
    "        CP         R20, R18    ; Restlaenge < Lange der STRING",
    "        BRCC       $2",
    "        MOV        R18, R20    ; ... wenn ja, wird die Restlaenge geladen",
    "$2:",
};
// ELPM variant of the length step, chosen when hat_ELPM is set.
constexpr std::string_view kStringConstLaengeElpm[] = {
    "        MOV        R20, R16    ; maximale Laenge",
    "        SUB        R20, R17    ; noch maximal zu kopierende Laenge",
    "        ELPM       R18, Z+     ; R18 = Laenge der zu kopierenden STRING-Konstante",
    "        CP         R20, R18    ; Restlaenge < Lange der STRING",
    "        BRCC       $2",
    "        MOV        R18, R20    ; ... wenn ja, wird die Restlaenge geladen",
    "$2:",
};
// Example: R16 = 20 and R17 = 15 give R20 = 5 characters of room. A source of length 8 sets the
// carry on CP, so BRCC falls through and R18 becomes 5. A source of length 3 branches, and R18
// stays 3.
constexpr std::string_view kStringVarLaenge[] = {
    "        MOV        R20, R16    ; maximale Laenge",
    "        SUB        R20, R17    ; noch maximal zu kopierende Laenge",
    "        LD         R18, Z+     ; R18 = Laenge der zu kopierenden STRING-Konstante",
    "        CP         R20, R18    ; Restlaenge < Lange der STRING",
    "        BRCC       $2",
    "        MOV        R18, R20    ; ... wenn ja, wird die Restlaenge geladen",
    "$2:",
};
// Zero length jumps straight to $3. Otherwise each character from program memory is pushed, R17
// counts it and R18 counts down to zero, so the stack collects the characters in reading order.
constexpr std::string_view kStringConstKopierenLpm[] = {
    "        CPI        R18, 0",
    "        BREQ       $3",
    "$2:",
    "        LPM        R19, Z+      ; Einlesen des Zeichen in R19",
    "        PUSH       R19",
    "        INC        R17",
    "        DEC        R18",
    "        CPI        R18, 0",
    "        BRNE       $2",
    "$3:",
};
constexpr std::string_view kStringConstKopierenElpm[] = {
    "        CPI        R18, 0",
    "        BREQ       $3",
    "$2:",
    "        ELPM       R19, Z+      ; Einlesen des Zeichen in R19",
    "        PUSH       R19",
    "        INC        R17",
    "        DEC        R18",
    "        CPI        R18, 0",
    "        BRNE       $2",
    "$3:",
};
// Same loop as kStringConstKopierenLpm, reading the source from data memory through LD.
constexpr std::string_view kStringVarKopieren[] = {
    "        CPI        R18, 0",
    "        BREQ       $3",
    "$2:",
    "        LD         R19, Z+      ; Einlesen des Zeichen in R19",
    "        PUSH       R19",
    "        INC        R17",
    "        DEC        R18",
    "        CPI        R18, 0",
    "        BRNE       $2",
    "$3:",
};
// R20 is the room left. CPI R20, 1 sets the carry only when R20 is 0, and in that case the
// character in R19 is not pushed.
constexpr std::string_view kCharAnhaengen[] = {
    "        MOV        R20, R16    ; maximale Laenge",
    "        SUB        R20, R17    ; noch maximal zu kopierende Laenge",
    "        CPI        R20, 1      ; Restlaenge < Lange der STRING",
    "        BRCS       $2",
    "        PUSH       R19",
    "        INC        R17",
    "$2:",
};
// The blank after "0" in the CPI line belongs to the line.
constexpr std::string_view kStringSpeichern[] = {
    "        CLR        R21",
    "        MOV        R20, R17",
    "        INC        R20",
    "        ADD        ZL, R20      ; Z:=Z+R17+1",
    "        ADC        ZH, R21",
    "        CPI        R17, 0",
    "        BREQ       $3",
    "        MOV        R16, R17",
    "$2:",
    "        POP        R19",
    "        ST         -Z, R19",
    "        DEC        R16",
    "        CPI        R16, 0 ",
    "        BRNE       $2",
    "$3:",
    "        ST         -Z, R17",
};

// Interrupt routines save R16 and SREG only.
constexpr std::string_view kIsrAnfang[] = {
    "        PUSH       R16",
    "        IN         R16,SREG",
    "        PUSH       R16",
};
// Undoes kIsrAnfang in reverse order: SREG is restored from the inner push, then R16 from the
// outer one.
constexpr std::string_view kIsrEnde[] = {
    "        POP        R16",
    "        OUT        SREG,R16",
    "        POP        R16",
};

// Z is loaded from the word variable named by S2. The offset in R17:R16 is added with carry into
// ZH, and the byte read replaces R16.
constexpr std::string_view kArrayLesen[] = {
    "        LDS        ZL, $2",
    "        LDS        ZH, $2+1",
    "        ADD        ZL, R16",
    "        ADC        ZH, R17",
    "        LD         R16, Z",
};

// ---- runtime routine files -------------------------------------------------

constexpr std::string_view kVerAcurr[] = {"ASM_UP_VER_A_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM"};
// Runtime files that an Aufruf kind adds to the library. Shared tool files appear in several
// lists; Statement_ausgeben adds a file only if the library does not hold it yet.
constexpr std::string_view kVerBcurr[] = {"ASM_UP_VER_B_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM"};
constexpr std::string_view kVerCcurr[] = {"ASM_UP_VER_C_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM"};
constexpr std::string_view kMul16[] = {"ASM_UP_MUL16.ASM"};
constexpr std::string_view kMul32[] = {"ASM_UP_MUL32.ASM"};
constexpr std::string_view kDiv8[] = {"ASM_UP_DIV8.ASM"};
constexpr std::string_view kDiv16[] = {"ASM_UP_DIV16.ASM"};
constexpr std::string_view kDiv32[] = {"ASM_UP_DIV32.ASM"};
constexpr std::string_view kAddCurr[] = {"ASM_UP_ADD_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM"};
constexpr std::string_view kSubCurr[] = {"ASM_UP_SUB_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM"};
constexpr std::string_view kMulCurr[] = {"ASM_UP_MUL_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM",
                                         "ASM_UP_CURR_TOOL02.ASM"};
constexpr std::string_view kDivCurr[] = {"ASM_UP_DIV_CURR.ASM", "ASM_UP_CURR_TOOL01.ASM",
                                         "ASM_UP_CURR_TOOL02.ASM"};

// ---- the kind table --------------------------------------------------------

constexpr std::array<Art, STM_ART_MAX + 1> Arten_bauen() {
  // Value-initialised, so every kind without a setzen call keeps Form::Keine and fails the
  // static_assert.
  std::array<Art, STM_ART_MAX + 1> t{};
  // Overwrites the whole entry of kind a, so a later call for the same kind replaces an earlier
  // one.
  auto setzen = [&t](STM_Art a, Form form, std::string_view mnemonic = {}, Vorlagen zeilen = {},
                     Vorlagen mit = {}, Wahl wahl = Wahl::Keine, Vorlagen dateien = {}) {
    Art& e = t[static_cast<std::size_t>(a)];
    e.form = form;
    e.mnemonic = mnemonic;
    e.zeilen = zeilen;
    e.mit = mit;
    e.wahl = wahl;
    e.dateien = dateien;
  };
  auto ohne = [&](STM_Art a, std::string_view m) { setzen(a, Form::Ohne, m); };
  auto eins = [&](STM_Art a, std::string_view m) { setzen(a, Form::Eins, m); };
  auto zwei = [&](STM_Art a, std::string_view m) { setzen(a, Form::Zwei, m); };
  auto fest = [&](STM_Art a, Vorlagen z) { setzen(a, Form::Vorlage, {}, z); };
  // Vorlage kind whose lines depend on a device flag: ohne_flag go to zeilen, mit_flag go to mit.
  auto wahl = [&](STM_Art a, Wahl w, Vorlagen ohne_flag, Vorlagen mit_flag) {
    setzen(a, Form::Vorlage, {}, ohne_flag, mit_flag, w);
  };
  // The routine label is stored as mnemonic and is written after RCALL or CALL. The file list is
  // kept separately from the label.
  auto aufruf = [&](STM_Art a, std::string_view routine, Vorlagen dateien) {
    setzen(a, Form::Aufruf, routine, {}, {}, Wahl::Keine, dateien);
  };

  // Two-operand kinds are written as "mnemonic S3, S2", so S3 is the first operand on the line.
  zwei(STM_CP, "CP");
  zwei(STM_CPC, "CPC");
  zwei(STM_ELPM, "ELPM");
  zwei(STM_MOV, "MOV");
  zwei(STM_MOVW, "MOVW");
  zwei(STM_OUT, "OUT");
  zwei(STM_LDS, "LDS");
  zwei(STM_LDI, "LDI");
  zwei(STM_STS, "STS");
  // Several kinds share one mnemonic and differ only in how earlier stages use them.
  zwei(STM_VERGL_byte, "CP");
  zwei(STM_VERGL_CP_word, "CP");
  zwei(STM_VERGL_CPC_word, "CPC");
  zwei(STM_CPI, "CPI");
  zwei(STM_LD, "LD");
  zwei(STM_AND, "AND");
  zwei(STM_OR, "OR");
  zwei(STM_LPM, "LPM");
  zwei(STM_SBI, "SBI");
  zwei(STM_SBR, "SBR");
  zwei(STM_CBI, "CBI");
  zwei(STM_CBR, "CBR");
  zwei(STM_BST, "BST");
  zwei(STM_ST, "ST");
  zwei(STM_IN_byte, "IN");
  zwei(STM_IN_word, "IN");
  zwei(STM_zuw_op_add_byte, "ADD");
  zwei(STM_ADD, "ADD");
  zwei(STM_ADC, "ADC");
  zwei(STM_zuw_op_sub_byte, "SUB");
  zwei(STM_SUB, "SUB");
  zwei(STM_SBC, "SBC");

  // One-operand kinds are written as "mnemonic S2". Those with a wide form are written with JMP
  // instead when a long jump is asked for.
  eins(STM_BRCC, "BRCC");
  eins(STM_BRCS, "BRCS");
  eins(STM_BREQ, "BREQ");
  eins(STM_BRNE, "BRNE");
  eins(STM_BRTS, "BRTS");
  eins(STM_BRTC, "BRTC");
  eins(STM_RJMP, "RJMP");
  eins(STM_ROL, "ROL");
  eins(STM_ROR, "ROR");
  eins(STM_LSL, "LSL");
  eins(STM_LSR, "LSR");
  eins(STM_PUSH, "PUSH");
  eins(STM_POP, "POP");
  eins(STM_INC, "INC");
  eins(STM_DEC, "DEC");
  eins(STM_LSR_byte, "LSR");
  eins(STM_CLR, "CLR");
  eins(STM_SER, "SER");
  eins(STM_TST, "TST");
  eins(STM_RCALL, "RCALL");
  eins(STM_CALL, "CALL");

  ohne(STM_CLI, "CLI");
  ohne(STM_RET, "RET");
  ohne(STM_RETI, "RETI");
  ohne(STM_SEI, "SEI");
  ohne(STM_NOP, "NOP");

  // Four lines on devices with SPH, two without.
  wahl(STM_Stack_init, Wahl::SPH, kStackOhneSph, kStackMitSph);
  fest(STM_cseg, kCseg);
  fest(STM_ORG_0, kOrg0);
  fest(STM_Marke, kMarke);
  fest(STM_ADIW, kAdiw);
  fest(STM_DEC_dword, kDecDword);
  fest(STM_DEC_2reg, kDec2Reg);
  fest(STM_DEC_2reg_carry, kDec2RegCarry);
  fest(STM_EIJMP, kEijmp);
  fest(STM_EICALL, kEicall);
  fest(STM_INC_dword, kIncDword);
  fest(STM_INC_2reg, kInc2Reg);
  fest(STM_INC_2reg_carry, kInc2RegCarry);
  fest(STM_JMP, kJmp);
  fest(STM_ORG, kOrg);
  fest(STM_LDI_LOW, kLdiLow);
  fest(STM_LDI_HIGH, kLdiHigh);
  fest(STM_LDI_Byte3, kLdiByte3);
  fest(STM_SBIW, kSbiw);
  fest(STM_PUSH_R16, kPushR16);
  fest(STM_PUSH_R16_2, kPushR16);
  fest(STM_PUSH_R17, kPushR17);
  fest(STM_PUSH_R17_2, kPushR17);
  fest(STM_PUSH_R18, kPushR18);
  fest(STM_PUSH_R19, kPushR19);
  fest(STM_INC_word, kIncWord);
  fest(STM_DEC_word, kDecWord);
  fest(STM_LSL_ROL, kLslRol);
  fest(STM_LSR_ROR, kLsrRor);
  fest(STM_IN_high, kInHigh);
  fest(STM_zuw_op_mul_byte, kMulByte);
  fest(STM_FOR_TO_byte, kForToByte);
  fest(STM_FOR_TO_word, kForToWord);
  fest(STM_FOR_TO_dword, kForToDword);
  fest(STM_FOR_DOWNTO_byte, kForDowntoByte);
  fest(STM_FOR_DOWNTO_word, kForDowntoWord);
  fest(STM_FOR_DOWNTO_dword, kForDowntoDword);
  fest(STM_Bedingung, kBedingung);
  // Both string steps switch to ELPM variants when hat_ELPM is set.
  wahl(STM_STRING_CONST_Laenge, Wahl::ELPM, kStringConstLaengeLpm, kStringConstLaengeElpm);
  wahl(STM_STRING_CONST_kopieren, Wahl::ELPM, kStringConstKopierenLpm, kStringConstKopierenElpm);
  fest(STM_STRING_VAR_Laenge, kStringVarLaenge);
  fest(STM_STRING_VAR_kopieren, kStringVarKopieren);
  fest(STM_CHAR_anhaengen, kCharAnhaengen);
  fest(STM_STRING_speichern, kStringSpeichern);
  fest(STM_ISR_Anfang, kIsrAnfang);
  fest(STM_ISR_Ende, kIsrEnde);
  fest(STM_LDI_Adresse, kLdiAdresse);
  fest(STM_ARRAY_lesen, kArrayLesen);

  // Call kinds render as a single call instruction. Their files only reach the library when a
  // statement of the kind is rendered.
  aufruf(STM_VERGL_A_curr, "ASM_UP_VER_A_CURR", kVerAcurr);
  aufruf(STM_VERGL_B_curr, "ASM_UP_VER_B_CURR", kVerBcurr);
  aufruf(STM_VERGL_C_curr, "ASM_UP_VER_C_CURR", kVerCcurr);
  aufruf(STM_zuw_op_mul_word, "ASM_UP_MUL16", kMul16);
  aufruf(STM_zuw_op_mul_dword, "ASM_UP_MUL32", kMul32);
  aufruf(STM_zuw_op_div_byte, "ASM_UP_MDIV8", kDiv8);
  aufruf(STM_zuw_op_div_word, "ASM_UP_MDIV16", kDiv16);
  aufruf(STM_zuw_op_div_dword, "ASM_UP_MDIV32", kDiv32);
  aufruf(STM_zuw_op_add_curr, "ASM_UP_ADD_CURR", kAddCurr);
  aufruf(STM_zuw_op_sub_curr, "ASM_UP_SUB_CURR", kSubCurr);
  aufruf(STM_zuw_op_mul_curr, "ASM_UP_MUL_CURR", kMulCurr);
  aufruf(STM_zuw_op_div_curr, "ASM_UP_DIV_CURR", kDivCurr);

  // These two forms carry no table data; their lines come from Sprungtabelle_ausgeben and
  // Asm_Block_ausgeben.
  setzen(STM_ISR_Tabelle, Form::Sprungtabelle);
  setzen(STM_ASM_Block, Form::Asm_Block);
  return t;
}

// Built at compile time, so a lookup is a plain array index.
constexpr auto kArten = Arten_bauen();

constexpr bool Alle_Arten_belegt() {
  for (int32_t a = STM_ART_MIN; a <= STM_ART_MAX; ++a)
    if (kArten[a].form == Form::Keine) return false;
  return true;
}
// Adding a kind inside STM_ART_MIN..STM_ART_MAX without a setzen call stops compilation here.
static_assert(Alle_Arten_belegt(), "every statement kind needs a rendering");

// ---- writing lines ---------------------------------------------------------

// Writes "        " + mnemonic in its field + operands into `s`. Without
// operands the field is not padded, so the line has no trailing blanks.
void Befehl_schreiben(std::string& s, std::string_view mnemonic, std::string_view op1 = {},
                      std::string_view trenner = {}, std::string_view op2 = {}) {
  // Operand length decides the field width. Example: MOV with "R16", ", " and "R17" gives 8. The
  // field is then max(4, 11) = 11, and the whole line is 8 + 11 + 8 = 27 characters.
  const std::size_t operanden = op1.size() + trenner.size() + op2.size();
  // "+ 1" keeps at least one blank after a mnemonic of 11 or more characters. With no operands the
  // field is exactly the mnemonic, so "RET" yields "        RET".
  const std::size_t feld =
      operanden == 0 ? mnemonic.size() : std::max(mnemonic.size() + 1, kMnemonicFeld);
  // The line starts as blanks (indent and field padding); the texts are
  // copied into their places.
  const std::size_t anfang = s.size();
  // One append sizes the whole line. The blanks already in it become the indent and the field
  // padding, and nothing else needs to be written for them.
  s.append(kEinzug.size() + feld + operanden, ' ');
  // Points to the first byte after the indent. Taking the pointer after the append matters because
  // the append may have moved the buffer.
  char* z = s.data() + anfang + kEinzug.size();
  // Copies one text at z and advances z past it. memcpy is skipped for an empty view, whose data
  // pointer may be null.
  const auto kopieren = [&z](std::string_view t) {
    if (!t.empty()) std::memcpy(z, t.data(), t.size());
    z += t.size();
  };
  kopieren(mnemonic);
  // Skips the padding blanks that the append already wrote.
  z += feld - mnemonic.size();
  kopieren(op1);
  kopieren(trenner);
  kopieren(op2);
}

// Appends one Vorlage line with "$2" and "$3" replaced by S2 and S3.
template <typename Zeilen>
void Vorlage_anfuegen(std::string_view vorlage, const STM_REC& stm, Zeilen& zeilen) {
  // Reports whether position i starts "$2" or "$3" and returns the matching operand. A '$'
  // followed by any other character, or a '$' at the end, is kept as text.
  auto platzhalter = [&](std::size_t i) -> const std::string* {
    if (vorlage[i] != '$' || i + 1 >= vorlage.size()) return nullptr;
    if (vorlage[i + 1] == '2') return &stm.S2;
    if (vorlage[i + 1] == '3') return &stm.S3;
    return nullptr;
  };
  // Lines without '$' are appended unchanged, with no scan.
  if (vorlage.find('$') == std::string_view::npos) {
    zeilen.emplace_back(vorlage);
    return;
  }
  // First pass: measures the finished line so the second pass can fill it after a single reserve.
  // Example: "$2:" with S2 = "L5" measures 3 and gives "L5:".
  std::size_t laenge = 0;
  for (std::size_t i = 0; i < vorlage.size(); ++i) {
    if (const std::string* op = platzhalter(i)) {
      laenge += op->size();
      ++i;
    } else {
      ++laenge;
    }
  }
  // The new line is created in place in the container and filled through this reference.
  std::string& s = zeilen.emplace_back();
  s.reserve(laenge);
  for (std::size_t i = 0; i < vorlage.size(); ++i) {
    if (const std::string* op = platzhalter(i)) {
      s.append(*op);
      ++i;
    } else {
      s.push_back(vorlage[i]);
    }
  }
}

// The interrupt jump table: one block per used vector, in vector order.
template <typename Zeilen>
void Sprungtabelle_ausgeben(const Ausgabe_Kontext& k, Zeilen& zeilen) {
  // Writes nothing unless the table was asked for and a vector list exists.
  if (!k.ISR_Tabelle_benutzt || k.ISR_LISTE == nullptr) return;
  const std::vector<ISR_ZEILE_REC>& liste = *k.ISR_LISTE;
  // Index 0 is never written, and the last index is capped by both ISR_max_anzahl (negative counts
  // as 0) and the list size. Example: ISR_max_anzahl 25 with 10 entries writes indices 1..9; an
  // empty list writes nothing.
  const std::size_t letzter =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(k.ISR_max_anzahl, 0)),
                            liste.empty() ? 0 : liste.size() - 1);
  // JMP_Sprungdistanz 2 selects the long jump; any other value selects RJMP.
  const std::string_view sprung = k.JMP_Sprungdistanz == 2 ? "JMP" : "RJMP";
  for (std::size_t i = 1; i <= letzter; ++i) {
    const ISR_ZEILE_REC& e = liste[i];
    if (!e.benutzt) continue;
    // Each used vector gets four lines: a blank line, its remark as a comment, its .ORG and the
    // jump to its routine.
    zeilen.emplace_back(" ");
    zeilen.emplace_back("; ").append(e.Bemerkung);
    zeilen.emplace_back(".ORG ").append(e.ORG);
    Befehl_schreiben(zeilen.emplace_back(), sprung, e.ISR_Name);
  }
}

// Whether the device flag of a Vorlage kind selects its `mit` lines.
bool Flag_gesetzt(const Art& art, const Ausgabe_Kontext& k) {
  // A kind with Wahl::Keine never selects its mit lines.
  return (art.wahl == Wahl::SPH && k.hat_SPH) || (art.wahl == Wahl::ELPM && k.hat_ELPM);
}

// The instruction of a kind with one fixed instruction: JMP for the long
// form of its jump.
std::string_view Befehl_der_Art(const Art& art, bool weit) { return weit ? "JMP" : art.mnemonic; }

// The call of a run-time routine: CALL where the controller has it.
std::string_view Aufrufbefehl(const Ausgabe_Kontext& k) { return k.JMP_Sprungdistanz == 2 ? "CALL" : "RCALL"; }

// True only when the line has at least PRE_PRAEFIX characters and its first PRE_PRAEFIX characters
// equal praefix. A praefix of any other length never matches.
bool Hat_Praefix(std::string_view zeile, std::string_view praefix) {
  return zeile.size() >= PRE_PRAEFIX && zeile.substr(0, PRE_PRAEFIX) == praefix;
}

// Copies the precompiled lines between the prefixes S2 and S3, then a blank line. Without a
// PRE_Liste only the blank line is written.
template <typename Zeilen>
void Asm_Block_ausgeben(const STM_REC& stm, const Ausgabe_Kontext& k, Zeilen& zeilen) {
  if (k.PRE_Liste != nullptr) {
    const std::vector<std::string>& pre = *k.PRE_Liste;
    // PRE_Index, when present, lets the first line be found from an index instead of a linear
    // search.
    const auto [von, bis] = Asm_Block_Bereich(pre, stm.S2, stm.S3, k.PRE_Index);
    for (std::size_t i = von; i < bis; ++i) zeilen.push_back(Asm_Block_Zeile(pre[i]));
  }
  zeilen.emplace_back(" ");
}

}  // namespace

namespace {

// File and line of a prefix of seven digits.
std::optional<std::pair<std::size_t, std::size_t>> Datei_und_Zeile(std::string_view zeile) {
  // A line is only indexed when its first PRE_PRAEFIX characters are all digits. PRE_Datei and
  // PRE_Zeile then read file and line from it.
  if (zeile.size() < PRE_PRAEFIX) return std::nullopt;
  for (std::size_t i = 0; i < PRE_PRAEFIX; ++i)
    if (zeile[i] < '0' || zeile[i] > '9') return std::nullopt;
  return std::pair{static_cast<std::size_t>(PRE_Datei(zeile)), static_cast<std::size_t>(PRE_Zeile(zeile))};
}

}  // namespace

// Finds the first precompiled line carrying a given prefix. It returns nullopt when praefix is not
// a digit prefix of length PRE_PRAEFIX, so the caller searches by itself. It returns pre_.size()
// when the prefix is valid but absent, which yields an empty range.
std::optional<std::size_t> PRE_Stellen::erste(std::string_view praefix) const {
  // The index is built on the first call only, and later calls reuse je_datei_.
  if (!gelesen_) {
    gelesen_ = true;
    for (std::size_t i = 0; i < pre_.size(); ++i) {
      const auto dz = Datei_und_Zeile(pre_[i]);
      if (!dz) continue;
      const auto [datei, zeile] = *dz;
      // Rows grow on demand, so file and line numbers index directly, with zeros in the gaps.
      if (je_datei_.size() <= datei) je_datei_.resize(datei + 1);
      std::vector<uint32_t>& zeilen = je_datei_[datei];
      if (zeilen.size() <= zeile) zeilen.resize(zeile + 1, 0);
      if (zeilen[zeile] == 0) zeilen[zeile] = static_cast<uint32_t>(i + 1);
    }
  }
  // Anything other than a full-length digit prefix gives nullopt.
  const auto dz = praefix.size() == PRE_PRAEFIX ? Datei_und_Zeile(praefix) : std::nullopt;
  if (!dz) return std::nullopt;
  const auto [datei, zeile] = *dz;
  // Out-of-range numbers and unset slots both mean "valid prefix, not present".
  if (datei >= je_datei_.size() || zeile >= je_datei_[datei].size() || je_datei_[datei][zeile] == 0) return pre_.size();
  return je_datei_[datei][zeile] - 1;
}

// Returns the half-open index range of the lines from the first line with prefix anfang up to, but
// not including, the next line with prefix ende.
std::pair<std::size_t, std::size_t> Asm_Block_Bereich(const std::vector<std::string>& pre,
                                                      std::string_view anfang, std::string_view ende,
                                                      const PRE_Stellen* stellen) {
  // Equal prefixes give an empty range at 0.
  if (anfang == ende) return {0, 0};
  // With no index, or when the index returns nullopt, the search falls back to find_if over all
  // lines.
  const std::optional<std::size_t> bekannt = stellen != nullptr ? stellen->erste(anfang) : std::nullopt;
  const auto erste = bekannt ? pre.begin() + static_cast<std::ptrdiff_t>(*bekannt)
                             : std::find_if(pre.begin(), pre.end(), [&](const std::string& z) {
                                 return Hat_Praefix(z, anfang);
                               });
  // The search for ende starts after the first line, so a block is never closed by its own opening
  // line.
  auto letzte = erste;
  // If anfang is absent, erste is end and the range is empty at pre.size(). If ende is absent, the
  // range runs to the last line.
  if (letzte != pre.end()) ++letzte;
  while (letzte != pre.end() && !Hat_Praefix(*letzte, ende)) ++letzte;
  return {static_cast<std::size_t>(erste - pre.begin()), static_cast<std::size_t>(letzte - pre.begin())};
}

// Turns one precompiled line into an assembler line. Its text (from PRE_Text) starting with "// "
// becomes a "; " comment without those three characters; text starting with "{$" is kept whole
// behind "; "; any other text is copied as is.
std::string Asm_Block_Zeile(std::string_view pre_zeile) {
  const std::string_view text = PRE_Text(pre_zeile);
  std::string zeile;
  if (text.starts_with("// ")) {
    zeile = "; ";
    zeile += text.substr(3);
  } else if (text.starts_with("{$")) {
    zeile = "; ";
    zeile += text;
  } else {
    zeile = text;
  }
  // Only lines now starting with ';' can be changed by this call.
  Kommentarzeile_sichern(zeile);
  return zeile;
}

namespace {

// Bytes below 0x20 other than tab, and DEL, count as unsafe.
bool Unsicher(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

bool Byteweise_unsicher(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return Unsicher(static_cast<unsigned char>(c)); });
}

// Whether a text holds a byte Unsicher() finds. Eight bytes are tested at
// once for one below 0x20 or DEL; only from a block that may hold one (a
// tab too) on is each byte looked at.
bool Hat_unsichere_Zeichen(std::string_view text) {
  // k01 repeats a byte value in all eight lanes when multiplied, and k80 selects the top bit of
  // each lane.
  constexpr uint64_t k01 = 0x0101010101010101ULL;
  constexpr uint64_t k80 = 0x8080808080808080ULL;
  std::size_t i = 0;
  // Whole 8-byte blocks only; a shorter tail is left to the byte check below.
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t x = 0;
    // memcpy loads the eight bytes without any alignment requirement on the text.
    std::memcpy(&x, text.data() + i, 8);
    // XOR with 0x7F in every lane turns each DEL byte into zero.
    const uint64_t d = x ^ (k01 * 0x7F);
    // (x - 0x20 per lane) & ~x sets a lane's top bit for bytes below 0x20, and the same test on d
    // finds zero lanes. Borrows across lanes and tabs can also set it, so a flagged block is only
    // a candidate.
    if ((((x - k01 * 0x20) & ~x) | ((d - k01) & ~d)) & k80) break;
  }
  // Checks every byte from the first flagged block on, or just the tail when no block was flagged.
  // This also clears a block flagged only for a tab.
  return Byteweise_unsicher(text.substr(i));
}

}  // namespace

// Rewrites only lines starting with ';'. Each unsafe byte becomes a \x escape with two hex digits,
// e.g. "; ab" with byte 0x01 becomes "; ab\x01".
void Kommentarzeile_sichern(std::string& zeile) {
  if (zeile.empty() || zeile.front() != ';') return;
  const auto unsicher = Unsicher;
  // A comment line ending in a backslash is rewritten too, so that its last byte becomes an escape
  // and the line no longer ends in a backslash.
  const bool ende_mit_rueckstrich = zeile.back() == '\\';
  // Most lines need no copy and leave here unchanged.
  if (!ende_mit_rueckstrich && !Hat_unsichere_Zeichen(zeile)) return;
  std::string sicher;
  sicher.reserve(zeile.size() + 16);
  for (std::size_t i = 0; i < zeile.size(); ++i) {
    const auto c = static_cast<unsigned char>(zeile[i]);
    if (unsicher(c) || (ende_mit_rueckstrich && i + 1 == zeile.size())) {
      char zahl[8];
      // "\x" plus two hex digits plus the terminator fits into the 8-byte buffer.
      std::snprintf(zahl, sizeof zahl, "\\x%02X", c);
      sicher += zahl;
    } else {
      sicher += static_cast<char>(c);
    }
  }
  zeile = std::move(sicher);
}

// One instruction line with a single operand text, laid out like every rendered line.
std::string Befehlszeile(std::string_view mnemonic, std::string_view operanden) {
  std::string s;
  Befehl_schreiben(s, mnemonic, operanden);
  return s;
}

// Appends the lines of one statement to zeilen and records the runtime files it needs in
// bibliothek. Kinds outside STM_ART_MIN..STM_ART_MAX write nothing.
template <typename Zeilen>
void Statement_ausgeben(const STM_REC& stm, const Ausgabe_Kontext& k, Zeilen& zeilen,
                        Bibliotheksliste& bibliothek, bool weit) {
  if (stm.Statement_Art < STM_ART_MIN || stm.Statement_Art > STM_ART_MAX) return;
  const Art& art = kArten[static_cast<std::size_t>(stm.Statement_Art)];
  // A requested long form is only used for kinds that have one; for every other kind weit is
  // dropped.
  weit = weit && Hat_weite_Form(stm.Statement_Art);
  switch (art.form) {
    case Form::Keine:
      return;
    case Form::Ohne:
      Befehl_schreiben(zeilen.emplace_back(), art.mnemonic);
      return;
    case Form::Eins:
      Befehl_schreiben(zeilen.emplace_back(), Befehl_der_Art(art, weit), stm.S2);
      return;
    case Form::Zwei:
      Befehl_schreiben(zeilen.emplace_back(), art.mnemonic, stm.S3, ", ", stm.S2);
      return;
    case Form::Vorlage: {
      // The long form of any Vorlage kind is the kBedingungWeit lines filled with S2 and S3,
      // whatever the kind's own lines are.
      if (weit) {
        for (std::string_view v : kBedingungWeit) Vorlage_anfuegen(v, stm, zeilen);
        return;
      }
      // The device flag picks mit or zeilen.
      for (std::string_view v : Flag_gesetzt(art, k) ? art.mit : art.zeilen) Vorlage_anfuegen(v, stm, zeilen);
      return;
    }
    // One call line with the routine label. CALL or RCALL follows JMP_Sprungdistanz.
    case Form::Aufruf:
      Befehl_schreiben(zeilen.emplace_back(), Aufrufbefehl(k), art.mnemonic);
      // A file already in the library is not added again.
      for (std::string_view datei : art.dateien)
        if (!bibliothek.contains(datei)) bibliothek.emplace(datei);
      return;
    case Form::Sprungtabelle:
      Sprungtabelle_ausgeben(k, zeilen);
      return;
    case Form::Asm_Block:
      Asm_Block_ausgeben(stm, k, zeilen);
      return;
  }
}

// The two line containers that callers use.
template void Statement_ausgeben(const STM_REC&, const Ausgabe_Kontext&, std::vector<std::string>&,
                                 Bibliotheksliste&, bool);
template void Statement_ausgeben(const STM_REC&, const Ausgabe_Kontext&, Zeilenpuffer&, Bibliotheksliste&,
                                 bool);

namespace {

// Counts a list of lines by feeding each one to Umfang_Zaehler.
template <typename Zeilen>
Umfang Zeilen_Umfang(const Zeilen& zeilen) {
  Umfang_Zaehler z;
  for (const std::string_view zeile : zeilen) z.zeile(zeile);
  return z.umfang();
}

// Puts the word count of a single instruction into the first two fields and leaves the last two at
// 0.
Umfang Befehl_Umfang(int32_t worte) { return Umfang{worte, worte, 0, 0}; }

// Lines whose first non-blank character is '.' or '#' are directives. Empty or all-blank lines are
// not.
bool Ist_Direktive(std::string_view zeile) {
  const std::size_t n = zeile.find_first_not_of(" \t");
  return n != std::string_view::npos && (zeile[n] == '.' || zeile[n] == '#');
}

// Room of every kind, counted once from its lines: fixed kinds without and
// with their device flag, the long forms of the jumps, the call of a
// run-time routine with RCALL and with CALL; and which kinds are
// instructions and labels only.
struct Arten_Umfang {
  // Counts per kind: index 0 without, index 1 with the device flag.
  std::array<std::array<Umfang, 2>, STM_ART_MAX + 1> art{};
  // Count of the long form. It is only set for Ohne, Eins and Zwei kinds and for Vorlage kinds
  // with a wide form.
  std::array<Umfang, STM_ART_MAX + 1> weit{};
  // Kinds whose lines hold no directive. Arten_Worte gives word counts only for these.
  std::array<bool, STM_ART_MAX + 1> nur_befehle{};
  // A call with RCALL at 0 and with CALL at 1, shared by all Aufruf kinds.
  Umfang aufruf[2];
};

// The counts depend only on the kind table, so they are worked out once, on the first call, and
// then shared.
const Arten_Umfang& Arten_Umfaenge() {
  static const Arten_Umfang u = [] {
    Arten_Umfang v;
    v.aufruf[0] = Befehl_Umfang(Befehlsworte("RCALL"));
    v.aufruf[1] = Befehl_Umfang(Befehlsworte("CALL"));
    for (std::size_t a = 0; a < kArten.size(); ++a) {
      const Art& art = kArten[a];
      switch (art.form) {
        case Form::Ohne:
        case Form::Eins:
        case Form::Zwei:
          // Single-instruction kinds count the same with or without the flag.
          v.art[a][0] = v.art[a][1] = Befehl_Umfang(Befehlsworte(art.mnemonic));
          // Their long form is a JMP with the same operand.
          v.weit[a] = Befehl_Umfang(Befehlsworte(Befehl_der_Art(art, true)));
          v.nur_befehle[a] = true;
          break;
        case Form::Vorlage:
          v.art[a][0] = Zeilen_Umfang(art.zeilen);
          // Kinds without a flag reuse their own count for both slots.
          v.art[a][1] = art.wahl == Wahl::Keine ? v.art[a][0] : Zeilen_Umfang(art.mit);
          // Counted from the kBedingungWeit lines, as Statement_ausgeben writes them for the long
          // form.
          if (Hat_weite_Form(static_cast<int32_t>(a))) v.weit[a] = Zeilen_Umfang(kBedingungWeit);
          // Label lines such as "$2:" do not start with '.' or '#', so they do not stop a kind
          // from counting as instructions only.
          v.nur_befehle[a] = std::none_of(art.zeilen.begin(), art.zeilen.end(), Ist_Direktive) &&
                             std::none_of(art.mit.begin(), art.mit.end(), Ist_Direktive);
          break;
        // Its count is read from aufruf, so art stays unset for this form.
        case Form::Aufruf:
          v.nur_befehle[a] = true;
          break;
        case Form::Keine:
        case Form::Sprungtabelle:
        case Form::Asm_Block:
          break;
      }
    }
    return v;
  }();
  return u;
}

// The room of the kinds counted line by line: their lines, rendered.
Umfang Zeilen_der_Art_Umfang(const STM_REC& stm, const Ausgabe_Kontext& k) {
  // Renders the statement into a scratch list and counts the result. The library entries it
  // produces are dropped.
  std::vector<std::string> zeilen;
  Bibliotheksliste bibliothek;
  Statement_ausgeben(stm, k, zeilen, bibliothek);
  return Zeilen_Umfang(zeilen);
}

}  // namespace

// Fills word counts for one device context. Both counts are -1 for kinds whose lines include
// directives, for the jump table and for asm blocks.
Arten_Worte::Arten_Worte(const Ausgabe_Kontext& k) {
  const Arten_Umfang& u = Arten_Umfaenge();
  for (int32_t a = STM_ART_MIN; a <= STM_ART_MAX; ++a) {
    const auto i = static_cast<std::size_t>(a);
    const Art& art = kArten[i];
    if (!u.nur_befehle[i]) {
      kurz_[i] = lang_[i] = -1;
      continue;
    }
    // Call kinds take the RCALL or CALL count; the others take the count of the line set their
    // device flag selects.
    const Umfang kurz =
        art.form == Form::Aufruf ? u.aufruf[k.JMP_Sprungdistanz == 2 ? 1 : 0] : u.art[i][Flag_gesetzt(art, k) ? 1 : 0];
    kurz_[i] = static_cast<int32_t>(kurz.worte);
    // Kinds without a wide form have the same long and short count.
    lang_[i] = Hat_weite_Form(a) ? static_cast<int32_t>(u.weit[i].worte) : kurz_[i];
  }
}

// Room a statement takes once rendered, matching Statement_ausgeben. Kinds out of range take none.
Umfang Statement_Umfang(const STM_REC& stm, const Ausgabe_Kontext& k, bool weit) {
  if (stm.Statement_Art < STM_ART_MIN || stm.Statement_Art > STM_ART_MAX) return {};
  const auto a = static_cast<std::size_t>(stm.Statement_Art);
  const Art& art = kArten[a];
  const Arten_Umfang& u = Arten_Umfaenge();
  // A long form is only counted for kinds that have one; otherwise weit is ignored, as in
  // Statement_ausgeben.
  if (weit && Hat_weite_Form(stm.Statement_Art)) return u.weit[a];
  switch (art.form) {
    case Form::Keine:
      return {};
    case Form::Ohne:
    case Form::Eins:
    case Form::Zwei:
    case Form::Vorlage:
      return u.art[a][Flag_gesetzt(art, k) ? 1 : 0];
    case Form::Aufruf:
      return u.aufruf[k.JMP_Sprungdistanz == 2 ? 1 : 0];
    case Form::Sprungtabelle:
    case Form::Asm_Block:
      // The jump table and asm blocks depend on the context's lists, so they are rendered and
      // counted each time.
      return Zeilen_der_Art_Umfang(stm, k);
  }
  // Reached only for a form value outside the listed cases.
  return {};
}

}  // namespace tivora
