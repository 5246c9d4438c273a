// Conversion functions proven in the simulator: each function on variables
// and constants, as the only factor and as first and second factor of an
// addition, against values computed here.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

struct Fall {
  const char* ziel;  // variable and its width
  int bytes;
  const char* ausdruck;
  uint64_t erwartet;
};

// Inputs: B = 0xFE, B2 = 0x03, W = 0xA1B2, W2 = 0x0F0F, D = 0x89ABCDEF,
// D2 = 0x01020304, CH = 'A'; the bit variables name bit 1 of B (set), bit 0
// of B (clear) and bit 5 of PORTB (set). Every target is first filled with
// ones, so a byte that a conversion must clear is seen.
const Fall kFaelle[] = {
    {"RW1", 2, "BYTETOWORD(B)", 0x00FE},
    {"RW2", 2, "W2 + BYTETOWORD(B)", 0x0F0F + 0xFE},
    {"RW3", 2, "BYTETOWORD(B) + W2", 0x0F0F + 0xFE},
    {"RC1", 1, "BYTETOCHAR(B2)", 0x03},
    {"RB1", 1, "CHARTOBYTE(CH)", 'A'},
    {"RB2", 1, "LOW(W)", 0xB2},
    {"RB3", 1, "HIGH(W)", 0xA1},
    {"RB4", 1, "LOW(KW)", 0x34},
    {"RB5", 1, "HIGH(KW)", 0x12},
    {"RB6", 1, "B2 + HIGH(W)", 0xA4},
    {"RB7", 1, "LOW(W) - B2", 0xAF},
    {"RF1", 1, "BITHIGH(B1)", 0xFF},
    {"RF2", 1, "BITLOW(B1)", 0x00},
    {"RF3", 1, "BITHIGH(B0)", 0x00},
    {"RF4", 1, "BITLOW(B0)", 0xFF},
    {"RF5", 1, "BITHIGH(P5)", 0xFF},
    {"RF6", 1, "BITLOW(P5)", 0x00},
    {"RB8", 1, "LENGTH(S)", 3},
    {"RB10", 1, "DWORDTOBYTE(0, D)", 0xEF},
    {"RB11", 1, "DWORDTOBYTE(1, D)", 0xCD},
    {"RB12", 1, "DWORDTOBYTE(2, D)", 0xAB},
    {"RB13", 1, "DWORDTOBYTE(3, D)", 0x89},
    {"RB14", 1, "DWORDTOBYTE(3, KD)", 0x12},
    {"RB15", 1, "DWORDTOBYTE(0, KD)", 0x78},
    {"RB16", 1, "B2 + DWORDTOBYTE(2, D)", 0xAE},
    {"RB17", 1, "DWORDTOBYTE(1, D) + B2", 0xD0},
    {"RB18", 1, "B2 + DWORDTOBYTE(2, KD)", 0x37},
    {"RW4", 2, "DWLOW(D)", 0xCDEF},
    {"RW5", 2, "DWHIGH(D)", 0x89AB},
    {"RW6", 2, "DWLOW(KD)", 0x5678},
    {"RW7", 2, "DWHIGH(KD)", 0x1234},
    {"RW8", 2, "W2 + DWLOW(D)", (0x0F0F + 0xCDEF) & 0xFFFF},
    {"RW9", 2, "DWHIGH(D) + W2", (0x89AB + 0x0F0F) & 0xFFFF},
    {"RW10", 2, "W2 + DWHIGH(D)", (0x89AB + 0x0F0F) & 0xFFFF},
    {"RW11", 2, "W2 - DWHIGH(KD)", (0x0F0F - 0x1234) & 0xFFFF},
    {"RD1", 4, "WORDTODWORD(W)", 0x0000A1B2},
    {"RD2", 4, "WORDTODWORD(KW)", 0x00001234},
    {"RD3", 4, "D2 + WORDTODWORD(W)", 0x01020304 + 0xA1B2},
    {"RD4", 4, "WORDTODWORD(W) + D2", 0x01020304 + 0xA1B2},
    {"RD5", 4, "BYTETODWORD(B)", 0x000000FE},
    {"RD6", 4, "BYTETODWORD(KB)", 0x00000007},
    {"RD7", 4, "D2 - BYTETODWORD(B)", 0x01020304 - 0xFE},
    {"RD8", 4, "BYTETODWORD(KB) OR D2", 0x01020307},
};

const char* Typ(int bytes) { return bytes == 1 ? "BYTE" : bytes == 2 ? "WORD" : "DWORD"; }

class Umwandlungen : public ::testing::TestWithParam<const char*> {};

TEST_P(Umwandlungen, GiveTheReferenceValues) {
  const std::string controller = GetParam();
  std::string vars =
      "VAR B, B2 : BYTE; W, W2 : WORD; D, D2 : DWORD; CH : CHAR; S : STRING[8]; PORTB : BYTECONREG;\n"
      "  B1 [B, 1] : BIT; B0 [B, 0] : BIT; P5 [PORTB, 5] : BIT;\n";
  std::string code =
      "B := $FE; B2 := 3; W := $A1B2; W2 := $0F0F; D := $89ABCDEF; D2 := $01020304; CH := 'A';\n"
      "S := 'XYZ'; PORTB := %00100000;\n";
  for (const Fall& f : kFaelle) {
    const std::string typ = f.ziel[1] == 'F' ? "BOOLEAN" : f.ziel[1] == 'C' ? "CHAR" : Typ(f.bytes);
    vars += std::string("  ") + f.ziel + " : " + typ + ";\n";
    // All ones first (TRUE for a BOOLEAN, #255 for a CHAR).
    if (typ == "BOOLEAN") {
      code += std::string(f.ziel) + " := TRUE;\n";
    } else if (typ == "CHAR") {
      code += std::string(f.ziel) + " := BYTETOCHAR(B);\n";
    } else {
      code += std::string(f.ziel) + " := " + std::to_string((uint64_t{1} << (8 * f.bytes)) - 1) + ";\n";
    }
    code += std::string(f.ziel) + " := " + f.ausdruck + ";\n";
  }
  auto u = Uebersetzen("PROGRAM P;\nDEVICE = " + controller + ";\n" + vars +
                       "CONST KW : WORD = $1234; KD : DWORD = $12345678; KB : BYTE = 7;\nBEGIN\n" + code +
                       "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();
  sim::Simulator s = Simulieren(*u, controller);
  const sim::Laufergebnis e = s.bis_halt(1'000'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  for (const Fall& f : kFaelle) {
    EXPECT_EQ(s.wert(f.ziel, static_cast<size_t>(f.bytes)), f.erwartet) << f.ziel << " := " << f.ausdruck;
  }
}

INSTANTIATE_TEST_SUITE_P(Ausdruck, Umwandlungen, ::testing::Values("ATMEGA8", "ATMEGA328P", "ATMEGA2560"),
                         [](const auto& info) { return std::string(info.param); });

// A conversion with a target of the wrong base type or an argument of the
// wrong type is refused before any code is written.
TEST(Umwandlung, LengthOfANonStringIsRefused) {
  auto u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA328P;\nVAR B : BYTE; W : WORD;\nBEGIN\nB := LENGTH(W);\nEND P.\n");
  ASSERT_TRUE(u->fehler.Fehler_vorhanden);
  EXPECT_EQ(u->fehler.Modul, "ZwischenCode/Zuweisung_Quelle_LENGTH_eintragen");
  EXPECT_EQ(u->fehler.Fehlertext, "Quelltyp (WORD) muss vom Type String sein");
  EXPECT_FALSE(u->assembler_gelaufen);
}

}  // namespace
}  // namespace tivora::test
