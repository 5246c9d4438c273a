// Stores and memory reads proven in the simulator: array elements at their
// bounds with the bytes around the array unchanged, constant tables read
// from flash (with ELPM above 64 KB), strings copied and cut to the target's
// length, and the order in which a 16-bit register's bytes are written.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/programmverzeichnis.h"
#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// Compiles small programs for each of three controllers, runs them to the halt loop and inspects
// raw memory bytes and variables in the simulator. Each suite is parameterised by a controller
// entry that also supplies its OCR1AL declaration. Ausfuehren builds the program frame, checks the
// compile and the run with non-fatal expectations, and returns the compilation together with its
// simulator. The array tests rely on guard bytes 0x55 and 0xAA around each array, and the string
// tests read a length byte ahead of the characters. The register test steps the simulator cycle by
// cycle to see which byte of OCR1A changes first.
struct Controllerfall {
  const char* name;
  const char* wortregister;  // declaration of OCR1AL: I/O space or memory-mapped
};

const Controllerfall kController[] = {
    {"ATMEGA8", "OCR1AL : WORDCONREG"},
    {"ATMEGA328P", "OCR1AL : WORDCONVAR"},
    {"ATMEGA2560", "OCR1AL : WORDCONVAR"},
};

// Test names are the controller name alone.
std::string Name(const ::testing::TestParamInfo<Controllerfall>& info) { return info.param.name; }
void PrintTo(const Controllerfall& f, std::ostream* os) { *os << f.name; }

// Keeps the compilation alive next to its simulator. s stays null when the compile failed, which
// callers test with ASSERT_TRUE(l.s).
struct Lauf {
  std::unique_ptr<Uebersetzung> u;
  std::unique_ptr<sim::Simulator> s;
};

// Compiles and runs to the halt loop with the stack back at RAMEND.
Lauf Ausfuehren(const std::string& controller, const std::string& deklarationen, const std::string& code) {
  Lauf l;
  l.u = Uebersetzen("PROGRAM P;\nDEVICE = " + controller + ";\n" + deklarationen + "BEGIN\n" + code + "END P.\n");
  // EXPECT is used rather than ASSERT because gtest's fatal assertions need a void function. The
  // caller's ASSERT_TRUE(l.s) then ends the test.
  EXPECT_TRUE(l.u->ok()) << l.u->bericht() << l.u->asm_text();
  if (!l.u->ok()) return l;
  l.s = std::make_unique<sim::Simulator>(Simulieren(*l.u, controller));
  const sim::Laufergebnis e = l.s->bis_halt(1'000'000);
  EXPECT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(l.s->sp(), l.s->ramend()) << "every PUSH has its POP";
  return l;
}

// ---------------------------------------------------------------------------
// Variable arrays

class Arrays : public ::testing::TestWithParam<Controllerfall> {};

// The guard arrays lie directly before and after each array (arrays are
// laid out in declaration order); elements are written at both bounds by a
// literal and by a variable index and read back.
TEST_P(Arrays, StoreAtTheirPositionAndLeaveTheNeighboursAlone) {
  // AB and AW have nonzero lower bounds, so a missing subtraction of the lower bound would write
  // outside the array and hit a guard.
  const std::string deklarationen =
      "VAR I : WORD; B : BYTE; W : WORD; D : DWORD; F : BOOLEAN; CH : CHAR;\n"
      "  RB1, RB2 : BYTE; RW1, RW2 : WORD;\n"
      "  G0 : ARRAY[0..1] OF BYTE;\n"
      "  AB : ARRAY[3..6] OF BYTE;\n"
      "  G1 : ARRAY[0..1] OF BYTE;\n"
      "  AW : ARRAY[1000..1002] OF WORD;\n"
      "  G2 : ARRAY[0..1] OF BYTE;\n"
      "  AD : ARRAY[1..2] OF DWORD;\n"
      "  G3 : ARRAY[0..1] OF BYTE;\n"
      "  AF : ARRAY[0..1] OF BOOLEAN;\n"
      "  AC : ARRAY[5..6] OF CHAR;\n"
      "  G4 : ARRAY[0..1] OF BYTE;\n";
  std::string code;
  for (const char* g : {"G0", "G1", "G2", "G3", "G4"}) code += std::string(g) + "[0] := $55; " + g + "[1] := $AA;\n";
  // Each array is written at its lower bound by a literal and at its upper bound through I. It is
  // read back the other way round, so both index paths are checked at both bounds.
  code +=
      "AB[3] := $11; I := 6; B := $66; AB[I] := B;\n"
      "AW[1000] := $1234; I := 1002; W := $ABCD; AW[I] := W;\n"
      "AD[1] := $01020304; I := 2; D := $F1F2F3F4; AD[I] := D;\n"
      "AF[1] := TRUE; I := 5; CH := 'Z'; AC[I] := CH;\n"
      "I := 3; RB1 := AB[I]; RB2 := AB[6];\n"
      "I := 1002; RW1 := AW[I]; RW2 := AW[1000];\n";
  Lauf l = Ausfuehren(GetParam().name, deklarationen, code);
  ASSERT_TRUE(l.s);
  sim::Simulator& s = *l.s;
  const std::vector<uint8_t> waechter{0x55, 0xAA};
  for (const char* g : {"G0", "G1", "G2", "G3", "G4"}) EXPECT_EQ(s.bytes(g, 2), waechter) << g;
  // AB[3] sits at offset 0 and AB[6] at offset 3, and the middle elements stay zero.
  EXPECT_EQ(s.bytes("AB", 4), (std::vector<uint8_t>{0x11, 0, 0, 0x66}));
  // WORD elements are stored low byte first: AW[1002] is at offset (1002 - 1000) * 2 = 4, which
  // gives CD AB.
  EXPECT_EQ(s.bytes("AW", 6), (std::vector<uint8_t>{0x34, 0x12, 0, 0, 0xCD, 0xAB}));
  // AD[2] is at offset (2 - 1) * 4 = 4, low byte first.
  EXPECT_EQ(s.bytes("AD", 8), (std::vector<uint8_t>{4, 3, 2, 1, 0xF4, 0xF3, 0xF2, 0xF1}));
  // TRUE is stored as 0xFF.
  EXPECT_EQ(s.bytes("AF", 2), (std::vector<uint8_t>{0, 0xFF}));
  EXPECT_EQ(s.bytes("AC", 2), (std::vector<uint8_t>{'Z', 0}));
  EXPECT_EQ(s.wert("RB1"), 0x11u);
  EXPECT_EQ(s.wert("RB2"), 0x66u);
  EXPECT_EQ(s.wert("RW1", 2), 0xABCDu);
  EXPECT_EQ(s.wert("RW2", 2), 0x1234u);
}

// Two dimensions need the WORD multiplication routine.
TEST_P(Arrays, TwoDimensionsStoreRowByRow) {
  if (!std::filesystem::exists(plattform::Programmverzeichnis() / "tv_asm_up" / "ASM_UP_MUL16.ASM")) {
    GTEST_SKIP() << "die Laufzeitroutine ASM_UP_MUL16 fehlt noch";
  }
  const std::string deklarationen =
      "VAR I, J : WORD; R1, R2 : WORD;\n"
      "  G0 : ARRAY[0..1] OF BYTE;\n"
      "  M : ARRAY[1..3, 2..4] OF WORD;\n"
      "  G1 : ARRAY[0..1] OF BYTE;\n";
  const std::string code =
      "G0[0] := $55; G0[1] := $AA; G1[0] := $55; G1[1] := $AA;\n"
      "M[1, 2] := $0102; M[1, 4] := $0104; M[2, 3] := $0203; I := 3; J := 4; M[I, J] := $0304;\n"
      "I := 2; J := 3; R1 := M[I, J]; R2 := M[3, 4];\n";
  Lauf l = Ausfuehren(GetParam().name, deklarationen, code);
  ASSERT_TRUE(l.s);
  sim::Simulator& s = *l.s;
  // M has 3 rows of 3 WORDs: 18 bytes.
  std::vector<uint8_t> m(18, 0);
  const auto setzen = [&](int i, int j, uint16_t w) {
    // Row-major offset ((i - 1) * 3 + (j - 2)) * 2. For example, M[2, 3] is element 4 at byte 8,
    // and M[3, 4] is element 8 at byte 16, the last two bytes.
    const std::size_t pos = static_cast<std::size_t>(((i - 1) * 3 + (j - 2)) * 2);
    m[pos] = static_cast<uint8_t>(w);
    m[pos + 1] = static_cast<uint8_t>(w >> 8);
  };
  setzen(1, 2, 0x0102);
  setzen(1, 4, 0x0104);
  setzen(2, 3, 0x0203);
  setzen(3, 4, 0x0304);
  EXPECT_EQ(s.bytes("M", 18), m);
  EXPECT_EQ(s.bytes("G0", 2), (std::vector<uint8_t>{0x55, 0xAA}));
  EXPECT_EQ(s.bytes("G1", 2), (std::vector<uint8_t>{0x55, 0xAA}));
  EXPECT_EQ(s.wert("R1", 2), 0x0203u);
  EXPECT_EQ(s.wert("R2", 2), 0x0304u);
}

// Constant tables from their lower bound on; above 64 KB of flash through
// ELPM.
TEST_P(Arrays, ConstantTablesAreReadByIndex) {
  const std::string deklarationen =
      "VAR I : WORD; B1, B2 : BYTE; W1, W2 : WORD; D1, D2 : DWORD; C1 : CHAR;\n"
      "CONST TB : ARRAY[2..4] OF BYTE = (11, 22, 33);\n"
      "  TW : ARRAY[10..11] OF WORD = ($1234, $ABCD);\n"
      "  TD : ARRAY[0..1] OF DWORD = ($01020304, $F1F2F3F4);\n"
      "  TC : ARRAY[1..2] OF CHAR = ('X', 'Y');\n";
  const std::string code =
      "I := 2; B1 := TB[I]; B2 := TB[4];\n"
      "I := 11; W1 := TW[I]; W2 := TW[10];\n"
      "I := 1; D1 := TD[I]; D2 := TD[0];\n"
      "I := 2; C1 := TC[I];\n";
  Lauf l = Ausfuehren(GetParam().name, deklarationen, code);
  ASSERT_TRUE(l.s);
  sim::Simulator& s = *l.s;
  EXPECT_EQ(s.wert("B1"), 11u);
  EXPECT_EQ(s.wert("B2"), 33u);
  EXPECT_EQ(s.wert("W1", 2), 0xABCDu);
  EXPECT_EQ(s.wert("W2", 2), 0x1234u);
  EXPECT_EQ(s.wert("D1", 4), 0xF1F2F3F4u);
  EXPECT_EQ(s.wert("D2", 4), 0x01020304u);
  EXPECT_EQ(s.wert("C1"), static_cast<uint64_t>('Y'));
}

INSTANTIATE_TEST_SUITE_P(Ausdruck, Arrays, ::testing::ValuesIn(kController), Name);

// ---------------------------------------------------------------------------
// Strings

class Zeichenketten : public ::testing::TestWithParam<Controllerfall> {};

TEST_P(Zeichenketten, AreCopiedAndCutToTheTargetLength) {
  const std::string deklarationen =
      "VAR S5 : STRING[5]; T : STRING[10]; U : STRING[10]; CH, C2 : CHAR; B : BYTE; G : BYTE;\n"
      "  K : STRING[4]; L : BYTE;\n";
  // S5 receives a ten-character literal and keeps HALLO. U receives 3 + 10 characters, cut to 10.
  // K is one CHAR plus three characters, exactly filling STRING[4].
  const std::string code =
      "G := $55;\n"
      "S5 := 'HALLO WELT';\n"
      "T := 'ABC';\n"
      "CH := '!';\n"
      "U := T + 'DEFGHIJKLM';\n"
      "K := CH + T;\n"
      "B := 2; C2 := T[B];\n"
      "L := LENGTH(U);\n";
  Lauf l = Ausfuehren(GetParam().name, deklarationen, code);
  ASSERT_TRUE(l.s);
  sim::Simulator& s = *l.s;
  // Reads the length byte and n characters. The shown text is clamped to n, while the prefix still
  // shows the stored length.
  const auto text = [&](const char* name, size_t n) {
    const std::vector<uint8_t> b = s.bytes(name, n + 1);
    return std::to_string(b[0]) + ":" + std::string(b.begin() + 1, b.begin() + 1 + std::min<size_t>(b[0], n));
  };
  EXPECT_EQ(text("S5", 5), "5:HALLO");
  EXPECT_EQ(text("T", 10), "3:ABC");
  EXPECT_EQ(text("U", 10), "10:ABCDEFGHIJ");
  EXPECT_EQ(text("K", 4), "4:!ABC");
  // T[B] with B = 2 gives the second character, so indexing starts at 1 after the length byte.
  EXPECT_EQ(s.wert("C2"), static_cast<uint64_t>('B'));
  EXPECT_EQ(s.wert("L"), 10u);
  EXPECT_EQ(s.wert("G"), 0x55u) << "the byte between the strings";
}

INSTANTIATE_TEST_SUITE_P(Ausdruck, Zeichenketten, ::testing::ValuesIn(kController), Name);

// ---------------------------------------------------------------------------
// 16-bit registers

class Wortregister : public ::testing::TestWithParam<Controllerfall> {};

// The register pair latches on the low byte: stepping through the store
// shows the high byte taking its value first. Reading it back gives the
// whole value.
TEST_P(Wortregister, GetTheirHighByteFirst) {
  auto u = Uebersetzen(std::string("PROGRAM P;\nDEVICE = ") + GetParam().name + ";\nVAR W, R : WORD; " +
                       GetParam().wortregister + ";\nBEGIN\nW := $1234;\nOCR1AL := W;\nR := OCR1AL;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();
  sim::Simulator s = Simulieren(*u, GetParam().name);
  const uint32_t low = s.io_adresse("OCR1AL");
  const uint32_t high = s.io_adresse("OCR1AH");
  std::string reihenfolge;
  // Steps one cycle at a time, at most 400 cycles, and notes H or L the first time each byte holds
  // its half of $1234. The loop ends once both have been seen.
  for (int i = 0; i < 400 && reihenfolge.size() < 2; ++i) {
    ASSERT_FALSE(s.zyklen_laufen(1).abgestuerzt());
    if (reihenfolge.find('H') == std::string::npos && s.daten(high) == 0x12) reihenfolge += 'H';
    if (reihenfolge.find('L') == std::string::npos && s.daten(low) == 0x34) reihenfolge += 'L';
  }
  EXPECT_EQ(reihenfolge, "HL");
  // The remaining program then runs to the halt loop, and R := OCR1AL must read both bytes back as
  // one WORD.
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.wert("R", 2), 0x1234u);
}

INSTANTIATE_TEST_SUITE_P(Ausdruck, Wortregister, ::testing::ValuesIn(kController), Name);

}  // namespace
}  // namespace tivora::test
