// The program frame, proven by running it: the smallest program on an
// RJMP/RCALL controller, an ATmega328P and a JMP/CALL controller with ELPM
// ends in its halt loop with the stack set up.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tivora::test
