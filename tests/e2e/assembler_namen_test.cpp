// Names of the program that the assembler would read as its own: refused at
// their declaration with a German message, while every name the assembler
// reads as the program's own stays usable, proven by running the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/codegen/assembler_namen.h"
#include "tests/e2e/ende_zu_ende.h"
#include "tests/kompilieren.h"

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

// Labels the generated program defines itself, in every kind of declaration
// that becomes a label or a symbol: the start label, the variable table,
// the numbered labels of each tag, the string literals' labels and the
// labels of the run-time routine files. Each is refused where it is
// declared, before the assembler could find it defined twice.
TEST(AssemblerNamen, LabelsOfTheGeneratedProgramAreRefusedAtTheirDeclaration) {
  struct Fall {
    std::string name, deklaration, prozedur;
    int32_t zeile = 2;
  };
  const auto var = [](const std::string& n) { return "VAR " + n + " : BYTE;\n"; };
  const std::vector<Fall> faelle = {
      {"RESET", "PROCEDURE Reset;\nBEGIN\nEND Reset;\n", "PROC_FUNC_name_eintragen"},
      {"RESET", var("reset"), "VAR_TYPE_eintragen"},
      {"DBG_ANFANG_VAR_TABELLE", "VAR DBG_ANFANG_VAR_TABELLE : ARRAY[0..3] OF BYTE;\n", "VAR_ARRAY_Type_eintragen"},
      {"M_IF_01", "CONST M_IF_01 : BYTE = 1;\n", "CONST_NAME_eintragen"},
      {"M_WHILE_07", "FUNCTION M_WHILE_07 : BYTE;\nBEGIN\n  RESULT := 1;\nEND M_WHILE_07;\n",
       "PROC_FUNC_name_eintragen"},
      {"M_LOOP_0123", "VAR A, M_LOOP_0123 : WORD;\n", "VAR_TYPE_eintragen"},
      {"M_FTD_05", "VAR M_FTD_05 : STRING[3];\n", "VAR_STRING_eintragen"},
      {"M_CASE_010", "CONST M_CASE_010 : ARRAY[0..1] OF BYTE = (1, 2);\n", "CONST_NAME_eintragen"},
      {"M_VERGL_02", var("M_VERGL_02"), "VAR_TYPE_eintragen"},
      {"M_PRG_VAR_STRING_03", var("M_PRG_VAR_STRING_03"), "VAR_TYPE_eintragen"},
      {"M_PRG_CONST_STRING_099", var("M_PRG_CONST_STRING_099"), "VAR_TYPE_eintragen"},
      {"M_ENDE_01", var("M_ENDE_01"), "VAR_TYPE_eintragen"},
      {"M_CONST_STRING_0", var("M_CONST_STRING_0"), "VAR_TYPE_eintragen"},
      {"M_CONST_STRING_12", "PROCEDURE M_CONST_STRING_12;\nBEGIN\nEND M_CONST_STRING_12;\n",
       "PROC_FUNC_name_eintragen"},
      {"ASM_UP_MDIV8", "CONST ASM_UP_MDIV8 : BYTE = 1;\n", "CONST_NAME_eintragen"},
      {"ASM_UP_CURR_TOOL02_VZ_B", var("Asm_Up_Curr_Tool02_Vz_B"), "VAR_TYPE_eintragen"},
      {"ASM_UP_MUL_CURR_S3",
       "ISR_LISTE(17, 'OVF0addr', 'ASM_UP_MUL_CURR_S3', 'Timer 0');\nISR ASM_UP_MUL_CURR_S3;\nBEGIN\n"
       "END ASM_UP_MUL_CURR_S3;\n",
       "ISR_NAME_RD", 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.deklaration);
    auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA328P;\n" + f.deklaration + "BEGIN\nEND P.\n");
    EXPECT_EQ(u->fehler.Modul, "ZwischenCode/" + f.prozedur);
    EXPECT_EQ(u->fehler.Fehlertext, "Der Name <" + f.name +
                                        "> ist eine Marke des vom Compiler erzeugten Assemblerprogramms und "
                                        "kann nicht vergeben werden");
    EXPECT_EQ(u->fehler.Datei_Index, 1);
    EXPECT_EQ(u->fehler.Zeile, f.zeile);
    EXPECT_FALSE(u->assembler_gelaufen);
  }
}

// Names next to the generated labels that the numbering never makes stay
// usable, and parameters, locals and bit variables may even take a label's
// name: they never reach the assembler text. The program runs.
TEST(AssemblerNamen, NearNamesAndUnwrittenNamesOfGeneratedLabelsStayAllowed) {
  const std::vector<std::string> nah = {"RESET1", "M_IF", "M_IF_0", "M_IF_00", "M_IF_01X", "M_CONST_STRING",
                                        "M_CONST_STRING_01", "DBG_ANFANG", "ASM_UP", "ASM_UP_MDIV9", "M_RESET"};
  std::string deklaration = "VAR A : BYTE;\n  T : STRING[4];\n";
  std::string anweisungen;
  for (std::size_t i = 0; i < nah.size(); ++i) {
    deklaration += "  " + nah[i] + " : BYTE;\n";
    anweisungen += "  " + nah[i] + " := " + std::to_string(i + 1) + ";\n";
  }
  auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\n" + deklaration +
                       "  RESET [A, 1] : BIT;\n"
                       "PROCEDURE Q(M_IF_01 : BYTE);\nVAR ASM_UP_MDIV8 : BYTE;\nBEGIN\n"
                       "  ASM_UP_MDIV8 := M_IF_01 DIV 2;\n  IF ASM_UP_MDIV8 = 3 THEN\n    A := ASM_UP_MDIV8;\n"
                       "  ENDIF;\nEND Q;\n"
                       "BEGIN\n" + anweisungen + "  T := 'ab';\n  Q(7);\n  SETBIT(RESET);\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, "ATMEGA8");
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  for (std::size_t i = 0; i < nah.size(); ++i) EXPECT_EQ(s.wert(nah[i]), i + 1) << nah[i];
  EXPECT_EQ(s.wert("A"), 3u | 2u) << "Q found 7 DIV 2, then bit 1 was set";
  EXPECT_EQ(s.bytes("T", 3), (std::vector<uint8_t>{2, 'a', 'b'}));
}

// Every label a compiled program defines is either a name of the program's
// own source or one that a declaration is refused for: whatever the code
// generator and the run-time routines label can never meet a user's name.
// The programs use every construct that makes labels.
TEST(AssemblerNamen, EveryGeneratedLabelIsOneThatDeclarationsRefuse) {
  const std::string reich =
      "PROGRAM Reich;\nDEVICE = ATMEGA328P;\n"
      "VAR B1, B2 : BYTE;\n  W1, W2 : WORD;\n  D1, D2 : DWORD;\n  C1, C2 : CURRENCY;\n"
      "  S1, S2 : STRING[10];\n  Z : CHAR;\n  F : BOOLEAN;\n  I : BYTE;\n  BV [B1, 2] : BIT;\n"
      "PROCEDURE Q(X : BYTE);\nBEGIN\n  B2 := X;\nEND Q;\n"
      "FUNCTION G(X : WORD) : WORD;\nBEGIN\n  RESULT := X;\nEND G;\n"
      "BEGIN\n  B1 := 200;\n  B2 := B1 DIV 7;\n  B2 := B1 MOD 7;\n  W1 := 1000;\n  W2 := W1 DIV 7;\n"
      "  W2 := W1 * 3;\n  D1 := 100000;\n  D2 := D1 DIV 7;\n  D2 := D1 * 3;\n  C1 := 1.5;\n"
      "  C2 := C1 + 2.5;\n  C2 := C1 - 2.5;\n  C2 := C1 * 2.5;\n  C2 := C1 / 2.5;\n  F := C1 < C2;\n"
      "  F := C1 > C2;\n  F := C1 = C2;\n  F := B1 < B2;\n  S1 := 'abc';\n  S2 := S1;\n  Z := 'x';\n"
      "  S2 := Z;\n  Z := S1[1];\n  IF B1 = 3 THEN\n    B2 := 1;\n  ELSE\n    B2 := 2;\n  ENDIF;\n"
      "  WHILE B1 > 3 DO\n    DEC(B1);\n  ENDWHILE;\n  FOR I := 1 TO 3 DO\n    INC(B2);\n  ENDFOR;\n"
      "  FOR I := 3 DOWNTO 1 DO\n    INC(B2);\n  ENDFOR;\n"
      "  CASE B1 OF\n    1: B2 := 1; |\n    2..4: B2 := 2; |\n    5, 6, 7: B2 := 3; |\n  ELSE\n"
      "    B2 := 4;\n  ENDCASE;\n  W1 := BYTETOWORD(B1);\n  F := BITHIGH(BV);\n  Q(B1);\n"
      "  W2 := G(W1);\n  LOOP\n    NOP;\n  ENDLOOP;\nEND Reich.\n";
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> programme = {{reich, {}}};
  const std::filesystem::path beispiele = std::filesystem::path(TV_QUELLORDNER) / "examples";
  std::map<std::string, std::string> includes;
  for (const auto& e : std::filesystem::directory_iterator(beispiele))
    if (e.path().extension() == ".inc") includes[e.path().filename().string()] = Datei_lesen(e.path());
  for (const auto& e : std::filesystem::directory_iterator(beispiele))
    if (e.path().extension() == ".pas") programme.emplace_back(Datei_lesen(e.path()), includes);

  std::set<std::string> familien;
  for (const auto& [quelle, weitere] : programme) {
    auto u = Uebersetzen(quelle, weitere);
    ASSERT_TRUE(u->ok()) << u->bericht();
    std::string woerter = quelle;
    for (const auto& [name, text] : weitere) woerter += "\n" + text;
    for (char& c : woerter) c = std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : ' ';
    std::set<std::string> eigene;
    std::istringstream ein(woerter);
    for (std::string w; ein >> w;) eigene.insert(w);

    std::istringstream zeilen(u->asm_text());
    for (std::string z; std::getline(zeilen, z);) {
      const std::size_t doppelpunkt = z.find(':');
      if (doppelpunkt == std::string::npos || doppelpunkt == 0 || z[0] == ';' || z[0] == ' ' || z[0] == '.') continue;
      const std::string marke = z.substr(0, doppelpunkt);
      if (marke.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos) continue;
      if (eigene.count(marke) > 0) continue;
      EXPECT_TRUE(Ist_Programmmarke(marke)) << marke;
      familien.insert(marke.substr(0, marke.find_first_of("0123456789")));
    }
  }
  // The programs made a label of every kind.
  for (const std::string_view tag : MARKEN_TAGS)
    EXPECT_EQ(familien.count("M_" + std::string(tag) + "_"), 1u) << tag;
  for (const char* f : {"RESET", "DBG_ANFANG_VAR_TABELLE", "M_CONST_STRING_", "ASM_UP_MDIV"})
    EXPECT_EQ(familien.count(f), 1u) << f;
}

TEST(AssemblerNamen, LabelsAndSymbolsOfAnAssemblerText) {
  const auto namen = Marken_und_Symbole(
      "; Kommentar mit MARKE:\n"
      "ASM_UP_EINS:\n"
      "  Zwei :  nop ; eingerueckt, vor einem Befehl\n"
      "        rjmp       ASM_UP_EINS\n"
      ".equ    WERT = 3\n"
      "1falsch:\n");
  EXPECT_EQ(namen, (std::unordered_set<std::string>{"ASM_UP_EINS", "ZWEI", "WERT"}));
  // What a program's own block defines also counts its register names.
  EXPECT_EQ(Definierte_Namen("Puffer: .byte 2\n.def Zaehler = r20\n#define EIN 1\n.set Stufe = 3\n"),
            (std::unordered_set<std::string>{"PUFFER", "ZAEHLER", "EIN", "STUFE"}));
  EXPECT_GT(Laufzeit_Marken().count("ASM_UP_MDIV8"), 0u);
  EXPECT_GT(Laufzeit_Marken().count("ASM_UP_CURR_TOOL01_NEG_A"), 0u);
}

// How a program's assembler text defines each name, as the assembler
// reads it: a value it can evaluate (with the device include's symbols),
// a working register, a definition only in branches it leaves out (also an
// .ifdef of a name nothing defines), and what cannot be told.
TEST(AssemblerNamen, TheProgramsSymbolsAsTheAssemblerReadsThem) {
  using Art = Programmsymbol::Art;
  const std::string text =
      ".equ A = 0x0B\n"
      ".equ B = TCNT1L + 1\n"
      ".def C = r20\n"
      ".if 0\n.equ D = 1\n.endif\n"
      ".if X\n.equ E = 1\n.endif\n"
      ".ifdef NIE\n.equ F = 1\n.equ K = 3\n.else\n.equ F = 2\n.endif\n"
      "G:\n"
      ".set H = 1\n.set H = 2\n"
      "#define I 5\n"
      ".macro M\n.equ J = 1\n.endm\n";
  const Geraetesymbole geraet(".equ\tTCNT1L\t= 0x2c\n");
  const auto symbole = Programmsymbole(text, &geraet, [](const std::string& name) { return name != "NIE"; });
  const std::map<std::string, std::pair<Art, int64_t>> erwartet = {
      {"A", {Art::Zahl, 0x0B}},        {"B", {Art::Zahl, 0x2D}},       {"C", {Art::Arbeitsregister, 0}},
      {"D", {Art::ausgelassen, 0}},    {"E", {Art::unbestimmt, 0}},    {"F", {Art::Zahl, 2}},
      {"G", {Art::unbestimmt, 0}},     {"H", {Art::unbestimmt, 0}},    {"I", {Art::unbestimmt, 0}},
      {"J", {Art::unbestimmt, 0}},     {"K", {Art::ausgelassen, 0}},
  };
  std::map<std::string, std::pair<Art, int64_t>> gelesen;
  for (const auto& [name, s] : symbole) gelesen[name] = {s.art, s.art == Art::Zahl ? s.wert : 0};
  EXPECT_EQ(gelesen, erwartet);
  EXPECT_FALSE(Liest_Dateien(text));
  EXPECT_TRUE(Liest_Dateien(text + "  .INCLUDE \"eigen.inc\"\n"));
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
