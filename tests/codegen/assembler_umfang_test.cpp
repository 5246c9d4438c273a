// The room assembler lines take and the room each controller of the table
// has, as the writer counts them to choose jump forms and to refuse programs
// that do not fit.

#include "compiler/codegen/assembler_umfang.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/codegen/assembler_ordner.h"
#include "platform/programmverzeichnis.h"
#include "platform/textdatei.h"
#include "tests/debug_pruefstand/geladene_controller_tabelle.h"
#include "tools/controller_tabelle.h"

namespace tivora::test {
namespace {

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
    {{".ORG 0x100", "NOP"}, 1, 1 + U, 0, 0},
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
    if (r.JMP == 1) EXPECT_LE(g.Flash, 8192);
    if (r.JMP == 2) EXPECT_GT(g.Flash, 8192) << "JMP is there beyond 8 KB";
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
