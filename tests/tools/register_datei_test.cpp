// The register files in tv_register: generated from the assembler's device
// includes, shipped as generated, and usable: a program that reads every
// register of its controller's file compiles, assembles and runs, and writes
// through the declarations land in the right registers.

#include "tools/register_datei.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/backend/assembler.h"
#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"
#include "tests/e2e/ende_zu_ende.h"
#include "tests/kompilieren.h"
#include "tools/controller_tabelle.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

// Only .equ lines between the "I/O REGISTER DEFINITIONS" header and the next "*****" header count,
// so SIGNATURE_000 before it and PB5 after it are skipped; the "MEMORY MAPPED" note marks UDR0 as
// outside the I/O range.
TEST(RegisterDateiLesen, TakesIoAndExtendedRegistersFromTheirSection) {
  const Zeilen include = {
      ".equ\tSIGNATURE_000\t= 0x1e",
      "; ***** I/O REGISTER DEFINITIONS *****************",
      "; NOTE:",
      ".equ\tUDR0\t= 0xc6\t; MEMORY MAPPED",
      ".equ\tPORTB\t= 0x05",
      "",
      "; ***** BIT DEFINITIONS **************************",
      ".equ\tPB5\t= 5",
  };
  std::string fehler;
  const auto r = IO_Register_lesen(include, fehler);
  ASSERT_TRUE(r) << fehler;
  ASSERT_EQ(r->size(), 2u);
  EXPECT_EQ((*r)[0].Name, "UDR0");
  EXPECT_EQ((*r)[0].Adresse, 0xC6u);
  EXPECT_FALSE((*r)[0].im_IO_Bereich);
  EXPECT_EQ((*r)[1].Name, "PORTB");
  EXPECT_TRUE((*r)[1].im_IO_Bereich);

  ATMEGA_Array_Record c;
  c.BEZ = "ATmega328P";
  c.INC = "m328Pdef.inc";
  // The file ends in a VAR block with PORTB ahead of UDR0, though UDR0 was read first: an
  // I/O-range register becomes BYTECONREG, a memory-mapped one BYTECONVAR, names padded to one
  // width and the address in hex in braces.
  const Zeilen datei = Register_Datei_Zeilen(c, *r);
  ASSERT_GE(datei.size(), 3u);
  EXPECT_EQ(datei[datei.size() - 3], "VAR");
  EXPECT_EQ(datei[datei.size() - 2], "  PORTB : BYTECONREG;  { $05 }");
  EXPECT_EQ(datei[datei.size() - 1], "  UDR0  : BYTECONVAR;  { $C6 }");
}

TEST(RegisterDateiLesen, RefusesWhatItDoesNotUnderstand) {
  const std::string kopf = "; ***** I/O REGISTER DEFINITIONS *****";
  // Each case pairs include lines with a word its error text must contain: no section header, a
  // line that is not a numeric .equ, an address that does not match its MEMORY MAPPED note (0xc6
  // without it, 0x05 with it), a name given twice, and a section that holds no register.
  const std::vector<std::pair<Zeilen, std::string>> faelle = {
      {{".equ PORTB = 0x05"}, "Abschnitt"},
      {{kopf, "#define PORTB 5"}, "unbekannte Zeile"},
      {{kopf, ".equ PORTB = PINB"}, "unbekannte Zeile"},
      {{kopf, ".equ UDR0 = 0xc6"}, "Adresse und Bereich"},
      {{kopf, ".equ PORTB = 0x05 ; MEMORY MAPPED"}, "Adresse und Bereich"},
      {{kopf, ".equ PORTB = 0x05", ".equ PORTB = 0x06"}, "doppelt"},
      {{kopf, "; ***** BIT DEFINITIONS"}, "keine Register"},
  };
  for (const auto& [include, grund] : faelle) {
    std::string fehler;
    EXPECT_FALSE(IO_Register_lesen(include, fehler)) << include.back();
    EXPECT_NE(fehler.find(grund), std::string::npos) << fehler;
  }
}

// Parameterised by a zero-based controller number; the controller table starts at 1, hence the +1.
class RegisterDatei : public ::testing::TestWithParam<int32_t> {
 protected:
  const ATMEGA_Array_Record& C() const {
    return test::Geladene_Controller_Tabelle().ATMEGA_Array[GetParam() + 1];
  }
  fs::path Datei() const { return plattform::Programmverzeichnis() / "tv_register" / C().REG; }
};

TEST_P(RegisterDatei, ShippedFileEqualsAFreshGeneration) {
  std::string fehler;
  // Generated afresh from the assembler's include folder; the shipped file must match it line for
  // line.
  const auto neu = Register_Datei_erzeugen(C(), Assembler_Includeordner(), fehler);
  ASSERT_TRUE(neu) << fehler;
  Zeilen geliefert;
  ASSERT_TRUE(plattform::Textdatei_lesen(Datei(), geliefert)) << Datei();
  EXPECT_EQ(geliefert, *neu) << "scripts/register_dateien.sh writes the files anew";
}

TEST_P(RegisterDatei, EveryRegisterCompilesAndWritesReachTheirRegisters) {
  const ATMEGA_Array_Record& c = C();
  std::string fehler;
  std::vector<std::string> include;
  ASSERT_TRUE(plattform::Textdatei_lesen(Assembler_Includeordner() / c.INC, include));
  const auto liste = IO_Register_lesen(include, fehler);
  ASSERT_TRUE(liste) << fehler;

  // The program includes the register file and reads every register into a BYTE, so each
  // declaration must compile; it then writes DDRB, PORTB and TWBR, which every controller in the
  // table must therefore declare.
  std::string quelle = "PROGRAM Register;\nDEVICE = " + c.PAS + ";\n{$I " + c.REG +
                       "}\nVAR\n  b : BYTE;\nBEGIN\n";
  for (const IO_Register& r : *liste) quelle += "  b := " + r.Name + ";\n";
  quelle += "  DDRB := $FF;\n  PORTB := $A5;\n  TWBR := $5A;\nEND Register.\n";

  // The register file's text is handed to the compiler under its REG name so that the {$I}
  // directive finds it.
  auto u = test::Uebersetzen(quelle, {{c.REG, test::Datei_lesen(Datei())}});
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = test::Simulieren(*u, c.PAS);
  // At most 1,000,000 steps; the run must end in the halt loop, not by reaching the limit.
  const sim::Laufergebnis e = s.bis_halt(1000000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  // Reading the simulator's registers by name shows where the writes through the declarations
  // landed.
  EXPECT_EQ(s.io("PORTB"), 0xA5);
  EXPECT_EQ(s.io("TWBR"), 0x5A);
}

INSTANTIATE_TEST_SUITE_P(Controller, RegisterDatei,
                         ::testing::Range(0, test::Geladene_Controller_Tabelle().ATMEGA_Anzahl),
                         [](const auto& info) {
                           // Each test instance is named by its controller's PAS name.
                           return test::Geladene_Controller_Tabelle().ATMEGA_Array[info.param + 1].PAS;
                         });

}  // namespace
}  // namespace tivora
