// IF, WHILE, LOOP and NOP proven by running them: the branch an IF takes for
// every comparison over boundary values, with and without ELSE, and for a
// BOOLEAN that holds neither TRUE nor FALSE; WHILE sums and nested WHILEs;
// nested LOOPs that each jump back to their own start; NOP costs one cycle.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// An RJMP controller, a JMP controller and one with ELPM and 3-byte PC.
const char* const kController[] = {"ATMEGA8", "ATMEGA328P", "ATMEGA2560"};

// Every program built here starts with this header, and then its VAR section follows.
std::string Kopf(const std::string& controller) { return "PROGRAM P;\nDEVICE = " + controller + ";\n"; }

// This helper returns a value, so it uses EXPECT rather than ASSERT; gtest's ASSERT macros need a
// void function. A failed check is still recorded, and the caller goes on reading values.
sim::Simulator Bis_Halt(const Uebersetzung& u, const std::string& controller, uint64_t budget = 2'000'000) {
  sim::Simulator s = Simulieren(u, controller);
  const sim::Laufergebnis e = s.bis_halt(budget);
  EXPECT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.sp(), s.ramend()) << "the statements leave nothing on the stack";
  return s;
}

class SteuerungIfWhileLoop : public ::testing::TestWithParam<const char*> {};

// ---------------------------------------------------------------------------
// IF

struct Vergleich {
  const char* op;
  // The reference works on unsigned values, matching an unsigned BYTE compare. 255 > 0 holds here,
  // whereas a signed byte 255 would be -1.
  std::function<bool(unsigned, unsigned)> gilt;
};

const Vergleich kVergleiche[] = {
    {"=", [](unsigned a, unsigned b) { return a == b; }},  {"<>", [](unsigned a, unsigned b) { return a != b; }},
    {"<", [](unsigned a, unsigned b) { return a < b; }},   {">", [](unsigned a, unsigned b) { return a > b; }},
    {"<=", [](unsigned a, unsigned b) { return a <= b; }}, {">=", [](unsigned a, unsigned b) { return a >= b; }},
};

// The pairs cover equal values, neighbours, 127 against 128 across the sign bit and the extremes 0
// and 255, each in both orders.
const std::pair<unsigned, unsigned> kPaare[] = {{0, 0},     {0, 1},     {1, 0},   {127, 128},
                                                {128, 127}, {255, 255}, {255, 0}, {0, 255}};

// There are 6 operators times 8 pairs, so 48 cases, each with its own X and Y.
TEST_P(SteuerungIfWhileLoop, IfTakesTheBranchOfEveryComparison) {
  const std::string c = GetParam();
  std::string var = "VAR A, B : BYTE;\n";
  std::string rumpf;
  struct Erwartung {
    std::string text;
    uint8_t mit_else, ohne_else;
  };
  std::vector<Erwartung> erwartet;
  int k = 0;
  for (const Vergleich& v : kVergleiche) {
    for (const auto& [a, b] : kPaare) {
      const std::string n = std::to_string(k++);
      var += "    X" + n + ", Y" + n + " : BYTE;\n";
      rumpf += "A := " + std::to_string(a) + "; B := " + std::to_string(b) + ";\n";
      rumpf += "IF A " + std::string(v.op) + " B THEN X" + n + " := 1; ELSE X" + n + " := 2; ENDIF;\n";
      // Y is preset to 7, so an IF without ELSE whose condition fails leaves 7 behind.
      rumpf += "Y" + n + " := 7;\nIF A " + std::string(v.op) + " B THEN Y" + n + " := 1; ENDIF;\n";
      const bool g = v.gilt(a, b);
      // For example, "127 < 128" expects X = 1 and Y = 1, while "128 < 127" expects X = 2 and Y =
      // 7.
      erwartet.push_back(
          {std::to_string(a) + " " + v.op + " " + std::to_string(b), uint8_t(g ? 1 : 2), uint8_t(g ? 1 : 7)});
    }
  }
  auto u = Uebersetzen(Kopf(c) + var + "BEGIN\n" + rumpf + "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Bis_Halt(*u, c);
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    EXPECT_EQ(s.wert("X" + std::to_string(i)), erwartet[i].mit_else) << erwartet[i].text << " with ELSE";
    EXPECT_EQ(s.wert("Y" + std::to_string(i)), erwartet[i].ohne_else) << erwartet[i].text << " without ELSE";
  }
}

TEST_P(SteuerungIfWhileLoop, OnlyTrueAsABooleanTakesTheThenBranch) {
  const std::string c = GetParam();
  // F holds the byte written into it; the IF counts true only for 0xFF.
  const uint8_t werte[] = {0x00, 0xFF, 0x01, 0x80, 0xFE};
  std::string var = "VAR F : BOOLEAN;\n";
  std::string rumpf;
  for (std::size_t i = 0; i < std::size(werte); ++i) {
    const std::string n = std::to_string(i);
    var += "    X" + n + " : BYTE;\n";
    // The raw byte is written through asm, bypassing any BOOLEAN assignment, so F can hold values
    // other than 0 and 0xFF.
    rumpf += "ASM;\n  ldi r16, " + std::to_string(werte[i]) + "\n  sts F, r16\nENDASM;\n";
    rumpf += "IF F THEN X" + n + " := 1; ELSE X" + n + " := 2; ENDIF;\n";
  }
  auto u = Uebersetzen(Kopf(c) + var + "BEGIN\n" + rumpf + "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Bis_Halt(*u, c);
  for (std::size_t i = 0; i < std::size(werte); ++i) {
    // 0x01, 0x80 and 0xFE all take the ELSE, just like 0x00 does.
    EXPECT_EQ(s.wert("X" + std::to_string(i)), werte[i] == 0xFF ? 1u : 2u) << "F = " << int(werte[i]);
  }
}

TEST_P(SteuerungIfWhileLoop, NestedIfsEachCloseTheirOwnBranches) {
  const std::string c = GetParam();
  // X := the number 1..4 of the quadrant of (A, B) around 100, built by
  // IF inside IF inside ELSE; T counts the passes of a WHILE inside an IF.
  std::string var = "VAR A, B, I : BYTE;\n";
  std::string rumpf;
  // (100, 100) fails both "< 100" tests, lands in quadrant 4 and runs the WHILE.
  const std::pair<unsigned, unsigned> punkte[] = {{5, 5}, {5, 200}, {200, 5}, {200, 200}, {100, 100}};
  for (std::size_t i = 0; i < std::size(punkte); ++i) {
    const std::string n = std::to_string(i);
    var += "    X" + n + ", T" + n + " : BYTE;\n";
    rumpf += "A := " + std::to_string(punkte[i].first) + "; B := " + std::to_string(punkte[i].second) + ";\n" + "T" +
             n +
             " := 0;\n"
             "IF A < 100 THEN\n"
             "  IF B < 100 THEN X" +
             n + " := 1; ELSE X" + n +
             " := 2; ENDIF;\n"
             "ELSE\n"
             "  IF B < 100 THEN X" +
             n +
             " := 3; ELSE\n"
             "    X" +
             n +
             " := 4;\n"
             "    I := 0;\n"
             "    WHILE I < A DO\n"
             "      IF I < 150 THEN INC(T" +
             n +
             "); ENDIF;\n"
             "      INC(I);\n"
             "    ENDWHILE;\n"
             "  ENDIF;\n"
             "ENDIF;\n";
  }
  auto u = Uebersetzen(Kopf(c) + var + "BEGIN\n" + rumpf + "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Bis_Halt(*u, c);
  for (std::size_t i = 0; i < std::size(punkte); ++i) {
    const auto [a, b] = punkte[i];
    const unsigned r = a < 100 ? (b < 100 ? 1 : 2) : (b < 100 ? 3 : 4);
    // The WHILE runs A times and counts only the passes with I < 150. A = 200 gives 150, and A =
    // 100 gives 100.
    const unsigned t = r == 4 ? std::min(a, 150u) : 0;
    EXPECT_EQ(s.wert("X" + std::to_string(i)), r) << a << ", " << b;
    EXPECT_EQ(s.wert("T" + std::to_string(i)), t) << a << ", " << b;
  }
}

// ---------------------------------------------------------------------------
// WHILE

TEST_P(SteuerungIfWhileLoop, WhileSumsUpToN) {
  const std::string c = GetParam();
  // 0 skips the body entirely. 361 gives 65341, just under the WORD limit, and 400 gives 80200,
  // which wraps to 14664.
  const uint16_t grenzen[] = {0, 1, 2, 10, 255, 361, 400};
  std::string var = "VAR I, N : WORD;\n";
  std::string rumpf;
  for (std::size_t k = 0; k < std::size(grenzen); ++k) {
    const std::string n = std::to_string(k);
    var += "    S" + n + " : WORD;\n";
    rumpf += "N := " + std::to_string(grenzen[k]) + "; I := 0; S" + n + " := 0;\n" + "WHILE I < N DO\n  INC(I);\n  S" +
             n + " := S" + n + " + I;\nENDWHILE;\n";
  }
  auto u = Uebersetzen(Kopf(c) + var + "BEGIN\n" + rumpf + "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Bis_Halt(*u, c, 20'000'000);
  for (std::size_t k = 0; k < std::size(grenzen); ++k) {
    uint16_t summe = 0;
    // The reference sum is cut to 16 bits after each step, like the WORD S<k>.
    for (uint32_t i = 1; i <= grenzen[k]; ++i) summe = static_cast<uint16_t>(summe + i);
    EXPECT_EQ(s.wert("S" + std::to_string(k), 2), summe) << "N = " << grenzen[k];
  }
}

// The inner loop runs I + 1 times, so the total is 1 + 2 + ... + 20 = 210.
TEST_P(SteuerungIfWhileLoop, NestedWhilesCountTheTrianglePasses) {
  const std::string c = GetParam();
  auto u = Uebersetzen(Kopf(c) +
                       "VAR I, J : BYTE; Z : WORD;\nBEGIN\n"
                       "Z := 0; I := 0;\n"
                       "WHILE I < 20 DO\n"
                       "  J := 0;\n"
                       "  WHILE J <= I DO\n"
                       "    INC(Z);\n"
                       "    INC(J);\n"
                       "  ENDWHILE;\n"
                       "  INC(I);\n"
                       "ENDWHILE;\n"
                       "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Bis_Halt(*u, c);
  EXPECT_EQ(s.wert("Z", 2), 20u * 21u / 2u);
  EXPECT_EQ(s.wert("I"), 20u);
}

// ---------------------------------------------------------------------------
// LOOP

TEST_P(SteuerungIfWhileLoop, InnerLoopRunsWhileTheStatementsBeforeItRanOnce) {
  // The inner LOOP never exits, so the outer INC(A) runs exactly once and only the budget stops
  // the run.
  const std::string c = GetParam();
  auto u = Uebersetzen(Kopf(c) +
                       "VAR A, B : WORD;\nBEGIN\n"
                       "A := 0; B := 0;\n"
                       "LOOP\n  INC(A);\n  LOOP\n    INC(B);\n  ENDLOOP;\nENDLOOP;\n"
                       "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, c);
  const sim::Laufergebnis e = s.bis_halt(50'000);
  EXPECT_EQ(e.ende, sim::Laufende::Budget_erschoepft) << sim::Beschreibung(e);
  EXPECT_EQ(s.wert("A", 2), 1u);
  EXPECT_GT(s.wert("B", 2), 1000u);
}

// A == C or A == C + 1, depending on whether the budget stopped the run between INC(A) and INC(C).
// B is reset on every outer pass and so never exceeds 5. The stack check shows that leaving
// through the jump left nothing on the stack.
TEST_P(SteuerungIfWhileLoop, EachEndloopJumpsBackToItsOwnLoop) {
  const std::string c = GetParam();
  // The inner LOOP is left by a jump out of the assembler block after five
  // passes; the outer ENDLOOP must then start the outer LOOP again.
  auto u = Uebersetzen(Kopf(c) +
                       "VAR A, B, C : WORD;\nBEGIN\n"
                       "A := 0; C := 0;\n"
                       "LOOP\n"
                       "  INC(A);\n"
                       "  B := 0;\n"
                       "  LOOP\n"
                       "    INC(B);\n"
                       "    IF B = 5 THEN\n"
                       "      ASM;\n        rjmp RAUS\n      ENDASM;\n"
                       "    ENDIF;\n"
                       "  ENDLOOP;\n"
                       "  ASM;\nRAUS:\n  ENDASM;\n"
                       "  INC(C);\n"
                       "ENDLOOP;\n"
                       "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, c);
  const sim::Laufergebnis e = s.bis_halt(100'000);
  EXPECT_EQ(e.ende, sim::Laufende::Budget_erschoepft) << sim::Beschreibung(e);
  const uint64_t a = s.wert("A", 2);
  const uint64_t cc = s.wert("C", 2);
  EXPECT_GT(a, 50u);
  EXPECT_TRUE(a == cc || a == cc + 1) << "A " << a << ", C " << cc;
  EXPECT_LE(s.wert("B", 2), 5u);
  EXPECT_EQ(s.sp(), s.ramend());
}

// ---------------------------------------------------------------------------
// NOP

TEST_P(SteuerungIfWhileLoop, EveryNopCostsOneCycle) {
  // The same program is compiled without and with three NOPs, and the two halt points are
  // compared.
  const std::string c = GetParam();
  auto ohne = Uebersetzen(Kopf(c) + "BEGIN\nEND P.\n");
  auto mit = Uebersetzen(Kopf(c) + "BEGIN\nNOP;\nNOP; NOP;\nEND P.\n");
  ASSERT_TRUE(ohne->ok()) << ohne->bericht();
  ASSERT_TRUE(mit->ok()) << mit->bericht();
  sim::Simulator s1 = Simulieren(*ohne, c);
  sim::Simulator s2 = Simulieren(*mit, c);
  const sim::Laufergebnis e1 = s1.bis_halt(10'000);
  const sim::Laufergebnis e2 = s2.bis_halt(10'000);
  ASSERT_EQ(e1.ende, sim::Laufende::Halteschleife);
  ASSERT_EQ(e2.ende, sim::Laufende::Halteschleife);
  // The pc difference is in bytes: three one-word NOPs move the halt loop by 6 bytes and cost 3
  // cycles.
  EXPECT_EQ(e2.pc - e1.pc, 6u) << "three one-word instructions";
  EXPECT_EQ(e2.zyklen_gesamt - e1.zyklen_gesamt, 3u);
}

// The controller string also becomes the name suffix of each test instance.
INSTANTIATE_TEST_SUITE_P(Controller, SteuerungIfWhileLoop, ::testing::ValuesIn(kController),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tivora::test
