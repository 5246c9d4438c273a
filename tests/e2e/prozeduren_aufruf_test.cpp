// Procedure and function calls proven in the simulator, on a controller
// that calls with RCALL (ATMEGA8) and on two that call with CALL
// (ATMEGA328P; ATMEGA2560 with more than 64 KB of flash): arguments of every
// width and kind reach the callee, the caller's own parameters reach any
// permutation of positions, function results of every type stand as first
// and second factor, the caller's registers survive nested calls, and the
// stack is balanced after a thousand calls.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// One variable to read back after the run: the test reads `breite` bytes of `variable` from the
// simulator and compares them with `wert`. For example, a WORD holding $9ABC is {"X1", 2, 0x9ABC}.
struct Erwartung {
  std::string variable;
  size_t breite;     // bytes
  uint64_t wert;     // the value's bytes, little-endian
};

// One table row, run once per controller. `name` becomes the first half of the test name.
// `programm` is placed between the DEVICE line and "END P.\n", so it must end inside the main
// program's BEGIN, without its END.
struct Aufruffall {
  std::string name;
  std::string programm;  // everything between DEVICE and the END of the main program
  std::vector<Erwartung> erwartet;
};

// CURRENCY values are expected as whole ten-thousandths in eight bytes, and a negative count wraps
// through two's complement. For example, -1.5 is Currency(-15000), which is 0xFFFFFFFFFFFFC568.
uint64_t Currency(int64_t zehntausendstel) { return static_cast<uint64_t>(zehntausendstel); }

// An inline assembler loop around `rumpf`, counting the WORD variable I
// down from `anzahl`.
std::string Schleife(const std::string& marke, int anzahl, const std::string& rumpf) {
  return "ASM;\n"
         "        ldi r24, low(" + std::to_string(anzahl) + ")\n"
         "        ldi r25, high(" + std::to_string(anzahl) + ")\n"
         "        sts I, r24\n"
         "        sts I+1, r25\n" +
         marke + ":\n"
         "ENDASM;\n" +
         rumpf +
         "ASM;\n"
         "        lds r24, I\n"
         "        lds r25, I+1\n"
         "        sbiw r24, 1\n"
         "        sts I, r24\n"
         "        sts I+1, r25\n"
         "        breq " + marke + "_ENDE\n"
         "        rjmp " + marke + "\n" +
         marke + "_ENDE:\n"
         "ENDASM;\n";
}

// The table is built once, in a function-local static filled by an immediately called lambda. It
// is returned by reference, so the ValuesIn of the instantiation copies each row from one finished
// vector.
const std::vector<Aufruffall>& Aufruffaelle() {
  static const std::vector<Aufruffall> faelle = [] {
    std::vector<Aufruffall> f;

    // S hands its own parameters to Q in swapped places. X and Y show that Q received 200 and 17.
    // AA and BB show that filling Q's positions did not overwrite S's A and B before S read them.
    f.push_back({"Tausch",
                 "VAR X, Y, AA, BB : BYTE;\n"
                 "PROCEDURE Q(A, B : BYTE);\nBEGIN\n  X := A;\n  Y := B;\nEND Q;\n"
                 "PROCEDURE S(A, B : BYTE);\nBEGIN\n  Q(B, A);\n  AA := A;\n  BB := B;\nEND S;\n"
                 "BEGIN\n  S(17, 200);\n",
                 {{"X", 1, 200}, {"Y", 1, 17}, {"AA", 1, 17}, {"BB", 1, 200}}});

    // A rotation of three WORD parameters: Q(C, A, B) gives X1 = C = $9ABC, X2 = A and X3 = B. A
    // cycle like this cannot be done by moving one register pair straight into another without
    // keeping a value aside first.
    f.push_back({"WordDreiertausch",
                 "VAR X1, X2, X3, A1, A2, A3 : WORD;\n"
                 "PROCEDURE Q(A, B, C : WORD);\nBEGIN\n  X1 := A;\n  X2 := B;\n  X3 := C;\nEND Q;\n"
                 "PROCEDURE R(A, B, C : WORD);\nBEGIN\n  Q(C, A, B);\n  A1 := A;\n  A2 := B;\n  A3 := C;\nEND R;\n"
                 "BEGIN\n  R($1234, $5678, $9ABC);\n",
                 {{"X1", 2, 0x9ABC}, {"X2", 2, 0x1234}, {"X3", 2, 0x5678},
                  {"A1", 2, 0x1234}, {"A2", 2, 0x5678}, {"A3", 2, 0x9ABC}}});

    // The rotation in the other direction, with four-byte values: Q(B, C, A) gives X1 = B =
    // $01234567 and X3 = A = $89ABCDEF. A1 shows that R's A is still intact after the call.
    f.push_back({"DWordDreiertausch",
                 "VAR X1, X2, X3, A1 : DWORD;\n"
                 "PROCEDURE Q(A, B, C : DWORD);\nBEGIN\n  X1 := A;\n  X2 := B;\n  X3 := C;\nEND Q;\n"
                 "PROCEDURE R(A, B, C : DWORD);\nBEGIN\n  Q(B, C, A);\n  A1 := A;\nEND R;\n"
                 "BEGIN\n  R($89ABCDEF, $01234567, $FEDCBA98);\n",
                 {{"X1", 4, 0x01234567}, {"X2", 4, 0xFEDCBA98}, {"X3", 4, 0x89ABCDEF}, {"A1", 4, 0x89ABCDEF}}});

    // Sixteen parameter bytes change places: more than the fourteen rescue
    // registers R16..R29 of the usual order.
    f.push_back({"CurrencyTausch",
                 "CONST K1 : CURRENCY = -1.5;\n  K2 : CURRENCY = 123456.789;\n"
                 "VAR X1, X2, A1, A2 : CURRENCY;\n"
                 "PROCEDURE Q(A, B : CURRENCY);\nBEGIN\n  X1 := A;\n  X2 := B;\nEND Q;\n"
                 "PROCEDURE S(A, B : CURRENCY);\nBEGIN\n  Q(B, A);\n  A1 := A;\n  A2 := B;\nEND S;\n"
                 "BEGIN\n  S(K1, K2);\n",
                 {{"X1", 8, Currency(1234567890)}, {"X2", 8, Currency(-15000)},
                  {"A1", 8, Currency(-15000)}, {"A2", 8, Currency(1234567890)}}});

    // One parameter passed to two positions, neither its own.
    f.push_back({"MehrfachUebergabe",
                 "VAR X1, X2, X3, A3 : BYTE;\n"
                 "PROCEDURE Q(A, B, C : BYTE);\nBEGIN\n  X1 := A;\n  X2 := B;\n  X3 := C;\nEND Q;\n"
                 "PROCEDURE S(A, B, C : BYTE);\nBEGIN\n  Q(C, C, A);\n  A3 := C;\nEND S;\n"
                 "BEGIN\n  S(11, 22, 33);\n",
                 {{"X1", 1, 33}, {"X2", 1, 33}, {"X3", 1, 11}, {"A3", 1, 33}}});

    // Every parameter type, filled from a literal and from a typed constant. The integer literal
    // 123456 for a CURRENCY parameter arrives as 123456.0000, which is 1234560000 ten-thousandths.
    // TRUE arrives as $FF, FALSE as $00, and a CHAR as its byte code.
    f.push_back({"LiteraleUndKonstanten",
                 "CONST KC : CURRENCY = -1.5;\n  KW : WORD = 4660;\n  KD : DWORD = $01020304;\n  KCH : CHAR = 'k';\n"
                 "VAR XB : BYTE; XW, XW2 : WORD; XD, XD2 : DWORD; XC, XC2 : CURRENCY;\n"
                 "    XBO, XBO2 : BOOLEAN; XCH, XCH2 : CHAR;\n"
                 "PROCEDURE PB(A : BYTE);\nBEGIN\n  XB := A;\nEND PB;\n"
                 "PROCEDURE PW(A, B : WORD);\nBEGIN\n  XW := A;\n  XW2 := B;\nEND PW;\n"
                 "PROCEDURE PD(A, B : DWORD);\nBEGIN\n  XD := A;\n  XD2 := B;\nEND PD;\n"
                 "PROCEDURE PCU(A, B : CURRENCY);\nBEGIN\n  XC := A;\n  XC2 := B;\nEND PCU;\n"
                 "PROCEDURE PBO(A, B : BOOLEAN);\nBEGIN\n  XBO := A;\n  XBO2 := B;\nEND PBO;\n"
                 "PROCEDURE PCH(A, B : CHAR);\nBEGIN\n  XCH := A;\n  XCH2 := B;\nEND PCH;\n"
                 "BEGIN\n  PB($A5);\n  PW($1234, KW);\n  PD($89ABCDEF, KD);\n  PCU(KC, 123456);\n"
                 "  PBO(TRUE, FALSE);\n  PCH('Z', KCH);\n",
                 {{"XB", 1, 0xA5}, {"XW", 2, 0x1234}, {"XW2", 2, 4660}, {"XD", 4, 0x89ABCDEF},
                  {"XD2", 4, 0x01020304}, {"XC", 8, Currency(-15000)}, {"XC2", 8, Currency(1234560000)},
                  {"XBO", 1, 0xFF}, {"XBO2", 1, 0x00}, {"XCH", 1, 'Z'}, {"XCH2", 1, 'k'}}});

    // Arguments read from global variables of each width. GC := -0.0001 is minus one
    // ten-thousandth, so XC must read as all eight bytes $FF.
    f.push_back({"GlobaleVariablen",
                 "VAR GB, XB : BYTE; GW, XW : WORD; GD, XD : DWORD; GC, XC : CURRENCY;\n"
                 "PROCEDURE P(B : BYTE);\nBEGIN\n  XB := B;\nEND P;\n"
                 "PROCEDURE PW(W : WORD);\nBEGIN\n  XW := W;\nEND PW;\n"
                 "PROCEDURE PD(D : DWORD);\nBEGIN\n  XD := D;\nEND PD;\n"
                 "PROCEDURE PCU(C : CURRENCY);\nBEGIN\n  XC := C;\nEND PCU;\n"
                 "BEGIN\n  GB := 201;\n  GW := $BEEF;\n  GD := $CAFEBABE;\n  GC := -0.0001;\n"
                 "  P(GB);\n  PW(GW);\n  PD(GD);\n  PCU(GC);\n",
                 {{"XB", 1, 201}, {"XW", 2, 0xBEEF}, {"XD", 4, 0xCAFEBABE}, {"XC", 8, Currency(-1)}}});

    // Results of every type as first and as second factor, also two calls
    // in one expression. The results come from literals, constants,
    // parameters, locals and global variables and lie partly in odd
    // registers (after a BYTE parameter).
    {
      // C++ mirrors of the program: g is G, fb is F (which returns its argument) and k is K. The
      // uint8_t casts wrap as the BYTE arithmetic does: R2 = 100 - 7 = 93, R3 = 7 - 40 = 223, and
      // R4 = 200 + 100 = 300 - 256 = 44.
      const uint8_t g = 100;
      const auto fb = [](uint8_t a) { return a; };
      const uint8_t k = 40;
      f.push_back({"ErgebnisByte",
                   "VAR G, R1, R2, R3, R4 : BYTE;\n"
                   "FUNCTION F(A : BYTE) : BYTE;\nBEGIN\n  RESULT := A;\nEND F;\n"
                   "FUNCTION K : BYTE;\nBEGIN\n  RESULT := 40;\nEND K;\n"
                   "BEGIN\n  G := 100;\n  R1 := F(7) + G;\n  R2 := G - F(7);\n  R3 := F(7) - K;\n"
                   "  R4 := F(200) + F(100);\n",
                   {{"R1", 1, uint8_t(fb(7) + g)}, {"R2", 1, uint8_t(g - fb(7))}, {"R3", 1, uint8_t(fb(7) - k)},
                    {"R4", 1, uint8_t(fb(200) + fb(100))}}});
    }
    {
      // fw doubles its argument as FW does through its local L, and fo is FO's result, which
      // ignores its BYTE argument. So R3 = $8000 + $8000, wrapped to 0, plus $1234, giving $1234;
      // and R4 = $1234 - 4 = $1230.
      const uint16_t g = 0x0101;
      const auto fw = [](uint16_t a) { return uint16_t(a + a); };
      const uint16_t fo = 0x1234;
      f.push_back({"ErgebnisWord",
                   "VAR G, R1, R2, R3, R4 : WORD;\n"
                   "FUNCTION FW(A : WORD) : WORD;\nVAR L : WORD;\nBEGIN\n  L := A + A;\n  RESULT := L;\nEND FW;\n"
                   "FUNCTION FO(B : BYTE) : WORD;\nBEGIN\n  RESULT := $1234;\nEND FO;\n"
                   "BEGIN\n  G := $0101;\n  R1 := FW($1111) + G;\n  R2 := G - FO(1);\n  R3 := FW($8000) + FO(0);\n"
                   "  R4 := FO(3) - FW(2);\n",
                   {{"R1", 2, uint16_t(fw(0x1111) + g)}, {"R2", 2, uint16_t(g - fo)},
                    {"R3", 2, uint16_t(fw(0x8000) + fo)}, {"R4", 2, uint16_t(fo - fw(2))}}});
    }
    {
      // KD returns the constant CD whatever its BYTE argument. R4 = $FFFFFFFF + $89ABCDEF wraps to
      // $89ABCDEE, and R3 = $89ABCDEF - 1.
      const uint32_t g = 0x10000001;
      const uint32_t kd = 0x89ABCDEF;
      f.push_back({"ErgebnisDWord",
                   "CONST CD : DWORD = $89ABCDEF;\n"
                   "VAR G, R1, R2, R3, R4 : DWORD;\n"
                   "FUNCTION FD(A : DWORD) : DWORD;\nBEGIN\n  RESULT := A;\nEND FD;\n"
                   "FUNCTION KD(X : BYTE) : DWORD;\nBEGIN\n  RESULT := CD;\nEND KD;\n"
                   "BEGIN\n  G := $10000001;\n  R1 := FD($11223344) + G;\n  R2 := G - FD(5);\n"
                   "  R3 := KD(1) - FD(1);\n  R4 := FD($FFFFFFFF) + KD(2);\n",
                   {{"R1", 4, uint32_t(0x11223344u + g)}, {"R2", 4, uint32_t(g - 5u)}, {"R3", 4, uint32_t(kd - 1u)},
                    {"R4", 4, uint32_t(0xFFFFFFFFu + kd)}}});
    }
    // In ten-thousandths: G = 2.25 is 22500, KC is -15000, and FC(3) turns the integer 3 into
    // 30000. So R2 = 22500 - (-15000) = 37500 and R3 = -15000 - 10000 = -25000. GCF returns a
    // global variable, not a parameter or a constant.
    f.push_back({"ErgebnisCurrency",
                 "CONST KC : CURRENCY = -1.5;\n"
                 "VAR G, R1, R2, R3, R4 : CURRENCY;\n"
                 "FUNCTION FC(A : CURRENCY) : CURRENCY;\nBEGIN\n  RESULT := A;\nEND FC;\n"
                 "FUNCTION KCF : CURRENCY;\nBEGIN\n  RESULT := KC;\nEND KCF;\n"
                 "FUNCTION GCF : CURRENCY;\nBEGIN\n  RESULT := G;\nEND GCF;\n"
                 "BEGIN\n  G := 2.25;\n  R1 := FC(3) + G;\n  R2 := G - KCF;\n  R3 := KCF - FC(1);\n"
                 "  R4 := FC(7) + GCF;\n",
                 {{"R1", 8, Currency(30000 + 22500)}, {"R2", 8, Currency(22500 + 15000)},
                  {"R3", 8, Currency(-15000 - 10000)}, {"R4", 8, Currency(70000 + 22500)}}});
    // Comparisons store TRUE as $FF and FALSE as $00. R3 and R4 compare two calls in one
    // expression, so the first result must survive the second call.
    f.push_back({"ErgebnisBoolean",
                 "VAR G, R1, R2, R3, R4, R5 : BOOLEAN;\n"
                 "FUNCTION FB(A : BOOLEAN) : BOOLEAN;\nBEGIN\n  RESULT := A;\nEND FB;\n"
                 "BEGIN\n  G := TRUE;\n  R1 := FB(TRUE) = G;\n  R2 := G = FB(FALSE);\n  R3 := FB(TRUE) = FB(TRUE);\n"
                 "  R4 := FB(FALSE) = FB(TRUE);\n  R5 := FB(TRUE);\n",
                 {{"R1", 1, 0xFF}, {"R2", 1, 0x00}, {"R3", 1, 0xFF}, {"R4", 1, 0x00}, {"R5", 1, 0xFF}}});
    // CHAR results from a parameter, from a literal in a function without parameters, and from a
    // global passed in.
    f.push_back({"ErgebnisChar",
                 "VAR G, R1, R2, R3 : CHAR;\n"
                 "FUNCTION FCH(A : CHAR) : CHAR;\nBEGIN\n  RESULT := A;\nEND FCH;\n"
                 "FUNCTION KCH : CHAR;\nBEGIN\n  RESULT := 'Q';\nEND KCH;\n"
                 "BEGIN\n  G := 'g';\n  R1 := FCH('A');\n  R2 := KCH;\n  R3 := FCH(G);\n",
                 {{"R1", 1, 'A'}, {"R2", 1, 'Q'}, {"R3", 1, 'g'}}});

    // A procedure with locals calls a procedure that calls another: every
    // caller finds its parameters and locals unchanged afterwards.
    f.push_back({"VerschachtelteAufrufe",
                 "VAR XA, XL3 : BYTE; XL1, XI : WORD; XL2, XI2, XIL : DWORD; XC : CURRENCY;\n"
                 "PROCEDURE INNEN2(A : DWORD);\nVAR L : CURRENCY;\nBEGIN\n  L := 12345;\n  XI2 := A;\n  XC := L;\nEND INNEN2;\n"
                 "PROCEDURE INNEN(A, B : WORD);\nVAR L : DWORD;\nBEGIN\n  L := $DEADBEEF;\n  INNEN2(L);\n"
                 "  XI := A + B;\n  XIL := L;\nEND INNEN;\n"
                 "PROCEDURE AUSSEN(A : BYTE);\nVAR L1 : WORD;\nL2 : DWORD;\nL3 : BYTE;\nBEGIN\n"
                 "  L1 := $BEEF;\n  L2 := $CAFEBABE;\n  L3 := A;\n  INNEN(L1, $0101);\n"
                 "  XA := A;\n  XL1 := L1;\n  XL2 := L2;\n  XL3 := L3;\nEND AUSSEN;\n"
                 "BEGIN\n  AUSSEN(77);\n",
                 {{"XI2", 4, 0xDEADBEEF}, {"XC", 8, Currency(123450000)}, {"XI", 2, 0xBEEF + 0x0101},
                  {"XIL", 4, 0xDEADBEEF}, {"XA", 1, 77}, {"XL1", 2, 0xBEEF}, {"XL2", 4, 0xCAFEBABE}, {"XL3", 1, 77}}});

    // A function keeps its result registers around a call in its body,
    // also without locals after the result.
    f.push_back({"ErgebnisUeberstehtAufruf",
                 "VAR X, Y : BYTE; W : WORD;\n"
                 "PROCEDURE P3(A, B, C : BYTE);\nBEGIN\n  Y := A + B;\nEND P3;\n"
                 "FUNCTION G(A : BYTE) : BYTE;\nBEGIN\n  RESULT := A;\n  P3(99, 98, 97);\nEND G;\n"
                 "FUNCTION H(A : BYTE) : WORD;\nBEGIN\n  RESULT := $4321;\n  P3(1, 2, 3);\nEND H;\n"
                 "BEGIN\n  X := G(5);\n  W := H(0);\n",
                 {{"X", 1, 5}, {"Y", 1, 3}, {"W", 2, 0x4321}}});

    // Two thousand calls in total: one thousand from the main program and one thousand from inside
    // AUSSEN, so N must reach 2000. XK shows that AUSSEN's local K survived its thousand calls.
    // The test's final stack-pointer check catches any call that leaves even one byte on the
    // stack. The two loops use different marks because both land in the same assembler text.
    f.push_back({"TausendAufrufe",
                 "VAR N, I, XK : WORD;\n"
                 "PROCEDURE ZAEHLE(A : BYTE);\nVAR L : WORD;\nBEGIN\n  L := N;\n  N := L + 1;\nEND ZAEHLE;\n"
                 "PROCEDURE AUSSEN;\nVAR K : WORD;\nBEGIN\n  K := $1234;\n" +
                     Schleife("S_AUSSEN", 1000, "ZAEHLE(3);\n") +
                     "  XK := K;\nEND AUSSEN;\n"
                     "BEGIN\n  N := 0;\n" +
                     Schleife("S_HAUPT", 1000, "ZAEHLE(1);\n") + "  AUSSEN;\n",
                 {{"N", 2, 2000}, {"XK", 2, 0x1234}}});
    return f;
  }();
  return faelle;
}

// Combine pairs every row of the table with each of these three controllers.
const char* const kController[] = {"ATMEGA8", "ATMEGA328P", "ATMEGA2560"};

// Found by argument-dependent lookup, so gtest prints a row by its name instead of dumping the
// struct's bytes in failure messages.
void PrintTo(const Aufruffall& f, std::ostream* os) { *os << f.name; }

using Parameter = std::tuple<Aufruffall, const char*>;

class Aufrufe : public ::testing::TestWithParam<Parameter> {};

// Builds the full source around the row, compiles it, runs it to the halt loop, and then checks
// the stack pointer and every expected variable.
TEST_P(Aufrufe, ValuesReachTheirTargetsAndTheStackIsBalanced) {
  const auto& [fall, controller] = GetParam();
  const std::string quelle =
      std::string("PROGRAM P;\nDEVICE = ") + controller + ";\n" + fall.programm + "END P.\n";
  auto u = Uebersetzen(quelle);
  // On a compile error, the report and the whole generated source are printed.
  ASSERT_TRUE(u->ok()) << u->bericht() << quelle;

  sim::Simulator s = Simulieren(*u, controller);
  // The budget is far above the 100000 used for single-run programs, to leave room for rows such
  // as TausendAufrufe with two thousand calls.
  const sim::Laufergebnis e = s.bis_halt(5'000'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e) << u->asm_text();
  // The program sets SP to RAMEND at start, so any call that leaves a pushed byte behind shows up
  // as a different SP here.
  EXPECT_EQ(s.sp(), s.ramend()) << "the stack is back where the program set it up";
  for (const Erwartung& w : fall.erwartet) {
    EXPECT_EQ(s.wert(w.variable, w.breite), w.wert) << w.variable;
  }
}

// Test names come out as "<row>_<controller>", for example Tausch_ATMEGA8. Both halves use only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Tabelle, Aufrufe,
                         ::testing::Combine(::testing::ValuesIn(Aufruffaelle()), ::testing::ValuesIn(kController)),
                         [](const ::testing::TestParamInfo<Parameter>& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace tivora::test
