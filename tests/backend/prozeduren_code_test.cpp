// The instructions of procedures, calls, function results and interrupt
// routines where their order or register choice matters: the hand-over of
// the caller's own parameters, literal loads, a function result as second
// factor, the result block of a function, and the registers an interrupt
// routine saves (only those its code can change; all of them around a
// runtime routine or inline assembler; RAMPZ where flash is read with ELPM).

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler.h"
#include "platform/programmverzeichnis.h"
#include "tests/e2e/ende_zu_ende.h"
#include "tests/kompilieren.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"

namespace tivora::test {
namespace {

// The instructions of the ".asm" text from the line after the label
// `marke` + ":" up to (without) the first line with the mnemonic `ende`,
// each as "MNEMONIC operands" with single blanks; labels as "NAME:".
std::vector<std::string> Befehle(const std::string& asm_text, const std::string& marke, const std::string& ende) {
  std::vector<std::string> b;
  std::istringstream in(asm_text);
  std::string zeile;
  bool drin = false;
  while (std::getline(in, zeile)) {
    if (!drin) {
      drin = zeile == marke + ":";
      continue;
    }
    if (zeile.empty() || zeile[0] == ';' || zeile == " ") continue;
    if (zeile[0] != ' ') {
      b.push_back(zeile);
      continue;
    }
    std::istringstream w(zeile);
    std::string mnemonic, rest, teil;
    w >> mnemonic;
    if (mnemonic == ende) break;
    while (w >> teil) rest += (rest.empty() ? "" : " ") + teil;
    b.push_back(rest.empty() ? mnemonic : mnemonic + " " + rest);
  }
  return b;
}

using Liste = std::vector<std::string>;

std::string Programm(const std::string& controller, const std::string& rest) {
  return "PROGRAM T;\nDEVICE = " + controller + ";\n" + rest + "END T.\n";
}

// ---------------------------------------------------------------------------
// Calls

struct Codefall {
  const char* name;
  const char* programm;  // between DEVICE and the END of the main program
  const char* marke;     // label where the instructions start
  Liste befehle;         // up to the routine's RET, or the main program's halt loop
};

const Codefall kCodefaelle[] = {
    // The caller's own parameters change places through R16 and R17.
    {"TauschUeberRettungsregister",
     "PROCEDURE Q(A, B : BYTE);\nBEGIN\nEND Q;\nPROCEDURE S(A, B : BYTE);\nBEGIN\n  Q(B, A);\nEND S;\nBEGIN\n",
     "S",
     {"PUSH R0", "PUSH R1", "MOV R16, R0", "MOV R17, R1", "MOV R1, R16", "MOV R0, R17", "CALL Q", "POP R1",
      "POP R0"}},
    // B's rescue register is R17 because A holds R16; a global argument is
    // loaded straight into its target register.
    {"ParameterUndGlobaleVariable",
     "VAR G : BYTE;\nPROCEDURE Q(X, Y : BYTE);\nBEGIN\nEND Q;\nPROCEDURE S(A, B, C : BYTE);\nBEGIN\n  Q(B, G);\n"
     "END S;\nBEGIN\n",
     "S",
     {"PUSH R0", "PUSH R1", "PUSH R2", "MOV R17, R1", "MOV R0, R17", "LDS R1, G", "CALL Q", "POP R2", "POP R1",
      "POP R0"}},
    // A parameter passed to its own position is not moved.
    {"GleichePosition",
     "PROCEDURE Q(X, Y : WORD);\nBEGIN\nEND Q;\nPROCEDURE S(A, B : WORD);\nBEGIN\n  Q(A, B);\nEND S;\nBEGIN\n", "S",
     {"PUSH R0", "PUSH R1", "PUSH R2", "PUSH R3", "CALL Q", "POP R3", "POP R2", "POP R1", "POP R0"}},
    // No saves in the main program; literals pass through R16 upwards,
    // each byte loaded and moved in turn, the lowest byte first.
    {"LiteraleImHauptprogramm",
     "CONST K : CURRENCY = -1.5;\nPROCEDURE Q(W : WORD);\nBEGIN\nEND Q;\nPROCEDURE D(X : DWORD);\nBEGIN\nEND D;\n"
     "PROCEDURE C(X : CURRENCY);\nBEGIN\nEND C;\nBEGIN\n  Q($1234);\n  D($89ABCDEF);\n  C(K);\n",
     "RESET",
     {"LDI R16, LOW(RAMEND)", "OUT SPL, R16", "LDI R16, HIGH(RAMEND)", "OUT SPH, R16",
      "LDI R16, LOW(0x1234)", "MOV R0, R16", "LDI R17, HIGH(0x1234)", "MOV R1, R17", "CALL Q",
      "LDI R16, 0xEF", "MOV R0, R16", "LDI R17, 0xCD", "MOV R1, R17", "LDI R18, 0xAB", "MOV R2, R18",
      "LDI R19, 0x89", "MOV R3, R19", "CALL D",
      "LDI R16, 0x68", "MOV R0, R16", "LDI R17, 0xC5", "MOV R1, R17", "LDI R18, 0xFF", "MOV R2, R18",
      "LDI R19, 0xFF", "MOV R3, R19", "LDI R20, 0xFF", "MOV R4, R20", "LDI R21, 0xFF", "MOV R5, R21",
      "LDI R22, 0xFF", "MOV R6, R22", "LDI R23, 0xFF", "MOV R7, R23", "CALL C"}},
    // A WORD function as second factor: its result moves to R18:R19 before
    // the assignment's own statements.
    {"FunktionAlsZweiterFaktor",
     "VAR X, W : WORD;\nFUNCTION F : WORD;\nBEGIN\n  RESULT := 7;\nEND F;\nBEGIN\n  X := W + F;\n", "RESET",
     {"LDI R16, LOW(RAMEND)", "OUT SPL, R16", "LDI R16, HIGH(RAMEND)", "OUT SPH, R16", "CALL F", "MOV R18, R16",
      "MOV R19, R17", "LDS R16, W", "LDS R17, W+1", "ADD R16, R18", "ADC R17, R19", "STS X, R16", "STS X+1, R17"}},
    // Two function factors: the first result waits on the stack.
    {"ZweiFunktionen",
     "VAR X : BYTE;\nFUNCTION F(A : BYTE) : BYTE;\nBEGIN\n  RESULT := A;\nEND F;\nBEGIN\n  X := F(1) + F(2);\n",
     "RESET",
     {"LDI R16, LOW(RAMEND)", "OUT SPL, R16", "LDI R16, HIGH(RAMEND)", "OUT SPH, R16", "LDI R16, 0x01",
      "MOV R0, R16", "CALL F", "PUSH R16", "LDI R16, 0x02", "MOV R0, R16", "CALL F", "MOV R18, R16", "POP R16",
      "ADD R16, R18", "STS X, R16"}},
    // The result of a WORD function lies in R1:R2 behind a BYTE parameter;
    // a DWORD literal is loaded into R16..R19 before it is moved.
    {"ErgebnisWordAusLokaler",
     "FUNCTION F(A : BYTE) : WORD;\nVAR L : WORD;\nBEGIN\n  L := $0102;\n  RESULT := L;\nEND F;\nBEGIN\n", "F",
     {"LDI R16, LOW(0x0102)", "LDI R17, HIGH(0x0102)", "MOV R3, R16", "MOV R4, R17", "MOV R1, R3", "MOV R2, R4",
      "MOV R16, R1", "MOV R17, R2"}},
    {"ErgebnisDWordLiteral",
     "FUNCTION F(A : BYTE) : DWORD;\nBEGIN\n  RESULT := $89ABCDEF;\nEND F;\nBEGIN\n", "F",
     {"LDI R16, 0xEF", "LDI R17, 0xCD", "LDI R18, 0xAB", "LDI R19, 0x89", "MOV R1, R16", "MOV R2, R17",
      "MOV R3, R18", "MOV R4, R19", "MOV R16, R1", "MOV R17, R2", "MOV R18, R3", "MOV R19, R4"}},
    {"ErgebnisGlobaleVariable",
     "VAR V : WORD;\nFUNCTION F(A : BYTE) : WORD;\nVAR L : BYTE;\nBEGIN\n  RESULT := V;\nEND F;\nBEGIN\n", "F",
     {"LDS R1, V", "LDS R2, V+1", "MOV R16, R1", "MOV R17, R2"}},
    // A function saves its result registers around a call in its body.
    {"ErgebnisUmAufrufGerettet",
     "PROCEDURE Q(X, Y : BYTE);\nBEGIN\nEND Q;\nFUNCTION F(A : BYTE) : BYTE;\nBEGIN\n  RESULT := A;\n  Q(A, A);\n"
     "END F;\nBEGIN\n",
     "F",
     {"MOV R1, R0", "PUSH R0", "PUSH R1", "MOV R16, R0", "MOV R1, R16", "CALL Q", "POP R1", "POP R0", "MOV R16, R1"}},
    // RCALL where the whole flash is in reach.
    {"RcallAufAtmega8", "PROCEDURE Q;\nBEGIN\nEND Q;\nBEGIN\n  Q;\n  ENABLEINTS;\n  DISABLEINTS;\n", "RESET",
     {"LDI R16, LOW(RAMEND)", "OUT SPL, R16", "LDI R16, HIGH(RAMEND)", "OUT SPH, R16", "RCALL Q", "SEI", "CLI"}},
};

std::string Name(const ::testing::TestParamInfo<Codefall>& info) { return info.param.name; }

class Aufrufcode : public ::testing::TestWithParam<Codefall> {};

TEST_P(Aufrufcode, Instructions) {
  const Codefall& f = GetParam();
  const std::string controller = std::string(f.name) == "RcallAufAtmega8" ? "ATMEGA8" : "ATMEGA328P";
  auto u = Uebersetzen(Programm(controller, f.programm));
  ASSERT_TRUE(u->ok()) << u->bericht();
  const std::string ende = std::string(f.marke) == "RESET" ? "RJMP" : "RET";
  Liste ist = Befehle(u->asm_text(), f.marke, ende);
  // The main program ends with its halt loop label.
  if (!ist.empty() && ist.back().back() == ':') ist.pop_back();
  EXPECT_EQ(ist, f.befehle) << u->asm_text();
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Aufrufcode, ::testing::ValuesIn(kCodefaelle), Name);

// The comments of a call, of its saves and of the hand-over.
TEST(Aufrufcode, Comments) {
  auto u = Uebersetzen(Programm("ATMEGA328P",
                                "PROCEDURE Q(X, Y : BYTE);\nBEGIN\nEND Q;\n"
                                "FUNCTION F(X : BYTE) : BYTE;\nBEGIN\n  RESULT := X;\nEND F;\n"
                                "PROCEDURE S(A, B : BYTE);\nVAR L : BYTE;\nBEGIN\n  Q(B, 3);\n  L := F(B);\nEND S;\n"
                                "BEGIN\n"));
  ASSERT_TRUE(u->ok()) << u->bericht();
  const std::string a = u->asm_text();
  for (const char* k : {"; PROCEDURE - Anfang (Q)", "; PROCEDURE - Ende (Q)", "; FUNCTION - Anfang (F)",
                        "; RESULT Byte-Variable - FUNCTION (F)", "; Ende Byte - FUNCTION (F)",
                        "; FUNCTION - Ende (F)", "; Retten der lokalen Parameter fuer PROCEDURE (S)",
                        "; Parameter (B) retten", "; lokalen Parameter (B) an Prozedur (Q)",
                        "; Byte-Parameter(2) fuer PROCEDURE (Q)", "; Aufruf PROCEDURE (Q)",
                        "; Retten der Parameter-Register fuer PROCEDURE (S)",
                        "; lokalen Parameter (B) an Funktion (F)", "; Aufruf Funktion (F)"}) {
    EXPECT_NE(a.find(std::string("\n") + k + "\n"), std::string::npos) << k;
  }
}

// ---------------------------------------------------------------------------
// Interrupt routines

struct ISRfall {
  const char* name;
  const char* controller;
  const char* deklarationen;  // before the routine
  const char* rumpf;          // the routine's statements
  Liste befehle;              // from the routine's label to its RETI
};

const Liste kAlleGerettet = [] {
  Liste l = {"PUSH R16", "IN R16,SREG", "PUSH R16"};
  for (int r = 0; r < 32; ++r) {
    if (r != 16) l.push_back("PUSH R" + std::to_string(r));
  }
  return l;
}();

Liste Alle_zurueck() {
  Liste l;
  for (int r = 31; r >= 0; --r) {
    if (r != 16) l.push_back("POP R" + std::to_string(r));
  }
  for (const char* z : {"POP R16", "OUT SREG,R16", "POP R16"}) l.emplace_back(z);
  return l;
}

const ISRfall kISRfaelle[] = {
    {"Leer", "ATMEGA328P", "", "", {"PUSH R16", "IN R16,SREG", "PUSH R16", "POP R16", "OUT SREG,R16", "POP R16"}},
    // Nothing beyond R16 and SREG: the body stays as it is.
    {"NurR16", "ATMEGA328P", "VAR X, Y : BYTE;\n", "  X := Y;\n",
     {"PUSH R16", "IN R16,SREG", "PUSH R16", "LDS R16, Y", "STS X, R16", "POP R16", "OUT SREG,R16", "POP R16"}},
    {"ByteAddition", "ATMEGA328P", "VAR X, Y, Z : BYTE;\n", "  X := Y + Z;\n",
     {"PUSH R16", "IN R16,SREG", "PUSH R16", "PUSH R18", "LDS R16, Y", "LDS R18, Z", "ADD R16, R18", "STS X, R16",
      "POP R18", "POP R16", "OUT SREG,R16", "POP R16"}},
    // The procedure's parameter and the registers of its body.
    {"Prozeduraufruf", "ATMEGA8",
     "VAR X : WORD;\nPROCEDURE P(A : WORD);\nBEGIN\n  X := A;\nEND P;\n", "  P($0102);\n",
     {"PUSH R16", "IN R16,SREG", "PUSH R16", "PUSH R0", "PUSH R1", "PUSH R17", "LDI R16, LOW(0x0102)",
      "MOV R0, R16", "LDI R17, HIGH(0x0102)", "MOV R1, R17", "RCALL P", "POP R17", "POP R1", "POP R0", "POP R16",
      "OUT SREG,R16", "POP R16"}},
    {"Interruptsteuerung", "ATMEGA328P", "", "  DISABLEINTS;\n  ENABLEINTS;\n",
     {"PUSH R16", "IN R16,SREG", "PUSH R16", "CLI", "SEI", "POP R16", "OUT SREG,R16", "POP R16"}},
};

std::string ISR_Name(const ::testing::TestParamInfo<ISRfall>& info) { return info.param.name; }

class ISRcode : public ::testing::TestWithParam<ISRfall> {};

TEST_P(ISRcode, SavesWhatTheBodyChanges) {
  const ISRfall& f = GetParam();
  auto u = Uebersetzen(Programm(f.controller, std::string(f.deklarationen) +
                                                  "ISR_LISTE(5, 'INT1addr', 'T0', 'Taster');\nISR T0;\nBEGIN\n" +
                                                  f.rumpf + "END T0;\nBEGIN\n"));
  ASSERT_TRUE(u->ok()) << u->bericht();
  EXPECT_EQ(Befehle(u->asm_text(), "T0", "RETI"), f.befehle) << u->asm_text();
}

INSTANTIATE_TEST_SUITE_P(Tabelle, ISRcode, ::testing::ValuesIn(kISRfaelle), ISR_Name);

// A runtime routine and inline assembler may change every register; RAMPZ
// is saved only on controllers that read flash with ELPM.
TEST(ISRcode, EverythingAroundRuntimeRoutinesAndAssembler) {
  struct Fall {
    const char* controller;
    const char* rumpf;
    bool rampz;
  };
  const Fall faelle[] = {
      {"ATMEGA328P", "  W := W * W;\n", false},
      {"ATMEGA328P", "ASM;\n  nop\nENDASM;\n", false},
      {"ATMEGA2560", "  W := W * W;\n", true},
      {"ATMEGA2560", "ASM;\n  nop\nENDASM;\n", true},
  };
  for (const Fall& f : faelle) {
    auto u = Uebersetzen(Programm(f.controller, std::string("VAR W : WORD;\nISR_LISTE(5, 'INT1addr', 'T0', 'Taster');\n"
                                                            "ISR T0;\nBEGIN\n") +
                                                    f.rumpf + "END T0;\nBEGIN\n"));
    ASSERT_TRUE(u->ok()) << u->bericht();
    const Liste ist = Befehle(u->asm_text(), "T0", "RETI");
    Liste anfang = kAlleGerettet;
    Liste ende = Alle_zurueck();
    if (f.rampz) {
      anfang.insert(anfang.end(), {"IN R16, RAMPZ", "PUSH R16"});
      ende.insert(ende.begin(), {"POP R16", "OUT RAMPZ, R16"});
    }
    ASSERT_GT(ist.size(), anfang.size() + ende.size()) << f.controller << f.rumpf;
    EXPECT_EQ(Liste(ist.begin(), ist.begin() + static_cast<long>(anfang.size())), anfang) << f.controller << f.rumpf;
    EXPECT_EQ(Liste(ist.end() - static_cast<long>(ende.size()), ist.end()), ende) << f.controller << f.rumpf;
  }
}

// Reading a constant array with ELPM changes RAMPZ, and only on such a
// controller RAMPZ is saved.
TEST(ISRcode, RampzAroundFlashReads) {
  for (const char* controller : {"ATMEGA328P", "ATMEGA2560"}) {
    auto u = Uebersetzen(Programm(controller, "CONST T : ARRAY[0..3] OF BYTE = (1, 2, 3, 4);\nVAR X : BYTE;\nI : WORD;\n"
                                              "ISR_LISTE(5, 'INT1addr', 'T0', 'Taster');\n"
                                              "ISR T0;\nBEGIN\n  X := T[I];\nEND T0;\nBEGIN\n"));
    ASSERT_TRUE(u->ok()) << u->bericht();
    const Liste ist = Befehle(u->asm_text(), "T0", "RETI");
    const bool elpm = std::string(controller) == "ATMEGA2560";
    EXPECT_EQ(std::count(ist.begin(), ist.end(), "IN R16, RAMPZ"), elpm ? 1 : 0) << controller;
    EXPECT_EQ(std::count(ist.begin(), ist.end(), "OUT RAMPZ, R16"), elpm ? 1 : 0) << controller;
    EXPECT_EQ(std::count(ist.begin(), ist.end(), "PUSH R30"), 1) << controller;
    EXPECT_EQ(std::count(ist.begin(), ist.end(), "PUSH R31"), 1) << controller;
    EXPECT_EQ(std::count(ist.begin(), ist.end(), "PUSH R25"), 0) << controller;
  }
}

// The jump table: every vector whose routine was declared, in vector order,
// with its remark, its address and the jump that reaches the routine.
TEST(ISRcode, JumpTable) {
  const std::string isr =
      "ISR_LISTE(3, 'INT1addr', 'ZWEI', 'Taster zwei');\nISR_LISTE(2, 'INT0addr', 'EINS', 'Taster eins');\n"
      "ISR_LISTE(4, 'PCI0addr', 'FREI', 'ohne Routine');\n"
      "ISR ZWEI;\nBEGIN\nEND ZWEI;\nISR EINS;\nBEGIN\nEND EINS;\nBEGIN\n";
  for (const char* controller : {"ATMEGA8", "ATMEGA328P"}) {
    auto u = Uebersetzen(Programm(controller, controller == std::string("ATMEGA8")
                                                  ? std::string(isr).replace(isr.find("PCI0addr"), 8, "OC2addr")
                                                  : isr));
    ASSERT_TRUE(u->ok()) << u->bericht();
    const std::string a = u->asm_text();
    const std::string sprung = controller == std::string("ATMEGA8") ? "RJMP" : "JMP ";
    const std::string eins = "; Taster eins\n.ORG INT0addr\n        " + sprung + "       EINS\n";
    const std::string zwei = "; Taster zwei\n.ORG INT1addr\n        " + sprung + "       ZWEI\n";
    ASSERT_NE(a.find(eins), std::string::npos) << a;
    ASSERT_NE(a.find(zwei), std::string::npos) << a;
    EXPECT_LT(a.find(eins), a.find(zwei));
    EXPECT_EQ(a.find(".ORG PCI0addr"), std::string::npos);
    EXPECT_EQ(a.find(".ORG OC2addr"), std::string::npos);
    EXPECT_NE(a.find("\n; ISR - Einsprung\nEINS:\n"), std::string::npos);
    EXPECT_NE(a.find("\n; ISR - Ende\n"), std::string::npos);
  }

  // Entries without any routine give no table.
  auto u = Uebersetzen(Programm("ATMEGA328P", "ISR_LISTE(2, 'INT0addr', 'EINS', 'Taster eins');\nBEGIN\n"));
  ASSERT_TRUE(u->ok()) << u->bericht();
  EXPECT_EQ(u->asm_text().find(".ORG INT0addr"), std::string::npos);
}

// The vector list's field letters are checked when they are entered.
TEST(ISRcode, ListFieldsNeedANumberAndAKnownLetter) {
  Controller_Tabelle& controller = Geladene_Controller_Tabelle();
  struct Fall {
    bool nummer;
    const char* art;
    const char* text;
  };
  for (const Fall& f : {Fall{false, "O", "Die Nummer der ISR-Liste (1) wurde nicht gesetzt"},
                        Fall{true, "Q", "Der Parameter Q wird nicht unterstuetzt"}}) {
    Temp_Ordner ordner;
    Test_Host host;
    Fehler_class fehler;
    Compiler_class compiler(fehler, host);
    ZWC_class zwc(fehler, host, compiler, controller);
    zwc.Ruecksetzen_vor_Kompilieren();
    zwc.ISR_LISTE.max_anzahl = 26;
    if (f.nummer) {
      ASSERT_TRUE(zwc.ISR_LISTE_NR("7"));
    }
    EXPECT_FALSE(zwc.ISR_LISTE_PAR(f.art, "x"));
    EXPECT_EQ(fehler.Modul, "ZwischenCode/ISR_LISTE_PAR");
    EXPECT_EQ(fehler.Fehlertext, f.text);
  }
}

}  // namespace
}  // namespace tivora::test
