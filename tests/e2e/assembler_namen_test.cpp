// Names of the program that the assembler would read as its own: refused at
// their declaration with a German message, while every name the assembler
// reads as the program's own stays usable, proven by running the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/codegen/assembler_namen.h"
#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// Reserved words, register names, instruction, directive and function names
// of the assembler as a BYTE variable: PC is read as the program counter and
// refused; each of the others is read as the variable.
TEST(AssemblerNamen, ReservedAndRegisterNamesAreRefusedExactlyWhereTheAssemblerMisreadsThem) {
  const std::vector<std::string> namen = {
      "PC",   "R0",   "R5",   "R15",   "R16",  "R26",  "R31",  "R32",   "X",    "Y",    "Z",
      "XL",   "XH",   "YL",   "YH",    "ZL",   "ZH",   "BYTE2", "BYTE3", "BYTE4", "LWRD", "HWRD",
      "PAGE", "EXP2", "LOG2", "ADD",   "LDI",  "LDS",  "STS",  "MOV",   "RJMP", "CALL", "ST",
      "LD",   "DB",   "DW",   "ORG",   "EQU",  "DEF",  "SET",  "CSEG",  "DSEG", "ESEG", "LIST"};
  for (const std::string& n : namen) {
    SCOPED_TRACE(n);
    auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\nVAR " + n + ", ANDERE : BYTE;\nBEGIN\n  " + n +
                         " := 42;\n  ANDERE := " + n + ";\nEND P.\n");
    const bool reserviert = Assembler_Namen{}.Belegung(n) == Assembler_Belegung::reserviert;
    if (reserviert) {
      EXPECT_EQ(u->fehler.Fehlertext,
                "Der Name <" + n + "> ist ein reserviertes Wort des Assemblers und kann nicht vergeben werden");
      EXPECT_EQ(u->fehler.Modul, "ZwischenCode/VAR_TYPE_eintragen");
      EXPECT_EQ(u->fehler.Zeile, 2);
      continue;
    }
    ASSERT_TRUE(u->ok()) << u->bericht();
    sim::Simulator s = Simulieren(*u, "ATMEGA8");
    ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
    EXPECT_EQ(s.wert("ANDERE"), 42u);
    EXPECT_EQ(s.daten(s.adresse("ANDERE") - 1), 42u) << "the variable itself holds the value";
  }
}

// PC as a procedure was called as a jump to itself; as a constant or a
// function it is refused as well.
TEST(AssemblerNamen, PcIsRefusedInEveryDeclaration) {
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"PROCEDURE PC;\nBEGIN\nEND PC;\n", "PROC_FUNC_name_eintragen"},
      {"FUNCTION PC : BYTE;\nBEGIN\n  RESULT := 1;\nEND PC;\n", "PROC_FUNC_name_eintragen"},
      {"CONST PC : BYTE = 1;\n", "CONST_NAME_eintragen"},
      {"VAR PC : ARRAY[0..3] OF BYTE;\n", "VAR_ARRAY_Type_eintragen"},
      {"VAR PC : STRING[5];\n", "VAR_STRING_eintragen"},
  };
  for (const auto& [deklaration, prozedur] : faelle) {
    SCOPED_TRACE(deklaration);
    auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\n" + deklaration + "BEGIN\nEND P.\n");
    EXPECT_EQ(u->fehler.Modul, "ZwischenCode/" + prozedur);
    EXPECT_EQ(u->fehler.Fehlertext,
              "Der Name <PC> ist ein reserviertes Wort des Assemblers und kann nicht vergeben werden");
    EXPECT_EQ(u->fehler.Zeile, 2);
  }
}

// Symbols of the selected controller's device include, in every kind of
// declaration that reaches the assembler text.
TEST(AssemblerNamen, SymbolsOfTheDeviceIncludeAreRefusedAtTheirDeclaration) {
  struct Fall {
    std::string controller, datei, name, deklaration, prozedur;
  };
  const auto var = [](const std::string& n) { return "VAR " + n + " : BYTE;\n"; };
  const std::vector<Fall> faelle = {
      {"ATMEGA8", "m8def.inc", "PORTB", var("PORTB"), "VAR_TYPE_eintragen"},
      {"ATMEGA8", "m8def.inc", "SREG", "VAR A, SREG : WORD;\n", "VAR_TYPE_eintragen"},
      {"ATMEGA8", "m8def.inc", "SPL", "CONST SPL : BYTE = 3;\n", "CONST_NAME_eintragen"},
      {"ATMEGA8", "m8def.inc", "RAMEND", "PROCEDURE RAMEND;\nBEGIN\nEND RAMEND;\n", "PROC_FUNC_name_eintragen"},
      {"ATMEGA8", "m8def.inc", "FE", "FUNCTION FE : BYTE;\nBEGIN\n  RESULT := 1;\nEND FE;\n",
       "PROC_FUNC_name_eintragen"},
      {"ATMEGA8", "m8def.inc", "_M8DEF_INC_", var("_M8DEF_INC_"), "VAR_TYPE_eintragen"},
      {"ATMEGA8", "m8def.inc", "TCNT0", "CONST TCNT0 : ARRAY[0..1] OF BYTE = (1, 2);\n", "CONST_NAME_eintragen"},
      {"ATMEGA8", "m8def.inc", "UDR", "VAR UDR : ARRAY[0..1, 0..1] OF BYTE;\n", "VAR_ARRAY_Type_eintragen"},
      {"ATMEGA8", "m8def.inc", "EEDR", "VAR EEDR : STRING[4];\n", "VAR_STRING_eintragen"},
      {"ATMEGA328P", "m328Pdef.inc", "TIMSK0", var("TIMSK0"), "VAR_TYPE_eintragen"},
      {"ATMEGA328P", "m328Pdef.inc", "TOV0",
       "ISR_LISTE(17, 'OVF0addr', 'TOV0', 'Timer 0');\nISR TOV0;\nBEGIN\nEND TOV0;\n",
       "ISR_NAME_RD"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.controller + " " + f.name);
    auto u = Uebersetzen("PROGRAM P;\nDEVICE = " + f.controller + ";\n" + f.deklaration + "BEGIN\nEND P.\n");
    EXPECT_EQ(u->fehler.Modul, "ZwischenCode/" + f.prozedur);
    EXPECT_EQ(u->fehler.Fehlertext, "Der Name <" + f.name + "> ist in der Geraetedatei " + f.datei +
                                        " bereits definiert und kann nicht vergeben werden");
    EXPECT_EQ(u->fehler.Datei_Index, 1);
  }

  // A symbol of another controller's include is an ordinary name.
  auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\nVAR TIMSK0 : BYTE;\nBEGIN\n  TIMSK0 := 5;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
}

// The register types name the assembler's register on purpose, and names
// that never reach the assembler text (parameters, locals, bit variables)
// may be anything.
TEST(AssemblerNamen, RegisterTypesAndUnwrittenNamesStayAllowed) {
  auto u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA8;\n"
      "VAR PORTB, DDRB : BYTECONREG;\n  ANDERE : BYTE;\n  UBRRL : WORDCONVAR;\n  FE [ANDERE, 2] : BIT;\n"
      "PROCEDURE Q(SREG : BYTE);\nVAR PC : BYTE;\nBEGIN\n  PC := SREG;\n  ANDERE := PC;\nEND Q;\n"
      "BEGIN\n  DDRB := 255;\n  PORTB := 165;\n  Q(7);\n  SETBIT(FE);\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, "ATMEGA8");
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.wert("ANDERE"), 7u | 4u);
  EXPECT_EQ(s.io(0x38), 165u) << "PORTB";
}

TEST(AssemblerNamen, DeviceIncludeSymbolsAreEquSetAndDefineNames) {
  const auto symbole = Geraetedatei_Symbole(
      ";***** Kommentar .equ NICHT = 1\n"
      ".equ\tPORTB\t= 0x18\n"
      "  .EQU Sreg = 0x3f ; Status\n"
      ".set ZAEHLER = 1\n"
      "#define _M8DEF_INC_\n"
      "#ifndef _M8DEF_INC_\n"
      ".def\tXH\t= r27\n"
      ".equation X = 1\n"
      "#pragma AVRPART ADMIN PART_NAME ATmega8\n");
  EXPECT_EQ(symbole, (std::unordered_set<std::string>{"PORTB", "SREG", "ZAEHLER", "_M8DEF_INC_"}));
}

}  // namespace
}  // namespace tivora::test
