// The room assembler lines take and the room each controller of the table
// has, as the writer counts them to choose jump forms and to refuse programs
// that do not fit.

#include "compiler/codegen/assembler_umfang.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "compiler/codegen/assembler_ordner.h"
#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"
#include "platform/temp_ordner.h"
#include "tests/debug_pruefstand/geladene_controller_tabelle.h"
#include "tests/sim/avra.h"
#include "tests/sim/symboltabelle.h"
#include "tools/controller_tabelle.h"

namespace tivora::test {
namespace {

using plattform::Temp_Ordner;

struct Zeilenfall {
  std::vector<std::string> zeilen;
  int64_t worte, worte_max, sram, eeprom;
};

constexpr int64_t U = UMFANG_UNBEGRENZT;

const Zeilenfall kZeilen[] = {
    {{"        LDS        R16, X"}, 2, 2, 0, 0},
    {{"        RJMP       M_IF_01"}, 1, 1, 0, 0},
    {{"M_A:    call FOO   ; Aufruf"}, 2, 2, 0, 0},
    {{"        ST         -Z, R19", "$2:", " ", "; nur ein Kommentar"}, 1, 1, 0, 0},
    {{".db 1,2,3"}, 2, 2, 0, 0},
    {{" .db    4, \"AB;C\", 0x00"}, 3, 3, 0, 0},
    {{".db \"a\\\"b\""}, 2, 2, 0, 0},
    {{".dw 1, 2, 3", ".dd 7"}, 5, 5, 0, 0},
    {{".equ X = 5", ".def TEMP = R16", ".nolist", ".list"}, 0, 0, 0, 0},
    // Code after an .ORG the counter can evaluate reaches up to its last
    // word; the upper bound stays open.
    {{".ORG 0x100", "NOP"}, 0x101, 1 + U, 0, 0},
    {{".ORG 0", "JMP RESET", ".ORG 0x0020", "JMP T0", "NOP"}, 0x23, 5 + 2 * U, 0, 0},
    {{".ORG 0x20", "NOP", ".ORG 0", "NOP"}, 0x21, 2 + 2 * U, 0, 0},
    {{".ORG ZIEL", "NOP"}, 1, 1 + U, 0, 0},
    {{".eseg", ".org 10", ".db 1", ".dseg", ".org 0x80", ".byte 2"}, 0, 0, 2, 11},
    // Symbols of .equ and .set, with the assembler's arithmetic.
    {{".equ N = 4", ".dseg", ".byte N * 2 + 1", ".byte (N << 2) - N % 3"}, 0, 0, 9 + 15, 0},
    {{".set N = 2", ".set N = N * 3", ".dseg", ".byte N"}, 0, 0, 6, 0},
    {{".equ N = LOW(300)", ".dseg", ".byte N"}, 0, 0, 0, 0},
    // Conditions the counter can evaluate: only the branch the assembler
    // reads counts, nested blocks of a skipped one included.
    {{".equ N = 3", ".if N > 2", "NOP", ".else", "LDS R16, 0", ".endif"}, 1, 1, 0, 0},
    {{".if 0", "NOP", ".elif 2 == 2", "LDS R16, 0", ".else", "NOP", "NOP", ".endif"}, 2, 2, 0, 0},
    {{".if 0", ".if 1", "NOP", ".else", "NOP", ".endif", ".else", "RJMP X", ".endif", "NOP"}, 2, 2, 0, 0},
    {{".equ N = 1", ".ifdef N", "NOP", ".endif", ".ifndef N", "LDS R16, 0", ".endif"}, 1, 1, 0, 0},
    // Under a condition that cannot be evaluated a symbol's value and the
    // place of an .ORG cannot be told.
    {{".if X", ".set N = 5", ".org 0x200", ".endif", ".dseg", ".byte N", ".cseg", "NOP"}, 1, 1 + U, 0, 0},
    {{".macro M", ".set N = 1", ".endm", ".dseg", ".byte N"}, 0, 0, 0, 0},
    {{".set N = 1", ".cseg", "M", ".dseg", ".byte N"}, 0, U, 0, 0},
    {{"MEIN_MAKRO 1, 2"}, 0, U, 0, 0},
    {{".INCLUDE \"m8def.inc\""}, 0, U, 0, 0},
    {{".dseg", "A:   ; Byte", ".byte     1", "S: .byte 20", ".eseg", "E: .db 1, 2, 3", ".dw 9", ".byte 4", ".cseg",
      "NOP"},
     1, 1, 21, 9},
    {{".dseg", ".byte N*2"}, 0, 0, 0, 0},
    {{".if X == 1", "  LDS R16, X", ".else", "  NOP", ".endif", "  NOP"}, 1, 4, 0, 0},
    {{".macro ZWEI", "  NOP", "  NOP", ".endm", "ZWEI"}, 0, 2 + U, 0, 0},
    {{".overlap", ".org 0", "NOP", ".nooverlap", "NOP"}, 1, 2 + U, 0, 0},
};

TEST(AssemblerUmfang, LinesCountAsTheAssemblerPlacesThem) {
  for (const Zeilenfall& f : kZeilen) {
    SCOPED_TRACE(f.zeilen.front());
    Umfang_Zaehler z;
    for (const std::string& zeile : f.zeilen) z.zeile(zeile);
    EXPECT_EQ(z.umfang().worte, f.worte);
    EXPECT_EQ(z.umfang().worte_max, f.worte_max);
    EXPECT_EQ(z.umfang().sram, f.sram);
    EXPECT_EQ(z.umfang().eeprom, f.eeprom);
  }
}

// The device include's symbols take part: the place of an interrupt vector,
// the start of the SRAM for an .ORG in the data segment, a condition on the
// size of the SRAM.
TEST(AssemblerUmfang, DeviceSymbolsPlaceVectorsAndData) {
  const Geraetesymbole geraet(
      ".equ\tSRAM_START\t= 0x0100\n"
      ".equ\tRAMEND\t= 0x08ff\n"
      ".equ\tOVF0addr\t= 0x0020\t; Timer/Counter0 Overflow\n"
      ".equ\tPUFFER\t= RAMEND - SRAM_START + 1 ; a symbol of symbols\n");
  EXPECT_EQ(geraet.Wert("OVF0ADDR"), 0x20);
  EXPECT_EQ(geraet.Wert("PUFFER"), 2048);
  EXPECT_EQ(geraet.Wert("UCSR0A"), std::nullopt);
  Umfang_Zaehler z(&geraet);
  for (const char* zeile : {".cseg", ".ORG 0", "JMP RESET", ".ORG OVF0addr", "JMP T0", "NOP", ".dseg",
                            ".org SRAM_START + 16", ".byte 4", ".if RAMEND > 0x0800", ".equ GROESSE = 128", ".else",
                            ".equ GROESSE = 64", ".endif", ".byte GROESSE"})
    z.zeile(zeile);
  EXPECT_EQ(z.umfang().worte, 0x23);
  EXPECT_EQ(z.umfang().sram, 16 + 4 + 128);
}

// An .ifdef or .ifndef of a name that nothing may define reads as the
// assembler reads it; a name that may be defined (a label somewhere, a
// symbol without a value) leaves both branches uncounted.
TEST(AssemblerUmfang, AnIfdefOfANameNothingDefinesReadsAsNotDefined) {
  const auto definierbar = [](const std::string& name) { return name == "VIELLEICHT"; };
  const std::vector<std::string> zeilen = {
      ".dseg",   ".ifdef NIE",        ".byte 100", ".else",  ".byte 3",     ".endif",   ".ifndef NIE",
      ".byte 5", ".endif",            ".ifdef VIELLEICHT",   ".byte 7",     ".endif",   ".equ OHNE = LOW(3)",
      ".ifndef OHNE",                 ".byte 11",  ".endif"};
  Umfang_Zaehler z(nullptr, definierbar);
  Umfang_Zaehler ohne_pruefung;
  for (const std::string& zeile : zeilen) {
    z.zeile(zeile);
    ohne_pruefung.zeile(zeile);
  }
  EXPECT_EQ(z.umfang().sram, 3 + 5);
  EXPECT_EQ(ohne_pruefung.umfang().sram, 0);
}

// Every expression the counter evaluates has the value the assembler gives
// it (read from the assembler's own map file); the others have none.
TEST(AssemblerUmfang, ExpressionsHaveTheAssemblersValues) {
  const Symbolwerte symbole = {{"N", 5}, {"M", 3}};
  const std::vector<std::string> ausdruecke = {
      "1 + 2 << 1", "1 | 2 == 2", "2 * 3 % 4", "-2 + 5", "!0", "~0 & 0xff", "10 - 3 - 2", "2 + 3 * 4",
      "1 && 2", "0 || 0 + 1", "3 ^ 1", "(5 > 3) + (3 >= 3) + (2 != 2) + (1 < 2) + (2 <= 1)", "100 / 7 / 2",
      "16 >> 2", "$1F + 0b101 + 010", "'A'", "n * (M + 1) - -m",
      // At the edges of the assembler's 32 bits: numbers and results wrap,
      // ">>" shifts in zeros, a shift count is taken modulo 32.
      "-24", "0xFFFFFFFF", "0x80000000", "-2147483648", "99999999999999999999", "$123456789", "0x7FFFFFFF + 1",
      "0x7FFFFFFF * 2", "-(-2147483648)", "-8 >> 1", "1 << 40", "1 << -1", "-7 / 2", "-7 % 3",
      "0x80000000 < 1", "0xFFFFFFFF == -1"};
  std::string text = ".equ N = 5\n.equ M = 3\n";
  for (std::size_t i = 0; i < ausdruecke.size(); ++i)
    text += ".equ E" + std::to_string(i) + " = " + ausdruecke[i] + "\n";
  Temp_Ordner o;
  const sim::Avra_Ergebnis e = sim::avra_assemblieren(text + "NOP\n", "", o.pfad());
  ASSERT_TRUE(e.erfolg) << e.ausgabe;
  const sim::Symboltabelle map = sim::Symboltabelle::aus_datei(e.map);
  for (std::size_t i = 0; i < ausdruecke.size(); ++i) {
    SCOPED_TRACE(ausdruecke[i]);
    const std::optional<int64_t> wert = Ausdruck_werten(ausdruecke[i], symbole);
    ASSERT_TRUE(wert.has_value());
    EXPECT_EQ(static_cast<uint32_t>(*wert), map.holen("E" + std::to_string(i)).wert);
  }
  // The assembler refuses a division by zero and stops on -2147483648 / -1.
  for (const char* ohne : {"LOW(300)", "UNBEKANNT + 1", "1 / 0", "5 % 0", "-2147483648 / -1", "(1", "2 +", "'\\n'",
                           "N > M ? 1 : 2"})
    EXPECT_EQ(Ausdruck_werten(ohne, symbole), std::nullopt) << ohne;
}

TEST(AssemblerUmfang, DeviceIncludeGivesTheSizes) {
  const Speichergroessen g = Speichergroessen_lesen(
      ".equ\tFLASHEND\t= 0x0fff\t; Note: Word address\n"
      ".equ\tSRAM_START\t= 0x0060\n"
      ".equ\tRAMEND\t= 0x045f\n"
      ".EQU E2END = $1FF\n");
  EXPECT_EQ(g.Flash, 8192);
  EXPECT_EQ(g.SRAM, 1024);
  EXPECT_EQ(g.EEPROM, 512);
  EXPECT_EQ(Speichergroessen_lesen("; nichts\n").Flash, 0) << "unknown stays 0";
}

// Every controller of the table has its sizes in its device include, and
// every one without JMP has at most 4K words of flash: RJMP reaches all of
// it (beyond 2K words by wrapping around the end of the flash, which the
// assembler allows exactly there).
TEST(AssemblerUmfang, EveryControllerKnowsItsRoomAndRjmpReachesAllFlashWithoutJmp) {
  const Controller_Tabelle& t = Geladene_Controller_Tabelle();
  ASSERT_GT(t.ATMEGA_Anzahl, 0);
  for (int32_t i = 1; i <= t.ATMEGA_Anzahl; ++i) {
    const ATMEGA_Array_Record& r = t.ATMEGA_Array[static_cast<std::size_t>(i)];
    SCOPED_TRACE(r.PAS);
    std::string text;
    ASSERT_EQ(plattform::Datei_einlesen(Include_Datei_finden(r.INC, {}), text), plattform::Leseergebnis::gelesen);
    const Speichergroessen g = Speichergroessen_lesen(text);
    EXPECT_GT(g.Flash, 0);
    EXPECT_GT(g.SRAM, 0);
    EXPECT_GT(g.EEPROM, 0);
    if (r.JMP == 1) {
      EXPECT_LE(g.Flash, 8192);
    }
    if (r.JMP == 2) {
      EXPECT_GT(g.Flash, 8192) << "JMP is there beyond 8 KB";
    }
  }
}

// The runtime routine files lie one after another in flash, and their jumps
// and calls among each other are RJMP and RCALL: all of them together stay
// within RJMP's reach.
TEST(AssemblerUmfang, TheRoutineLibraryStaysWithinRjmpReach) {
  Umfang_Zaehler z;
  std::size_t dateien = 0;
  for (const auto& e : std::filesystem::directory_iterator(plattform::Programmverzeichnis() / "tv_asm_up")) {
    std::vector<std::string> zeilen;
    ASSERT_TRUE(plattform::Textdatei_lesen(e.path(), zeilen)) << e.path();
    for (const std::string& zeile : zeilen) z.zeile(zeile);
    ++dateien;
  }
  EXPECT_GE(dateien, 14u);
  EXPECT_GT(z.umfang().worte, 1000);
  EXPECT_EQ(z.umfang().worte, z.umfang().worte_max) << "every line is counted exactly";
  EXPECT_LE(z.umfang().worte_max, 2047);
}

}  // namespace
}  // namespace tivora::test
