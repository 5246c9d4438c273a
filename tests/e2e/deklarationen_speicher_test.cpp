// Declarations proven in the simulator: variables of every type lie from the
// controller's SRAM start in declaration order without gaps, and constant
// tables in flash hold their elements from the lower bound on, little-endian,
// also above 64 KB of flash where they are read with ELPM.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

struct Controllerfall {
  const char* name;
  uint32_t sram_anfang;
  bool elpm;  // flash beyond 64 KB
};

const Controllerfall kController[] = {
    {"ATMEGA8", 0x60, false},
    {"ATMEGA328P", 0x100, false},
    {"ATMEGA2560", 0x200, true},
};

std::string Name(const ::testing::TestParamInfo<Controllerfall>& info) { return info.param.name; }

// ---------------------------------------------------------------------------
// Variables

struct Variable {
  const char* name;
  uint32_t offset;  // from the SRAM start
  uint32_t groesse;
};

// In declaration order; the register types and the bit variable take no
// memory, the arrays follow the plain variables.
const Variable kVariablen[] = {
    {"BO", 0, 1},  {"BY", 1, 1},  {"WO", 2, 2},  {"DW", 4, 4},  {"CU", 8, 8},   {"CH", 16, 1},
    {"ST", 17, 11}, {"L1", 28, 1}, {"L2", 29, 2}, {"L3", 31, 2}, {"FELD", 33, 8}, {"MA", 41, 24},
};
constexpr uint32_t kVariablenBytes = 65;

const char* const kVariablenProgramm =
    "VAR\n"
    "  BO : BOOLEAN;\n"
    "  BY : BYTE;\n"
    "  PORTB : BYTECONREG;\n"
    "  WO : WORD;\n"
    "  TCNT1L : WORDCONREG;\n"
    "  DW : DWORD;\n"
    "  BI [BY, 2] : BIT;\n"
    "  CU : CURRENCY;\n"
    "  CH : CHAR;\n"
    "  FELD : ARRAY[2..5] OF WORD;\n"
    "  ST : STRING[10];\n"
    "  MA : ARRAY[1..3, 0..1] OF DWORD;\n"
    "  L1 : BYTE; L2, L3 : WORD;\n";

class Variablen : public ::testing::TestWithParam<Controllerfall> {};

TEST_P(Variablen, LieFromTheSramStartWithoutGaps) {
  const Controllerfall c = GetParam();
  // Each variable gets its number in its first and its last byte.
  std::string asm_block;
  std::vector<uint8_t> erwartet(kVariablenBytes, 0);
  uint8_t marke = 1;
  for (const Variable& v : kVariablen) {
    asm_block += "  ldi r16, " + std::to_string(marke) + "\n  sts " + v.name + ", r16\n";
    asm_block += "  ldi r16, " + std::to_string(marke + 100) + "\n  sts " + v.name + "+" +
                 std::to_string(v.groesse - 1) + ", r16\n";
    erwartet[v.offset] = marke;
    erwartet[v.offset + v.groesse - 1] = static_cast<uint8_t>(marke + 100);
    ++marke;
  }
  auto u = Uebersetzen(std::string("PROGRAM P;\nDEVICE = ") + c.name + ";\n" + kVariablenProgramm +
                       "BEGIN\nASM;\n" + asm_block + "ENDASM;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();

  sim::Simulator s = Simulieren(*u, c.name);
  EXPECT_EQ(s.adresse("DBG_ANFANG_VAR_TABELLE"), c.sram_anfang);
  for (const Variable& v : kVariablen) EXPECT_EQ(s.adresse(v.name), c.sram_anfang + v.offset) << v.name;
  const sim::Laufergebnis e = s.bis_halt(100000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.daten(c.sram_anfang, kVariablenBytes), erwartet);
  EXPECT_EQ(s.daten(c.sram_anfang + kVariablenBytes), 0) << "nothing lies behind the last array";
}

INSTANTIATE_TEST_SUITE_P(Controller, Variablen, ::testing::ValuesIn(kController), Name);

// ---------------------------------------------------------------------------
// Constant tables

// The tables laid out in flash: an odd number of bytes is padded with 0.
const char* const kTabellen =
    "CONST\n"
    "  N : WORD = 7;\n"
    "  TB : ARRAY[3..N] OF BYTE = (10, 20, $FF, %11, 5);\n"
    "  TW : ARRAY[1..2] OF WORD = ($1234, 1000);\n"
    "  TD : ARRAY[0..1] OF DWORD = ($12345678, 100000);\n"
    "  TC : ARRAY[0..2] OF CHAR = ('A', #66, 67);\n"
    "VAR ZIEL : ARRAY[0..21] OF BYTE;\n"
    "    ERSTES : BYTE;\n";

const std::vector<uint8_t> kTabelleninhalt = {
    10,   20,   0xFF, 3,    5,    0,                          // TB, padded
    0x34, 0x12, 0xE8, 0x03,                                   // TW
    0x78, 0x56, 0x34, 0x12, 0xA0, 0x86, 0x01, 0x00,           // TD, low word first
    0x41, 0x42, 0x43, 0,                                      // TC, padded
};

// Reads `bytes` bytes of a table into Y onwards.
std::string Kopieren(const std::string& tabelle, int bytes, bool elpm) {
  std::string t = "  ldi ZL, low(" + tabelle + "*2)\n  ldi ZH, high(" + tabelle + "*2)\n";
  if (elpm) t += "  ldi r16, byte3(" + tabelle + "*2)\n  out RAMPZ, r16\n";
  t += "  ldi r17, " + std::to_string(bytes) + "\nK_" + tabelle + ":\n";
  t += elpm ? "  elpm r16, Z+\n" : "  lpm r16, Z+\n";
  t += "  st Y+, r16\n  dec r17\n  brne K_" + tabelle + "\n";
  return t;
}

class Konstantentabellen : public ::testing::TestWithParam<Controllerfall> {};

TEST_P(Konstantentabellen, AreReadElementByElementInTheMainProgram) {
  const Controllerfall c = GetParam();
  std::string asm_block;
  // On a controller with more than 64 KB of flash the rest of the program,
  // and the tables after it, move above the first 64 KB.
  if (c.elpm) asm_block += "  jmp OBEN\n  .ORG 0x8000\nOBEN:\n";
  asm_block += "  ldi YL, low(ZIEL)\n  ldi YH, high(ZIEL)\n";
  asm_block += Kopieren("TB", 6, c.elpm) + Kopieren("TW", 4, c.elpm) + Kopieren("TD", 8, c.elpm) +
               Kopieren("TC", 4, c.elpm);
  // The element of index 3, the lower bound, is the table's first byte.
  asm_block += c.elpm ? "  ldi r16, byte3(TB*2)\n  out RAMPZ, r16\n" : "";
  asm_block += "  ldi ZL, low(TB*2)\n  ldi ZH, high(TB*2)\n";
  asm_block += c.elpm ? "  elpm r16, Z\n" : "  lpm r16, Z\n";
  asm_block += "  sts ERSTES, r16\n";

  auto u = Uebersetzen(std::string("PROGRAM P;\nDEVICE = ") + c.name + ";\n" + kTabellen + "BEGIN\nASM;\n" +
                       asm_block + "ENDASM;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();

  sim::Simulator s = Simulieren(*u, c.name);
  if (c.elpm) {
    EXPECT_GE(s.adresse("TB") * 2, 0x10000u) << "the tables lie above 64 KB";
  }
  const sim::Laufergebnis e = s.bis_halt(100000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.bytes("ZIEL", kTabelleninhalt.size()), kTabelleninhalt);
  EXPECT_EQ(s.wert("ERSTES"), 10u);
}

INSTANTIATE_TEST_SUITE_P(Controller, Konstantentabellen, ::testing::ValuesIn(kController), Name);

// Constants become assembler symbols with their values.
TEST(Konstanten, AreAssemblerSymbolsWithTheirValues) {
  auto u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA328P;\n"
      "CONST K : BYTE = 8 + 8 + 1; W : WORD = $1234; D : DWORD = 100000; C : CURRENCY = -12.5;\n"
      "      T : BOOLEAN = TRUE; Z : CHAR = 65;\n"
      "VAR V : ARRAY[0..17] OF BYTE;\n"
      "BEGIN\nASM;\n"
      "  ldi r16, K\n  sts V, r16\n"
      "  ldi r16, low(W)\n  sts V+1, r16\n  ldi r16, high(W)\n  sts V+2, r16\n"
      "  ldi r16, byte1(D)\n  sts V+3, r16\n  ldi r16, byte2(D)\n  sts V+4, r16\n  ldi r16, byte3(D)\n  sts V+5, r16\n"
      "  ldi r16, T\n  sts V+6, r16\n  ldi r16, Z\n  sts V+7, r16\n"
      "  ldi r16, byte1(C)\n  sts V+8, r16\n  ldi r16, byte2(C)\n  sts V+9, r16\n  ldi r16, byte3(C)\n  sts V+10, r16\n"
      "ENDASM;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();
  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  // -12.5 is -125000 ten-thousandths: 0xFFFE17B8.
  const std::vector<uint8_t> erwartet = {17, 0x34, 0x12, 0xA0, 0x86, 0x01, 0xFF, 0x41, 0xB8, 0x17, 0xFE};
  EXPECT_EQ(s.bytes("V", erwartet.size()), erwartet);
}

// The smallest CURRENCY value as a constant reaches a variable unchanged.
TEST(Konstanten, SmallestCurrencyValueIsStored) {
  auto u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA8;\n"
      "CONST K : CURRENCY = -922337203685477.5808;\n"
      "VAR c : CURRENCY;\n"
      "BEGIN\n  c := K;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();
  sim::Simulator s = Simulieren(*u, "ATMEGA8");
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.bytes("C", 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0x80}));
}

}  // namespace
}  // namespace tivora::test
