// INC, DEC, SHL and SHR proven by running them on global BYTE, CHAR, WORD
// and DWORD variables from values around every wrap and carry, compared
// with the reference computed here; SETBIT and CLEARBIT seen in an I/O
// port, a 16-bit I/O register pair and the bytes of BYTE, WORD and DWORD
// variables.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compiler/backend/assembler.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler.h"
#include "platform/programmverzeichnis.h"
#include "tests/e2e/ende_zu_ende.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"

namespace tivora::test {
namespace {

const char* const kController[] = {"ATMEGA8", "ATMEGA328P", "ATMEGA2560"};

// Builds the program header for one controller; every generated source starts with it and then
// adds its VAR part and body.
std::string Kopf(const std::string& controller) { return "PROGRAM P;\nDEVICE = " + controller + ";\n"; }

// The order of Op must match kOpName, since kOpName is indexed by an Op value to name the
// operation in the source and in failure messages.
enum Op { INC, DEC, SHL, SHR };
const char* const kOpName[] = {"INC", "DEC", "SHL", "SHR"};

struct Typ {
  const char* name;
  int bytes;
};

// Each type carries its width in bytes, which drives the masks, the byte-wise stores and the
// number of bytes read back; CHAR is later given only INC and DEC.
const Typ kTypen[] = {{"BYTE", 1}, {"CHAR", 1}, {"WORD", 2}, {"DWORD", 4}};

// Four bytes is taken apart because shifting 1u by 32 is undefined; for two bytes the mask is (1
// << 16) - 1 = 0xFFFF.
uint32_t Maske(int bytes) { return bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }

// Unsigned arithmetic wraps on its own, and the mask cuts the result to the width: DEC of 0 on a
// WORD gives 0xFFFF, INC of 0xFF on a BYTE gives 0.
uint32_t Referenz(Op op, uint32_t v, int bytes) {
  const uint32_t m = Maske(bytes);
  switch (op) {
    case INC: return (v + 1) & m;
    case DEC: return (v - 1) & m;
    case SHL: return (v << 1) & m;
    // SHR masks before shifting, so a zero enters at the top: WORD 0x8001 gives 0x4000, while SHL
    // of 0x8001 gives 0x0002 once the carry is masked away.
    default: return (v & m) >> 1;
  }
}

// Values around the wraps and the carries between the bytes.
std::vector<uint32_t> Startwerte(int bytes) {
  const uint32_t m = Maske(bytes);
  // m >> 1 and (m >> 1) + 1 are the sign boundary, for a WORD 0x7FFF and 0x8000; for a BYTE some
  // of these values repeat, which only tests them twice, since each case gets its own variable.
  std::vector<uint32_t> v = {0, 1, 2, 0x7F, 0x80, 0xFF, 0xA5, m - 1, m, m >> 1, (m >> 1) + 1};
  // Values above a byte are added only for types wide enough to hold them.
  if (bytes >= 2) v.insert(v.end(), {0x100, 0xFF00, 0x00FF, 0x8001, 0x5AA5});
  if (bytes == 4) v.insert(v.end(), {0xFFFF, 0x10000, 0xFFFFFF, 0x1000000, 0x00FFFF00, 0x80000001});
  return v;
}

class SteuerungIncDec : public ::testing::TestWithParam<const char*> {};

TEST_P(SteuerungIncDec, GlobalsWrapLikeTheReference) {
  const std::string c = GetParam();
  for (const Typ& t : kTypen) {
    struct Fall {
      Op op;
      uint32_t start;
    };
    std::vector<Fall> faelle;
    // CHAR gets no SHL or SHR cases.
    const bool schieben = std::string(t.name) != "CHAR";
    for (Op op : {INC, DEC, SHL, SHR}) {
      if (!schieben && (op == SHL || op == SHR)) continue;
      for (uint32_t v : Startwerte(t.bytes)) faelle.push_back({op, v});
    }
    // One variable Vk per case; the ASM block stores each start value low byte first at Vk+0, so
    // 0x8001 as a WORD becomes 1 at Vk+0 and 128 at Vk+1.
    std::string var = "VAR\n", rumpf = "ASM;\n";
    for (std::size_t k = 0; k < faelle.size(); ++k) {
      const std::string n = "V" + std::to_string(k);
      var += "  " + n + " : " + t.name + ";\n";
      for (int b = 0; b < t.bytes; ++b) {
        rumpf += "  ldi r16, " + std::to_string((faelle[k].start >> (8 * b)) & 0xFF) + "\n  sts " + n + "+" +
                 std::to_string(b) + ", r16\n";
      }
    }
    rumpf += "ENDASM;\n";
    // The operations run after ENDASM, one statement per variable, so each result depends only on
    // its own start value.
    for (std::size_t k = 0; k < faelle.size(); ++k) {
      rumpf += std::string(kOpName[faelle[k].op]) + "(V" + std::to_string(k) + ");\n";
    }
    auto u = Uebersetzen(Kopf(c) + var + "BEGIN\n" + rumpf + "END P.\n");
    ASSERT_TRUE(u->ok()) << u->bericht();
    sim::Simulator s = Simulieren(*u, c);
    // The run must end in the halt loop within the step limit; running out of steps or any other
    // end fails here.
    const sim::Laufergebnis e = s.bis_halt(1'000'000);
    ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
    // The stack pointer back at RAMEND shows the generated code leaves nothing pushed.
    EXPECT_EQ(s.sp(), s.ramend());
    for (std::size_t k = 0; k < faelle.size(); ++k) {
      // Reads t.bytes bytes of Vk and compares them with the reference, naming the operation, type
      // and start value on failure.
      EXPECT_EQ(s.wert("V" + std::to_string(k), static_cast<std::size_t>(t.bytes)),
                Referenz(faelle[k].op, faelle[k].start, t.bytes))
          << kOpName[faelle[k].op] << " " << t.name << " from " << faelle[k].start;
    }
  }
}

// ---------------------------------------------------------------------------
// Parameters and locals

// The whole compile road with a controller table in which no controller has
// MOVW: the code for controllers without it, run on the real one.
std::unique_ptr<Uebersetzung> Uebersetzen_ohne_MOVW(const std::string& quelle) {
  // Built once on the first call and shared by every later call; the MOV flag is cleared in each
  // record of the loaded table.
  static Controller_Tabelle controller = [] {
    Controller_Tabelle t = Geladene_Controller_Tabelle();
    for (ATMEGA_Array_Record& r : t.ATMEGA_Array) r.MOV = false;
    return t;
  }();
  // The empty second argument leaves that parameter at its default; only the table differs from an
  // ordinary compile.
  return Uebersetzen(quelle, {}, controller);
}

struct Registerfall {
  const char* controller;
  bool movw;  // the table gives the controller MOVW
};

class SteuerungIncDecRegister : public ::testing::TestWithParam<Registerfall> {};

// gtest uses this to print the parameter, adding " without MOVW" for the cleared-table cases.
void PrintTo(const Registerfall& f, std::ostream* os) { *os << f.controller << (f.movw ? "" : " without MOVW"); }

// Each operation in three procedures: on a parameter (from R0, an even
// register), on a local behind a BYTE parameter (from R1, an odd register)
// and on a local behind two BYTEs (from R2, even again). R carries the
// result out.
TEST_P(SteuerungIncDecRegister, ParametersAndLocalsWrapLikeTheReference) {
  const Registerfall f = GetParam();
  // One program per type and operation, so that each fits the smallest flash.
  for (const Typ& t : kTypen) {
    // CHAR is skipped here.
    if (std::string(t.name) == "CHAR") continue;  // the BYTE code
    const uint32_t m = Maske(t.bytes);
    std::vector<uint32_t> werte = {0, 1, 0x7F, 0x80, 0xFF, m - 1, m};
    if (t.bytes >= 2) werte.insert(werte.end(), {0x100, 0x8000});
    if (t.bytes == 4) werte.insert(werte.end(), {0xFFFF, 0x10000, 0xFFFFFF});
    for (Op op : {INC, DEC, SHL, SHR}) {
      const std::string o = kOpName[op];
      // G feeds the locals of the _D and _E procedures, and R carries each procedure's result back
      // to the main program.
      std::string var = "VAR R, G : " + std::string(t.name) + ";\n", rumpf;
      // Y := X stands after R := V, so it gives the second BYTE local a use without touching the
      // result.
      std::string prozeduren = "PROCEDURE " + o + "_L(V : " + t.name + ");\nBEGIN\n  " + o + "(V);\n  R := V;\nEND " +
                               o + "_L;\n" + "PROCEDURE " + o + "_D(X : BYTE);\nVAR\n  V : " + t.name +
                               ";\nBEGIN\n  V := G;\n  " + o + "(V);\n  R := V;\nEND " + o + "_D;\n" + "PROCEDURE " +
                               o + "_E(X : BYTE);\nVAR\n  Y : BYTE;\n  V : " + t.name + ";\nBEGIN\n  V := G;\n  " + o +
                               "(V);\n  R := V;\n  Y := X;\nEND " + o + "_E;\n";
      struct Fall {
        std::string art;
        uint32_t start;
      };
      std::vector<Fall> faelle;
      // Cases run through every value for L, then for D, then for E.
      for (const char* art : {"L", "D", "E"}) {
        for (uint32_t w : werte) faelle.push_back({art, w});
      }
      for (std::size_t k = 0; k < faelle.size(); ++k) {
        const std::string n = std::to_string(k);
        const std::string w = std::to_string(faelle[k].start);
        var += "    Z" + n + " : " + t.name + ";\n";
        // The parameter case passes the start value as the argument; the local cases set G first
        // and pass 0 for the unused BYTE parameter.
        if (faelle[k].art == "L") {
          rumpf += o + "_L(" + w + ");\n";
        } else {
          rumpf += "G := " + w + ";\n" + o + "_" + faelle[k].art + "(0);\n";
        }
        // Zk keeps each result, since the next call overwrites R.
        rumpf += "Z" + n + " := R;\n";
      }
      const std::string quelle = Kopf(f.controller) + var + prozeduren + "BEGIN\n" + rumpf + "END P.\n";
      auto u = f.movw ? Uebersetzen(quelle) : Uebersetzen_ohne_MOVW(quelle);
      ASSERT_TRUE(u->ok()) << o << " " << t.name << "\n" << u->bericht();
      // The search depends on the listing's column layout: the mnemonic padded exactly as written.
      const bool hat_movw = u->asm_text().find("        MOVW       ") != std::string::npos;
      const bool schritt = op == INC || op == DEC;
      // MOVW must appear exactly when the loaded table is used, the operation is INC or DEC and
      // the type is a WORD; shifts, other widths and the cleared table must never produce it.
      EXPECT_EQ(hat_movw, f.movw && schritt && t.bytes == 2)
          << o << " " << t.name << ": MOVW only for an even WORD pair";
      sim::Simulator s = Simulieren(*u, f.controller);
      // The step limit is higher here, as every case makes a procedure call.
      const sim::Laufergebnis e = s.bis_halt(2'000'000);
      ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
      EXPECT_EQ(s.sp(), s.ramend());
      for (std::size_t k = 0; k < faelle.size(); ++k) {
        EXPECT_EQ(s.wert("Z" + std::to_string(k), static_cast<std::size_t>(t.bytes)),
                  Referenz(op, faelle[k].start, t.bytes))
            << o << " " << t.name << " " << faelle[k].art << " from " << faelle[k].start;
      }
    }
  }
}

// ATMEGA8 and ATMEGA328P compile with the table as loaded; ATMEGA328P again and ATMEGA2560 compile
// with the MOV flag cleared.
INSTANTIATE_TEST_SUITE_P(Controller, SteuerungIncDecRegister,
                         ::testing::Values(Registerfall{"ATMEGA8", true}, Registerfall{"ATMEGA328P", true},
                                           Registerfall{"ATMEGA328P", false}, Registerfall{"ATMEGA2560", false}),
                         [](const auto& info) {
                           // Test names get "_ohne_MOVW" for the cleared-table cases.
                           return std::string(info.param.controller) + (info.param.movw ? "" : "_ohne_MOVW");
                         });

// ---------------------------------------------------------------------------
// SETBIT and CLEARBIT

TEST_P(SteuerungIncDec, SetbitAndClearbitChangeOnePortPin) {
  const std::string c = GetParam();
  // DDRB is set to all outputs, and PORTB is copied into R1, R2 and R3 after each bit change.
  auto u = Uebersetzen(Kopf(c) +
                       "VAR PORTB, DDRB : BYTECONREG;\n"
                       "    LED [PORTB, 5] : BIT;\n"
                       "    PIN0 [PORTB, 0] : BIT;\n"
                       "    R1, R2, R3 : BYTE;\n"
                       "BEGIN\n"
                       "DDRB := 255;\n"
                       "SETBIT(LED);\n"
                       "ASM;\n  in r16, PORTB\n  sts R1, r16\nENDASM;\n"
                       "SETBIT(PIN0);\n"
                       "ASM;\n  in r16, PORTB\n  sts R2, r16\nENDASM;\n"
                       "CLEARBIT(LED);\n"
                       "ASM;\n  in r16, PORTB\n  sts R3, r16\nENDASM;\n"
                       "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, c);
  // The pin is watched before the run starts, so every change during it is recorded.
  s.pin_beobachten('B', 5);
  const sim::Laufergebnis e = s.bis_halt(10'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  // 0x20 is bit 5 alone, 0x21 adds bit 0, and 0x01 after CLEARBIT shows that only bit 5 was
  // cleared and bit 0 kept.
  EXPECT_EQ(s.wert("R1"), 0x20u);
  EXPECT_EQ(s.wert("R2"), 0x21u);
  EXPECT_EQ(s.wert("R3"), 0x01u);
  EXPECT_EQ(s.io("PORTB"), 0x01u);
  const auto& w = s.pinwechsel('B', 5);
  // Exactly two recorded changes of B5: high at SETBIT(LED), low at CLEARBIT(LED).
  ASSERT_EQ(w.size(), 2u) << "the pin went high once and low once";
  EXPECT_TRUE(w[0].pegel);
  EXPECT_FALSE(w[1].pegel);
}

// The bits of variables: each bit variable is set in a variable that holds 0
// and cleared in one that holds all ones.
TEST_P(SteuerungIncDec, SetbitAndClearbitChangeOneBitOfAVariable) {
  const std::string c = GetParam();
  struct Bit {
    const char* typ;
    int bytes;
    int position;
  };
  // Positions 8, 16 and 31 sit at byte boundaries and at the top bit, so the bit must land in the
  // right byte of the variable.
  const Bit bits[] = {{"BYTE", 1, 0},  {"BYTE", 1, 7},  {"WORD", 2, 3},   {"WORD", 2, 8},   {"WORD", 2, 15},
                      {"DWORD", 4, 0}, {"DWORD", 4, 9}, {"DWORD", 4, 20}, {"DWORD", 4, 31}, {"DWORD", 4, 16}};
  // Each S variable is zeroed and each L variable filled with 255 in every byte, so a stray bit
  // change in any byte shows up.
  std::string var = "VAR\n", rumpf = "ASM;\n", aendern;
  for (std::size_t k = 0; k < std::size(bits); ++k) {
    const std::string n = std::to_string(k);
    var += "  S" + n + ", L" + n + " : " + bits[k].typ + ";\n";
    var += "  BS" + n + " [S" + n + ", " + std::to_string(bits[k].position) + "] : BIT;\n";
    var += "  BL" + n + " [L" + n + ", " + std::to_string(bits[k].position) + "] : BIT;\n";
    for (int b = 0; b < bits[k].bytes; ++b) {
      rumpf += "  ldi r16, 0\n  sts S" + n + "+" + std::to_string(b) + ", r16\n";
      rumpf += "  ldi r16, 255\n  sts L" + n + "+" + std::to_string(b) + ", r16\n";
    }
    // SETBIT works on the zeroed variable and CLEARBIT on the filled one.
    aendern += "SETBIT(BS" + n + ");\nCLEARBIT(BL" + n + ");\n";
  }
  auto u = Uebersetzen(Kopf(c) + var + "BEGIN\n" + rumpf + "ENDASM;\n" + aendern + "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, c);
  const sim::Laufergebnis e = s.bis_halt(10'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  for (std::size_t k = 0; k < std::size(bits); ++k) {
    const std::string n = std::to_string(k);
    const auto bytes = static_cast<std::size_t>(bits[k].bytes);
    // The shift is unsigned, so position 31 gives 0x80000000.
    const uint32_t bit = 1u << bits[k].position;
    EXPECT_EQ(s.wert("S" + n, bytes), bit) << bits[k].typ << " bit " << bits[k].position;
    // For WORD bit 8 the expected value is 0xFFFF & ~0x100 = 0xFEFF.
    EXPECT_EQ(s.wert("L" + n, bytes), Maske(bits[k].bytes) & ~bit) << bits[k].typ << " bit " << bits[k].position;
  }
}

// Both TEST_P tests of SteuerungIncDec run once per controller in kController, named after it.
INSTANTIATE_TEST_SUITE_P(Controller, SteuerungIncDec, ::testing::ValuesIn(kController),
                         [](const auto& info) { return std::string(info.param); });

// A 16-bit I/O register named by its low byte: bits 0..7 with SBI/CBI on it,
// bits 8..15 by reading and writing the pair with IN and OUT. The EEPROM
// address pair of the ATmega8 lies where both reach.
TEST(SteuerungBits, WordRegisterBitsInBothBytes) {
  auto u = Uebersetzen(Kopf("ATMEGA8") +
                       "VAR EEARL : WORDCONREG;\n"
                       "    A3 [EEARL, 3] : BIT;\n"
                       "    A8 [EEARL, 8] : BIT;\n"
                       "    R1, R2, R3 : BYTE;\n"
                       "BEGIN\n"
                       "SETBIT(A3);\n"
                       "SETBIT(A8);\n"
                       "ASM;\n  in r16, EEARL\n  sts R1, r16\n  in r16, EEARH\n  sts R2, r16\nENDASM;\n"
                       "CLEARBIT(A8);\n"
                       "ASM;\n  in r16, EEARH\n  sts R3, r16\nENDASM;\n"
                       "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  // Bits 8 to 15 must be reached by reading the high byte at EEARL+1 into R17.
  EXPECT_NE(u->asm_text().find("        IN         R17, EEARL+1\n"), std::string::npos) << u->asm_text();
  sim::Simulator s = Simulieren(*u, "ATMEGA8");
  const sim::Laufergebnis e = s.bis_halt(10'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  // R1 0x08 is bit 3 in the low byte; R2 0x01 is bit 8 as bit 0 of EEARH; R3 0 shows CLEARBIT(A8)
  // cleared it again.
  EXPECT_EQ(s.wert("R1"), 0x08u);
  EXPECT_EQ(s.wert("R2"), 0x01u);
  EXPECT_EQ(s.wert("R3"), 0x00u);
}

}  // namespace
}  // namespace tivora::test
