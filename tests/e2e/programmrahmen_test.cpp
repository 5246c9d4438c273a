// The program frame, proven by running it: the smallest program on an
// RJMP/RCALL controller, an ATmega328P and a JMP/CALL controller with ELPM
// ends in its halt loop with the stack set up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

struct Fall {
  const char* controller;
  const char* sprung;  // the reset jump the frame must use
};

class LeeresProgramm : public ::testing::TestWithParam<Fall> {};

TEST_P(LeeresProgramm, RunsToTheHaltLoopWithTheStackAtRamend) {
  const Fall f = GetParam();
  auto u = Uebersetzen(std::string("PROGRAM Leer;\nDEVICE = ") + f.controller + ";\nBEGIN\nEND Leer.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  EXPECT_NE(u->asm_text().find(std::string("        ") + f.sprung + "RESET\n"), std::string::npos)
      << u->asm_text();

  sim::Simulator s = Simulieren(*u, f.controller);
  const sim::Laufergebnis e = s.bis_halt(100000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.sp(), s.ramend());
  EXPECT_EQ(e.pc / 2, s.adresse("M_ENDE_01")) << "the halt loop ends the main program";
}

INSTANTIATE_TEST_SUITE_P(Controller, LeeresProgramm,
                         ::testing::Values(Fall{"ATMEGA8", "RJMP       "},
                                           Fall{"ATMEGA328P", "JMP       "},
                                           Fall{"ATMEGA2560", "JMP       "}),
                         [](const auto& info) { return std::string(info.param.controller); });

TEST(Programmrahmen, UnknownControllerIsReportedInUpperCase) {
  auto u = Uebersetzen("PROGRAM P;\nDEVICE = attiny99;\nBEGIN\nEND P.\n");
  ASSERT_TRUE(u->fehler.Fehler_vorhanden);
  EXPECT_EQ(u->fehler.Modul, "Prommer/DEFINE_NAME_IN_uC");
  EXPECT_EQ(u->fehler.Fehlertext, "der DEFINE-Name des Microcontrollers (ATTINY99) wird nicht unterstuetzt");
  EXPECT_EQ(u->fehler.Zeile, 1);
  EXPECT_EQ(u->fehler.Spalte, 10);
  EXPECT_FALSE(u->assembler_gelaufen);
}

TEST(Programmrahmen, InlineAssemblerRunsAndSwitchedOffLinesStayComments) {
  auto u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA328P;\n{$DEFINE JA}\nBEGIN\n"
      "ASM;\n  ldi r16, 0x5A\n  sts 0x0200, r16\n{$IFDEF NEIN}\n  ldi r16, 1\n{$ENDIF}\n"
      "  sts 0x0201, r16\nENDASM;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  EXPECT_NE(u->asm_text().find("\n; ldi r16, 1\n"), std::string::npos) << u->asm_text();
  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.daten(0x0200), 0x5A);
  EXPECT_EQ(s.daten(0x0201), 0x5A);
}

// The assembler reads lines of at most 4,095 characters. An inline
// assembler line is copied without its leading blanks; up to that length it
// compiles and runs, however long a word of its comment is, and a longer
// one is refused at its own line. avra itself refuses the 4,096th
// character with "Line too long".
TEST(Programmrahmen, InlineAssemblerLinesCompileUpToTheAssemblersLineLength) {
  struct Fall {
    std::string zeile;  // as written in the source
    bool ok;
  };
  const auto kommentar = [](std::size_t laenge, std::size_t einzug) {
    return std::string(einzug, ' ') + "nop ; " + std::string(laenge - 6, 'a');
  };
  const std::vector<Fall> faelle = {
      {"nop ; " + std::string(300, 'x'), true},  // a comment is no name of 255 characters at most
      {kommentar(4095, 0), true},
      {kommentar(4095, 8), true},                 // 4,103 with the indentation the copy drops
      {kommentar(4096, 0), false},
      {kommentar(5000, 2), false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile.size());
    auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\nVAR A : BYTE;\nBEGIN\nASM;\n  ldi r16, 7\n" + f.zeile +
                         "\n  sts A, r16\nENDASM;\nEND P.\n");
    if (!f.ok) {
      const std::size_t laenge = f.zeile.size() - f.zeile.find_first_not_of(' ');
      EXPECT_EQ(u->fehler.Modul, "ZwischenCode/ASM_Block_eintragen");
      EXPECT_EQ(u->fehler.Fehlertext, "Die Assemblerzeile ist zu lang (" + std::to_string(laenge) +
                                          " Zeichen; der Assembler liest hoechstens 4095 Zeichen je Zeile)");
      EXPECT_EQ(u->fehler.Datei_Index, 1);
      EXPECT_EQ(u->fehler.Zeile, 6);
      EXPECT_EQ(u->fehler.Spalte, 1);
      EXPECT_FALSE(u->assembler_gelaufen);
      continue;
    }
    ASSERT_TRUE(u->ok()) << u->bericht();
    sim::Simulator s = Simulieren(*u, "ATMEGA8");
    ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
    EXPECT_EQ(s.wert("A"), 7u);
  }
}

// Outside inline assembler a name stays at most 255 characters.
TEST(Programmrahmen, LongNameOutsideInlineAssemblerIsStillRefused) {
  const std::string name(256, 'N');
  auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nASM;\nnop ; " + name + "\nENDASM;\n  " + name +
                       " := 1;\nEND P.\n");
  EXPECT_EQ(u->fehler.Fehlertext, "Der Bezeichner ist zu lang (256 Zeichen; erlaubt sind hoechstens 255 Zeichen)");
  EXPECT_EQ(u->fehler.Zeile, 6);
}

}  // namespace
}  // namespace tivora::test
