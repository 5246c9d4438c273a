// Control statements, calls and programs that outgrow the reach of RJMP or
// the room of the controller. Bodies of a thousand statements between the
// parts of IF, WHILE, FOR, LOOP and CASE, and a call over such a body, are
// run in the simulator: on a controller with JMP the far jumps take the long
// form, on one without it RJMP reaches the whole flash (a jump of more than
// 2K words wraps around the 4K-word flash). A program whose data, code or
// EEPROM data does not fit is refused by the compiler with both sizes, before
// the assembler runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/debug_pruefstand/debug_kompilat.h"
#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// "X := X + 1;" n times.
std::string Rumpf(int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += "  X := X + 1;\n";
  return r;
}

std::string Ersetzen(std::string text, const std::string& rumpf) {
  const std::size_t stelle = text.find('@');
  return stelle == std::string::npos ? text : text.replace(stelle, 1, rumpf);
}

struct Fall {
  const char* name;
  // Declarations after VAR X, Y, Z, W : BYTE; then BEGIN and the
  // statements; "@" stands for the long body.
  const char* deklarationen;
  const char* anweisungen;
  int x_rumpfe;  // how often the body runs
  uint8_t z;     // Z at the end
};

// Halts the program from inside a LOOP.
constexpr const char* kHalt = "ASM;\nHALT_HIER: RJMP HALT_HIER\nENDASM;\n";

const Fall kFaelle[] = {
    {"IfTaken", "", "Y := 1;\nIF Y = 1 THEN\n@ENDIF;\nZ := 5;\n", 1, 5},
    {"IfSkipped", "", "Y := 0;\nIF Y = 1 THEN\n@ENDIF;\nZ := 5;\n", 0, 5},
    {"IfLongThenTaken", "", "Y := 1;\nIF Y = 1 THEN\n@ELSE\nZ := 7;\nENDIF;\n", 1, 0},
    {"IfLongThenSkipped", "", "Y := 0;\nIF Y = 1 THEN\n@ELSE\nZ := 7;\nENDIF;\n", 0, 7},
    {"IfLongElseTaken", "", "Y := 0;\nIF Y = 1 THEN\nZ := 7;\nELSE\n@ENDIF;\n", 1, 0},
    {"IfLongElseSkipped", "", "Y := 1;\nIF Y = 1 THEN\nZ := 7;\nELSE\n@ENDIF;\n", 0, 7},
    {"While", "", "W := 0;\nWHILE W < 2 DO\n@W := W + 1;\nENDWHILE;\nZ := W;\n", 2, 2},
    {"For", "", "FOR W := 1 TO 2 DO\n@ENDFOR;\nZ := 9;\n", 2, 9},
    {"Loop", "", "LOOP\n@W := W + 1;\nZ := W;\nIF W = 2 THEN\n" /* halt */ "%HALT%ENDIF;\nENDLOOP;\n", 2, 2},
    {"CaseFirstArm", "", "Y := 1;\nCASE Y OF\n1: @|\n2: Z := 7; |\nENDCASE;\n", 1, 0},
    {"CaseSecondArm", "", "Y := 2;\nCASE Y OF\n1: @|\n2: Z := 7; |\nENDCASE;\n", 0, 7},
    {"CaseListArm", "", "Y := 4;\nCASE Y OF\n3, 4: @|\nELSE Z := 7;\nENDCASE;\n", 1, 0},
    {"CaseRangeArmMissed", "", "Y := 9;\nCASE Y OF\n3..5: @|\nELSE Z := 7;\nENDCASE;\n", 0, 7},
    {"CaseLongElse", "", "Y := 3;\nCASE Y OF\n1: Z := 7; |\nELSE\n@ENDCASE;\n", 1, 0},
    {"CaseLongElseMissed", "", "Y := 1;\nCASE Y OF\n1: Z := 7; |\nELSE\n@ENDCASE;\n", 0, 7},
    // The first call jumps back over the long procedure, the second forward.
    {"FarCalls",
     "PROCEDURE NAH;\nBEGIN\n  Z := Z + 3;\nEND NAH;\nPROCEDURE WEIT;\nBEGIN\n@END WEIT;\n",
     "NAH;\nWEIT;\nWEIT;\n", 2, 3},
};

struct Controller {
  const char* name;
  int zeilen;  // lines of the body: more than 2K words, within the flash
};

// 1,000 lines take about 6,000 words: beyond RJMP on the ATmega328P; on the
// ATmega8 (4K words, no JMP) 400 lines take 2,400 words.
const Controller kController[] = {{"ATMEGA328P", 1000}, {"ATMEGA8", 400}};

void PrintTo(const Controller& c, std::ostream* os) { *os << c.name; }

std::string Programm(const Fall& f, const Controller& c) {
  std::string anweisungen = f.anweisungen;
  if (const std::size_t h = anweisungen.find("%HALT%"); h != std::string::npos)
    anweisungen.replace(h, 6, kHalt);
  return Ersetzen(std::string("PROGRAM P;\nDEVICE = ") + c.name + ";\nVAR X, Y, Z, W : BYTE;\n" +
                      Ersetzen(f.deklarationen, Rumpf(c.zeilen)) + "BEGIN\n" + anweisungen + "END P.\n",
                  Rumpf(c.zeilen));
}

class Sprungweite : public ::testing::TestWithParam<Controller> {};

TEST_P(Sprungweite, BodiesBeyondRjmpReachAssembleAndRun) {
  const Controller& c = GetParam();
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    auto u = Uebersetzen(Programm(f, c));
    ASSERT_TRUE(u->ok()) << u->bericht();
    sim::Simulator s = Simulieren(*u, c.name);
    const sim::Laufergebnis e = s.bis_halt(5'000'000);
    ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
    EXPECT_EQ(s.wert("X"), static_cast<uint8_t>(f.x_rumpfe * c.zeilen));
    EXPECT_EQ(s.wert("Z"), f.z);
    const std::string text = u->asm_text();
    if (std::string(c.name) == "ATMEGA8") {
      EXPECT_EQ(text.find("JMP        "), std::string::npos) << "no long jumps without JMP";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Controller, Sprungweite, ::testing::ValuesIn(kController),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the jump that does not reach gets the long form: the condition of
// the IF; the short jumps of the comparison before it and of the halt loop
// stay RJMP.
TEST(Sprungweite, OnlyTheFarJumpGetsTheLongForm) {
  auto u = Uebersetzen(Programm(kFaelle[0], kController[0]));
  ASSERT_TRUE(u->ok()) << u->bericht();
  const std::string text = u->asm_text();
  std::size_t weit = 0, kurz = 0;
  for (std::size_t p = 0; (p = text.find("        JMP        ", p)) != std::string::npos; ++p) ++weit;
  for (std::size_t p = 0; (p = text.find("        RJMP       ", p)) != std::string::npos; ++p) ++kurz;
  EXPECT_EQ(weit, 1u);
  EXPECT_EQ(kurz, 2u);
  EXPECT_NE(text.find("        BREQ       M_IF_01\n        JMP        M_IF_02\nM_IF_01:"), std::string::npos);
}

// "NOP" lines.
std::string Nops(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "NOP\n";
  return s;
}

// An IF around an inline assembler block of n words, the first of them
// "LDI R20, 3": the jump over the block reaches 2,047 words forward as RJMP
// and takes the long form from 2,048 words on. Inline assembler the writer
// cannot count (a macro call may stand for any amount of code) counts as
// unlimited. Each program runs right with the condition true and false.
// With an ELSE part the jump over it ends the THEN part: a THEN part of
// 2,046 words is in reach only while that jump is short, and once the ELSE
// part makes it long, the IF's jump must be long too.
TEST(Sprungweite, JumpOverInlineAssemblerIsLongExactlyBeyondTheReachOfRjmp) {
  struct Fall {
    const char* name;
    std::string vorher;  // an ASM block before the IF
    std::string block;   // the block inside the IF, after "LDI R20, 3"
    bool weit;
    std::string sonst = {};  // the block of an ELSE part after "LDI R20, 4"; none when empty
  };
  const Fall faelle[] = {
      {"Makro", "ASM;\n.macro ZWEI_NOPS\nNOP\nNOP\n.endm\nENDASM;\n", "ZWEI_NOPS\n", true},
      {"2047Worte", "", Nops(2046), false},
      {"2048Worte", "", Nops(2047), true},
      {"2046WorteVorLangemElse", "", Nops(2045), true, Nops(2999)},
  };
  for (const Fall& f : faelle) {
    for (const char* y : {"1", "0"}) {
      SCOPED_TRACE(std::string(f.name) + " Y=" + y);
      const std::string sonst = f.sonst.empty() ? "" : "ELSE\nASM;\nLDI R20, 4\n" + f.sonst + "ENDASM;\n";
      auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA328P;\nVAR Y : BYTE;\nBEGIN\n" + f.vorher + "Y := " + y +
                           ";\nIF Y = 1 THEN\nASM;\nLDI R20, 3\n" + f.block + "ENDASM;\n" + sonst + "ENDIF;\nEND P.\n");
      ASSERT_TRUE(u->ok()) << u->bericht();
      const std::string text = u->asm_text();
      EXPECT_NE(text.find(std::string(f.weit ? "        JMP        " : "        RJMP       ") + "M_IF_02\n"),
                std::string::npos);
      if (!f.sonst.empty()) {
        EXPECT_NE(text.find("        JMP        M_IF_03\n"), std::string::npos);
      }
      sim::Simulator s = Simulieren(*u, "ATMEGA328P");
      ASSERT_EQ(s.bis_halt(100'000).ende, sim::Laufende::Halteschleife);
      EXPECT_EQ(s.r(20), std::string(y) == "1" ? 3u : f.sonst.empty() ? 0u : 4u);
    }
  }
}

// ---------------------------------------------------------------------------
// Programs that do not fit

struct Zu_gross {
  const char* name;
  std::string quelle;
  // The compiler's message; empty: the program fits. kAssembler: the
  // compiler cannot count what overflows, so the assembler's own error
  // shows.
  const char* meldung;
};

constexpr const char* kAssembler = "(Assembler)";

std::vector<Zu_gross> Zu_grosse_Programme() {
  const std::string kopf = "PROGRAM P;\nDEVICE = ATMEGA8;\n";
  return {
      {"SramExactlyFull", kopf + "VAR A : ARRAY[0..1023] OF BYTE;\nBEGIN\nEND P.\n", ""},
      {"SramArray", kopf + "VAR A : ARRAY[0..1100] OF BYTE;\nBEGIN\nEND P.\n",
       "Zu wenig Speicher im SRAM: benoetigt werden 1101 Bytes, verfuegbar sind 1024 Bytes"},
      {"SramVariablesAndArray", kopf + "VAR S : STRING[200];\n  A : ARRAY[0..799] OF WORD;\nBEGIN\nEND P.\n",
       "Zu wenig Speicher im SRAM: benoetigt werden 1801 Bytes, verfuegbar sind 1024 Bytes"},
      // The IF of a thousand lines: beyond the ATmega8's 4K words.
      {"Flash", kopf + "VAR X, Y : BYTE;\nBEGIN\nY := 1;\nIF Y = 1 THEN\n" + Rumpf(1000) + "ENDIF;\nEND P.\n",
       "Zu wenig Speicher im Flash: benoetigt werden 12040 Bytes, verfuegbar sind 8192 Bytes"},
      // 4,200 words of a flash table, 100 to a line.
      {"FlashTableInline", kopf + "BEGIN\nASM;\n" + [] {
         std::string s;
         for (int zeile = 0; zeile < 42; ++zeile) {
           s += ".dw 0";
           for (int i = 1; i < 100; ++i) s += ",0";
           s += "\n";
         }
         return s;
       }() + "ENDASM;\nEND P.\n",
       "Zu wenig Speicher im Flash: benoetigt werden 8412 Bytes, verfuegbar sind 8192 Bytes"},
      {"Eeprom", kopf + "BEGIN\nASM;\n.eseg\nE_DATEN: .byte 600\n.cseg\nENDASM;\nEND P.\n",
       "Zu wenig Speicher im EEPROM: benoetigt werden 600 Bytes, verfuegbar sind 512 Bytes"},
      {"EepromFull", kopf + "BEGIN\nASM;\n.eseg\nE_DATEN: .db 1, 2\n.byte 510\n.cseg\nENDASM;\nEND P.\n", ""},
      // An .ifdef of a name nothing defines: the assembler reads the .else
      // branch, as it reads an .ifndef of such a name. A name the program
      // defines (a variable's label) may be defined: neither branch counts.
      {"SramIfdefOfANameNothingDefines",
       kopf + "BEGIN\nASM;\n.dseg\n.ifdef UCSR0A\n.byte 5000\n.else\n.byte 1025\n.endif\n.cseg\nENDASM;\nEND P.\n",
       "Zu wenig Speicher im SRAM: benoetigt werden 1025 Bytes, verfuegbar sind 1024 Bytes"},
      {"SramIfdefOfANameNothingDefinesFits",
       kopf + "BEGIN\nASM;\n.dseg\n.ifdef UCSR0A\n.byte 5000\n.else\n.byte 900\n.endif\n.cseg\nENDASM;\nEND P.\n", ""},
      {"SramIfndefOfANameNothingDefines",
       kopf + "BEGIN\nASM;\n.dseg\n.ifndef NICHTDA\n.byte 1025\n.endif\n.cseg\nENDASM;\nEND P.\n",
       "Zu wenig Speicher im SRAM: benoetigt werden 1025 Bytes, verfuegbar sind 1024 Bytes"},
      // The assembler defines the names of its controllers (__ATMEGA8__),
      // and reads an .ifdef before a name's .equ as not defined.
      {"SramIfdefOfTheAssemblersOwnName",
       kopf + "BEGIN\nASM;\n.dseg\n.ifdef __ATMEGA8__\n.byte 10\n.else\n.byte 1025\n.endif\n.cseg\nENDASM;\n"
              "END P.\n",
       ""},
      {"SramIfdefOfANameDefinedAfterIt",
       kopf + "BEGIN\nASM;\n.dseg\n.ifdef SPAETER\n.byte 10\n.else\n.byte 1025\n.endif\n.cseg\n.equ SPAETER = 1\n"
              "ENDASM;\nEND P.\n",
       "Zu wenig Speicher im SRAM: benoetigt werden 1025 Bytes, verfuegbar sind 1024 Bytes"},
      {"SramIfdefOfAVariable",
       kopf + "VAR DA : BYTE;\nBEGIN\nASM;\n.dseg\n.ifdef DA\n.byte 100\n.else\n.byte 1025\n.endif\n.cseg\nENDASM;\n"
              "END P.\n",
       ""},
      // 250 calls of a macro of 20 NOPs: 5,000 words the compiler does not
      // count.
      {"FlashThroughMacros", kopf + "BEGIN\nASM;\n.macro ZWANZIG\n" + [] {
         std::string s;
         for (int i = 0; i < 20; ++i) s += "NOP\n";
         s += ".endm\n";
         for (int i = 0; i < 250; ++i) s += "ZWANZIG\n";
         return s;
       }() + "ENDASM;\nEND P.\n",
       kAssembler},
  };
}

TEST(Sprungweite, ProgramsThatDoNotFitAreRefusedWithTheirSizes) {
  for (const Zu_gross& z : Zu_grosse_Programme()) {
    SCOPED_TRACE(z.name);
    auto u = Uebersetzen(z.quelle);
    if (std::string(z.meldung).empty()) {
      EXPECT_TRUE(u->ok()) << u->bericht();
      continue;
    }
    if (z.meldung == kAssembler) {
      EXPECT_FALSE(u->fehler.Fehler_vorhanden) << u->bericht();
      EXPECT_TRUE(u->assembler_gelaufen);
      EXPECT_FALSE(u->assembler_erfolgreich);
      std::string meldungen;
      for (const std::string& m : u->meldungen) meldungen += m + "\n";
      EXPECT_NE(meldungen.find("*** Fehler beim assemblieren ***"), std::string::npos) << meldungen;
      continue;
    }
    EXPECT_TRUE(u->fehler.Fehler_vorhanden);
    EXPECT_EQ(u->fehler.Fehlertext, z.meldung);
    EXPECT_EQ(u->fehler.Modul, "ZwischenCode/Start_ZWC");
    EXPECT_FALSE(u->assembler_gelaufen) << "the assembler does not run";
  }
}

// ---------------------------------------------------------------------------
// Room the program takes without declaring it: the receive buffer SYSTEM.INC
// reserves in the SRAM (a size it sets with .equ under a condition on the
// controller's SRAM), and the gap before an interrupt vector the jump table
// places with .ORG. Exactly at the limit the program compiles, assembles
// and runs; one byte or one word more is refused with both sizes, before
// the assembler runs.

struct Am_Rand {
  const char* name;
  const char* controller;
  // The program with `n` units of filling, and the largest n that fits.
  std::function<std::string(int)> quelle;
  int passt;
  const char* meldung;  // for passt + 1
  std::function<void(sim::Simulator&, int)> pruefen;
};

// SYSTEM.INC's own smallest use: DBG_Init and an array that fills the SRAM
// up to the buffer (128 bytes from 2 KB of SRAM, 64 below).
std::string Mit_Systemdatei(const char* controller, int n) {
  return std::string("PROGRAM T;\nDEVICE = ") + controller + ";\n{$I SYSTEM.INC}\nVAR A : ARRAY[1.." +
         std::to_string(n) + "] OF BYTE;\nBEGIN\nDBG_Init;\nEND T.\n";
}

void Puffer_am_Ende(sim::Simulator& s, int puffer) {
  EXPECT_EQ(s.uart(), "@") << "DBG_Init ran";
  EXPECT_EQ(s.adresse("DBG_PUFFER") + static_cast<uint32_t>(puffer), s.ramend() + 1u)
      << "the buffer ends with the SRAM";
}

// Timer 0's overflow interrupt at its vector, `zeilen` lines of
// "Y := Y + 1;" and `nops` NOPs; `zeitgeber` starts the timer (empty: the
// interrupt never comes).
std::string Mit_Vektor(const char* controller, int vektor, const std::string& zeitgeber, int zeilen, int nops) {
  std::string p = std::string("PROGRAM T;\nDEVICE = ") + controller + ";\nVAR X, Y : BYTE;\nISR_LISTE(" +
                  std::to_string(vektor) + ", 'OVF0addr', 'T0', 'Timer 0');\nISR T0;\nBEGIN\nINC(X);\nEND T0;\nBEGIN\n" +
                  zeitgeber;
  for (int i = 0; i < zeilen; ++i) p += "Y := Y + 1;\n";
  for (int i = 0; i < nops; ++i) p += "NOP;\n";
  return p + "END T.\n";
}

constexpr const char* kZeitgeber328P = "ASM;\nldi r16, 1\nout TCCR0B, r16\nsts TIMSK0, r16\nENDASM;\nENABLEINTS;\n";
constexpr const char* kZeitgeber8 = "ASM;\nldi r16, 1\nout TCCR0, r16\nout TIMSK, r16\nENDASM;\nENABLEINTS;\n";

void Vektor_und_letzte_Zeile(sim::Simulator& s, int zeilen) {
  EXPECT_EQ(s.wert("Y"), static_cast<uint8_t>(zeilen)) << "every line ran";
  EXPECT_GT(s.wert("X"), 0u) << "the interrupt reached its routine through the vector";
}

const Am_Rand kAm_Rand[] = {
    {"SramAtmega328p", "ATMEGA328P", [](int n) { return Mit_Systemdatei("ATMEGA328P", n); }, 1920,
     "Zu wenig Speicher im SRAM: benoetigt werden 2049 Bytes, verfuegbar sind 2048 Bytes",
     [](sim::Simulator& s, int) { Puffer_am_Ende(s, 128); }},
    {"SramAtmega8", "ATMEGA8", [](int n) { return Mit_Systemdatei("ATMEGA8", n); }, 960,
     "Zu wenig Speicher im SRAM: benoetigt werden 1025 Bytes, verfuegbar sind 1024 Bytes",
     [](sim::Simulator& s, int) { Puffer_am_Ende(s, 64); }},
    // 2,721 lines of six words, the timer's five and two NOPs: 16,384 words
    // with the 30 words before the vector.
    {"FlashAtmega328p", "ATMEGA328P", [](int n) { return Mit_Vektor("ATMEGA328P", 17, kZeitgeber328P, 2721, n); }, 2,
     "Zu wenig Speicher im Flash: benoetigt werden 32770 Bytes, verfuegbar sind 32768 Bytes",
     [](sim::Simulator& s, int) { Vektor_und_letzte_Zeile(s, 2721); }},
    // 677 lines, three NOPs: 4,096 words with the 8 before the vector.
    {"FlashAtmega8", "ATMEGA8", [](int n) { return Mit_Vektor("ATMEGA8", 10, kZeitgeber8, 677, n); }, 3,
     "Zu wenig Speicher im Flash: benoetigt werden 8194 Bytes, verfuegbar sind 8192 Bytes",
     [](sim::Simulator& s, int) { Vektor_und_letzte_Zeile(s, 677); }},
};

void PrintTo(const Am_Rand& r, std::ostream* os) { *os << r.name; }

class Eigener_Platz : public ::testing::TestWithParam<Am_Rand> {};

TEST_P(Eigener_Platz, ExactlyAtTheLimitRunsOneMoreIsRefused) {
  const Am_Rand& r = GetParam();
  const std::map<std::string, std::string> weitere = {{"SYSTEM.INC", SYSTEM_INC_Text()}};
  {
    auto u = Uebersetzen(r.quelle(r.passt), weitere);
    ASSERT_TRUE(u->ok()) << u->bericht();
    sim::Simulator s = Simulieren(*u, r.controller);
    const sim::Laufergebnis e = s.bis_halt(5'000'000);
    ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
    r.pruefen(s, r.passt);
  }
  auto u = Uebersetzen(r.quelle(r.passt + 1), weitere);
  EXPECT_EQ(u->fehler.Fehlertext, r.meldung);
  EXPECT_EQ(u->fehler.Modul, "ZwischenCode/Start_ZWC");
  EXPECT_FALSE(u->assembler_gelaufen) << "the assembler does not run";
}

INSTANTIATE_TEST_SUITE_P(Programme, Eigener_Platz, ::testing::ValuesIn(kAm_Rand),
                         [](const auto& info) { return std::string(info.param.name); });

// The smallest programs that showed it: SYSTEM.INC with an array of 1,921
// bytes on the ATmega328P, and the timer vector before 2,725 lines.
TEST(Eigener_Platz, SmallestProgramsAreRefusedInGerman) {
  auto u = Uebersetzen(Mit_Systemdatei("ATMEGA328P", 1921), {{"SYSTEM.INC", SYSTEM_INC_Text()}});
  EXPECT_EQ(u->fehler.Fehlertext, "Zu wenig Speicher im SRAM: benoetigt werden 2049 Bytes, verfuegbar sind 2048 Bytes");
  u = Uebersetzen(Mit_Vektor("ATMEGA328P", 17, "", 2725, 0));
  EXPECT_EQ(u->fehler.Fehlertext, "Zu wenig Speicher im Flash: benoetigt werden 32802 Bytes, verfuegbar sind 32768 Bytes");
  EXPECT_FALSE(u->assembler_gelaufen);
}

}  // namespace
}  // namespace tivora::test
