// Arithmetic, logic and comparisons proven in the simulator: every inline
// operator on edge values of BYTE, WORD and DWORD, and every comparison of
// the factor pairs the type rules accept, on controllers with RJMP/RCALL,
// JMP/CALL and ELPM, against results computed here.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/codegen/currency.h"
#include "platform/programmverzeichnis.h"
#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// Builds programs in the compiled language as text for each of three controllers, runs them on the
// simulator and compares the variables it reads back with values computed in this file. The
// operator test turns each type's value pairs into three expression forms per operator and checks
// them against Referenz. The comparison test pairs the factor forms from Paare with every
// comparison and checks them against Vergleich. Both tests use Ausfuehren, which needs the run to
// reach its halt loop with the stack pointer at RAMEND. Both skip when the needed run-time routine
// files are missing from the program directory.
const char* const kController[] = {"ATMEGA8", "ATMEGA328P", "ATMEGA2560"};

// Compiles and runs a program to its halt loop; the stack must be where the
// frame left it.
sim::Simulator Ausfuehren(const std::string& quelle, const std::string& controller, std::string& fehler) {
  auto u = Uebersetzen(quelle);
  // On a failed compile, the report and the generated assembly go into fehler, and an unused
  // simulator for the controller is returned, so callers must check fehler before they read any
  // result.
  if (!u->ok()) {
    fehler = u->bericht() + u->asm_text();
    return sim::Simulator(controller);
  }
  sim::Simulator s = Simulieren(*u, controller);
  // A run that never reaches the halt loop is cut off after five million steps. Any end other than
  // the halt loop is described in fehler.
  const sim::Laufergebnis e = s.bis_halt(5'000'000);
  if (e.ende != sim::Laufende::Halteschleife) fehler = sim::Beschreibung(e);
  // The text is appended rather than assigned, so a failed run and an unbalanced stack both appear
  // in the same message.
  if (s.sp() != s.ramend()) fehler += "Stapelzeiger nicht zurueck am Ende des RAM";
  return s;
}

// ---------------------------------------------------------------------------
// Operators

struct Typ {
  const char* name;
  int bytes;
  // Operand pairs (a, b) as signed 64-bit numbers. For CURRENCY they go unchanged to Currency_Text
  // and the Currency_ helpers.
  std::vector<std::pair<int64_t, int64_t>> werte;
  // Operators spelled as in the language source: DIV and MOD for the integer types, / for
  // CURRENCY.
  std::vector<const char*> operatoren;
  // A type whose listed file is missing skips all of its cases.
  std::vector<const char*> routinen;  // files the operators call
};

// All-ones mask of the type's width. Eight bytes is handled apart because shifting a 64-bit one
// left by 64 is undefined. For example, 2 bytes gives 0xFFFF.
uint64_t Maske(int bytes) { return bytes == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1; }

// CURRENCY is the only 8-byte entry in kTypen, so the width alone selects the currency path.
bool Ist_Currency(const Typ& t) { return t.bytes == 8; }

// The value as a literal of the type.
std::string Literal(const Typ& t, int64_t v) { return Ist_Currency(t) ? Currency_Text(v) : std::to_string(v); }

// Gives the expected bit pattern of a op b. CURRENCY goes through the Currency_ helpers. Integers
// are computed as unsigned 64-bit values and masked to the type width, so wrap-around matches a
// width-limited result. For example, BYTE 1 + 0xFF = 0x100 masks to 0x00, and WORD 60000 * 300 =
// 18000000 = 0x112A880 masks to 0xA880. An operator not listed gives 0.
uint64_t Referenz(const Typ& t, const std::string& op, int64_t sa, int64_t sb) {
  if (Ist_Currency(t)) {
    int64_t r = 0;
    if (op == "+") r = Currency_plus(sa, sb);
    if (op == "-") r = Currency_minus(sa, sb);
    if (op == "*") r = Currency_mal_Laufzeit(sa, sb);
    if (op == "/") r = Currency_durch_Laufzeit(sa, sb);
    // Returns the two's-complement bit pattern of the signed result, so it compares directly with
    // the 8 bytes read back.
    return static_cast<uint64_t>(r);
  }
  const uint64_t a = static_cast<uint64_t>(sa);
  const uint64_t b = static_cast<uint64_t>(sb);
  uint64_t r = 0;
  if (op == "+") r = a + b;
  if (op == "-") r = a - b;
  if (op == "*") r = a * b;
  if (op == "AND") r = a & b;
  if (op == "OR") r = a | b;
  if (op == "DIV") r = a / b;
  if (op == "MOD") r = a % b;
  return r & Maske(t.bytes);
}

// For these operators, pairs with a zero divisor are left out; the other operators still use such
// pairs, for example BYTE {0, 0}.
bool Teilt(const std::string& op) { return op == "DIV" || op == "MOD" || op == "/"; }

// The pairs probe each width's edges: carry out of the top byte, the sign bit, carry between
// bytes, and products or quotients larger than the type.
const Typ kTypen[] = {
    {"BYTE", 1, {{0, 0}, {1, 0xFF}, {0xFF, 0xFF}, {0x80, 0x80}, {0x7F, 1}, {0x0F, 0xF3}, {0, 1}, {16, 17}, {200, 7}},
     {"+", "-", "AND", "OR", "*", "DIV", "MOD"}, {"ASM_UP_DIV8.ASM"}},
    {"WORD", 2,
     {{0x00FF, 1}, {0xFFFF, 1}, {0, 1}, {0x1234, 0xFEDC}, {0x8000, 0x8000}, {0x0100, 1}, {0xFFFF, 0xFFFF},
      {60000, 300}},
     {"+", "-", "AND", "OR", "*", "DIV", "MOD"}, {"ASM_UP_MUL16.ASM", "ASM_UP_DIV16.ASM"}},
    {"DWORD", 4,
     {{0x00FFFFFF, 1}, {0xFFFFFFFF, 1}, {0, 1}, {0x12345678, 0x9ABCDEF0}, {0x80000000, 0x80000000},
      {0x00010000, 1}, {0xFF00FF00, 0x00FF00FF}, {4000000000, 70000}},
     {"+", "-", "AND", "OR", "*", "DIV", "MOD"}, {"ASM_UP_MUL32.ASM", "ASM_UP_DIV32.ASM"}},
    {"CURRENCY", 8,
     {{15000, 25000}, {-15000, 25000}, {-12345678, -9999}, {123456789012, -10000}, {0, 5}, {-1, 3}},
     {"+", "-", "*", "/"},
     {"ASM_UP_ADD_CURR.ASM", "ASM_UP_SUB_CURR.ASM", "ASM_UP_MUL_CURR.ASM", "ASM_UP_DIV_CURR.ASM",
      "ASM_UP_CURR_TOOL01.ASM", "ASM_UP_CURR_TOOL02.ASM"}},
};

// Returns true only when every listed file exists in tv_asm_up under the program directory. An
// empty list gives true.
bool Routinen_vorhanden(const std::vector<const char*>& dateien) {
  for (const char* d : dateien) {
    if (!std::filesystem::exists(plattform::Programmverzeichnis() / "tv_asm_up" / d)) return false;
  }
  return true;
}

struct Operatorfall {
  const Typ* typ;
  const char* controller;
};

// Lets gtest print a case as its type name and controller.
void PrintTo(const Operatorfall& f, std::ostream* os) { *os << f.typ->name << " " << f.controller; }

class Operatoren : public ::testing::TestWithParam<Operatorfall> {};

// Each pair once as variable op variable, variable op literal and literal op
// variable, one program per operator; R0 and R1 carry marks that no operator
// may change (BYTE multiplication uses MUL, which writes R1:R0).
TEST_P(Operatoren, GiveTheReferenceResults) {
  const Typ& t = *GetParam().typ;
  if (!Routinen_vorhanden(t.routinen)) GTEST_SKIP() << "Laufzeitroutinen fehlen noch";
  for (const char* op : t.operatoren) {
    std::string vars = "VAR A, B : " + std::string(t.name) + ";\n";
    // Inline assembly places the marks 0xA5 in R0 and 0x5A in R1 by way of R16, because LDI only
    // reaches R16 to R31.
    std::string code = "ASM;\n  ldi r16, 0xA5\n  mov r0, r16\n  ldi r16, 0x5A\n  mov r1, r16\nENDASM;\n";
    struct Ergebnis {
      std::string name, beschreibung;
      uint64_t wert;
    };
    std::vector<Ergebnis> erwartet;
    for (const auto& [a, b] : t.werte) {
      if (Teilt(op) && b == 0) continue;
      // A and B are reassigned for each pair. Each result goes into its own fresh variable, so
      // every result survives until it is read at the end.
      code += "A := " + Literal(t, a) + ";\nB := " + Literal(t, b) + ";\n";
      const std::string formen[] = {"A " + std::string(op) + " B", "A " + std::string(op) + " " + Literal(t, b),
                                    Literal(t, a) + " " + op + " B"};
      for (const std::string& f : formen) {
        // Names follow the count of expectations, so they stay unique for all pairs of this
        // operator. With no pair skipped, pair k fills E(3k) to E(3k+2).
        const std::string r = "E" + std::to_string(erwartet.size());
        vars += "  " + r + " : " + t.name + ";\n";
        code += r + " := " + f + ";\n";
        erwartet.push_back({r, f + " mit A=" + Literal(t, a) + ", B=" + Literal(t, b), Referenz(t, op, a, b)});
      }
    }
    std::string fehler;
    sim::Simulator s = Ausfuehren(std::string("PROGRAM P;\nDEVICE = ") + GetParam().controller + ";\n" + vars +
                                      "BEGIN\n" + code + "END P.\n",
                                  GetParam().controller, fehler);
    // Stops this operator's checks when the compile or the run failed, because the variables would
    // then hold nothing meaningful.
    ASSERT_TRUE(fehler.empty()) << fehler;
    for (const Ergebnis& e : erwartet) {
      // Reads t.bytes bytes of the variable. Referenz has already cut the expected value to that
      // width.
      EXPECT_EQ(s.wert(e.name, static_cast<size_t>(t.bytes)), e.wert) << e.beschreibung;
    }
    // Checked once after the whole program, so any operator that leaves R0 or R1 changed fails
    // here.
    EXPECT_EQ(s.r(0), 0xA5) << op;
    EXPECT_EQ(s.r(1), 0x5A) << op;
  }
}

// Every type with every controller: 4 × 3 = 12 cases.
std::vector<Operatorfall> Operatorfaelle() {
  std::vector<Operatorfall> f;
  for (const Typ& t : kTypen) {
    for (const char* c : kController) f.push_back({&t, c});
  }
  return f;
}

// Test names join type and controller, for example WORD_ATMEGA328P.
INSTANTIATE_TEST_SUITE_P(Ausdruck, Operatoren, ::testing::ValuesIn(Operatorfaelle()), [](const auto& info) {
  return std::string(info.param.typ->name) + "_" + info.param.controller;
});

// ---------------------------------------------------------------------------
// Comparisons

const char* const kVergleiche[] = {"=", "<>", "<", "<=", ">", ">="};

// Compares as signed 64-bit numbers, and any operator other than the first five is treated as >=.
// BYTE, WORD and DWORD values are held as non-negative numbers, so this gives their unsigned
// order: 0x80000000 > 0x7FFFFFFF.
bool Vergleich(const std::string& op, int64_t a, int64_t b) {
  if (op == "=") return a == b;
  if (op == "<>") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

// One pair of factor forms: the statements that give the variables their
// values, the two factors as written, and their values as numbers.
struct Paar {
  std::string name;
  // Statements emitted before the comparisons, setting the variables that the factors read.
  std::vector<std::string> vorher;
  std::string links, rechts;
  // For CURRENCY variables these are the same integers given to Currency_Text, so the literal 3
  // stands as 30000 and -2.5 as -25000. ByteGanzeCurrency instead keeps the byte scale, so 2.0
  // stands as 2.
  int64_t a, b;
  // Set only for the BOOLEAN pairs, so that only = and <> are generated for them.
  bool nur_gleichheit = false;
};

// Builds either the CURRENCY set or the integer, register and BOOLEAN set. Each set runs in its
// own program.
std::vector<Paar> Paare(bool currency) {
  std::vector<Paar> p;
  // Each value triple: left below, equal to and above right.
  const auto drei = [&](const std::string& name, std::vector<std::pair<int64_t, int64_t>> werte,
                        const std::function<Paar(int64_t, int64_t)>& form) {
    // Each (a, b) becomes one case. The form builds the statements and factor texts, and name, a
    // and b are filled in here, which is why forms return 0 for them.
    for (const auto& [a, b] : werte) {
      Paar x = form(a, b);
      x.name = name + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
      x.a = a;
      x.b = b;
      p.push_back(x);
    }
  };
  // Writes a decimal assignment such as VB1 := 127; for the integer variables.
  const auto v = [](const std::string& n, int64_t w) { return n + " := " + std::to_string(w) + ";"; };
  if (currency) {
    // Signed: negative values below positive ones.
    drei("Currency",
         {{-15000, 10000}, {-15000, -15000}, {10000, -15000}, {-1, 0}, {123456789012345, 123456789012344}},
         [&](int64_t a, int64_t b) {
           return Paar{"", {"VC1 := " + Currency_Text(a) + ";", "VC2 := " + Currency_Text(b) + ";"}, "VC1", "VC2", 0, 0};
         });
    // A literal takes the type of the other factor.
    drei("CurrencyGanzzahl", {{-1, 0}, {0, 0}, {1, 0}, {-10000, 0}},
         [&](int64_t a, int64_t) { return Paar{"", {"VC1 := " + Currency_Text(a) + ";"}, "VC1", "0", 0, 0}; });
    // The literal 3 fixes the right factor at 30000 in Currency_Text units, so 30000, 29999 and
    // -30000 put it equal, above and below.
    drei("GanzzahlCurrency", {{30000, 29999}, {30000, 30000}, {30000, -30000}},
         [&](int64_t, int64_t b) { return Paar{"", {"VC2 := " + Currency_Text(b) + ";"}, "3", "VC2", 0, 0}; });
    // The value -25001 lies one unit below -2.5, so the fractional digits must take part in the
    // comparison.
    drei("CurrencyBruch", {{-25001, -25000}, {-25000, -25000}, {0, -25000}},
         [&](int64_t a, int64_t) { return Paar{"", {"VC1 := " + Currency_Text(a) + ";"}, "VC1", "-2.5", 0, 0}; });
    return p;
  }
  // Comparing 0x7F with 0x80 checks unsigned order, because a signed byte comparison would put
  // 0x80 below 0x7F.
  drei("Byte", {{0x7F, 0x80}, {0xFF, 0xFF}, {0x80, 0x7F}}, [&](int64_t a, int64_t b) {
    return Paar{"", {v("VB1", a), v("VB2", b)}, "VB1", "VB2", 0, 0};
  });
  // Words that differ in one byte only.
  drei("Word", {{0x00FF, 0x0100}, {0x1234, 0x1234}, {0x0101, 0x0100}, {0xFF00, 0x00FF}},
       [&](int64_t a, int64_t b) { return Paar{"", {v("VW1", a), v("VW2", b)}, "VW1", "VW2", 0, 0}; });
  drei("DWord",
       {{0x00FFFFFF, 0x01000000}, {0x89ABCDEF, 0x89ABCDEF}, {0x01000001, 0x01000000}, {0x80000000, 0x7FFFFFFF}},
       [&](int64_t a, int64_t b) { return Paar{"", {v("VD1", a), v("VD2", b)}, "VD1", "VD2", 0, 0}; });
  // A literal takes the type of the other factor, on either side.
  drei("ByteLiteral", {{4, 5}, {5, 5}, {6, 5}},
       [&](int64_t a, int64_t) { return Paar{"", {v("VB1", a)}, "VB1", "5", 0, 0}; });
  // The value 0x0104 has a low byte of 4, so comparing only the low byte with 5 would give "below"
  // instead of "above".
  drei("WordKleinesLiteral", {{0x0104, 5}, {5, 5}, {4, 5}},
       [&](int64_t a, int64_t) { return Paar{"", {v("VW1", a)}, "VW1", "5", 0, 0}; });
  drei("LiteralWord", {{5, 0x0104}, {5, 5}, {5, 4}},
       [&](int64_t, int64_t b) { return Paar{"", {v("VW2", b)}, "5", "VW2", 0, 0}; });
  // The low word of 0x0001012C is 300 (0x012C), so the upper word must take part. The literal 300
  // itself needs two bytes.
  drei("DWordWordLiteral", {{0x0001012C, 300}, {300, 300}, {299, 300}},
       [&](int64_t a, int64_t) { return Paar{"", {v("VD1", a)}, "VD1", "300", 0, 0}; });
  // The low byte of 0x010000C8 is 200, so the byte literal 200 must be widened to four bytes
  // before comparing.
  drei("ByteLiteralDWord", {{200, 0x010000C8}, {200, 200}, {200, 199}},
       [&](int64_t, int64_t b) { return Paar{"", {v("VD2", b)}, "200", "VD2", 0, 0}; });
  // I/O registers compare as their base type.
  drei("ByteRegister", {{6, 7}, {7, 7}, {8, 7}},
       [&](int64_t a, int64_t) { return Paar{"", {v("PORTB", a)}, "PORTB", "7", 0, 0}; });
  // Both factors are variables, with PORTB as the right one, and 0x90 has its top bit set.
  drei("ByteGegenRegister", {{0x10, 0x90}, {0x90, 0x90}, {0x91, 0x90}},
       [&](int64_t a, int64_t b) { return Paar{"", {v("VB1", a), v("PORTB", b)}, "VB1", "PORTB", 0, 0}; });
  // BOOLEAN factors: equality only.
  for (const auto& [f, w, name] : {std::tuple{"TRUE", 0xFF, "WahrGegenWahr"}, std::tuple{"FALSE", 0xFF, "FalschGegenWahr"},
                                   std::tuple{"FALSE", 0x00, "FalschGegenFalsch"}}) {
    // Values 0xFF for TRUE and 0x00 for FALSE, the same patterns that the BOOLEAN results are
    // checked against.
    Paar x{std::string("Boolean") + name, {std::string("VF := ") + f + ";"}, "VF", w == 0xFF ? "TRUE" : "FALSE",
           std::string(f) == "TRUE" ? 0xFF : 0x00, w, true};
    p.push_back(x);
  }
  // Compares a BYTE with the CURRENCY-looking literal 2.0. The values stay in byte scale here: 1,
  // 2 and 200 against 2.
  drei("ByteGanzeCurrency", {{1, 2}, {2, 2}, {200, 2}},
       [&](int64_t a, int64_t) { return Paar{"", {v("VB1", a)}, "VB1", "2.0", 0, 0}; });
  return p;
}

struct Vergleichsfall {
  const char* controller;
  bool currency;  // the CURRENCY pairs, compared by the run-time routines
};

void PrintTo(const Vergleichsfall& f, std::ostream* os) {
  *os << f.controller << (f.currency ? " CURRENCY" : "");
}

class Vergleiche : public ::testing::TestWithParam<Vergleichsfall> {};

// Every pair with every comparison; the BOOLEAN result is 0x00 or 0xFF.
TEST_P(Vergleiche, GiveTrueOrFalseAsTheReference) {
  const bool currency = GetParam().currency;
  // Only the CURRENCY set needs these routine files. The integer set always runs.
  if (currency && !Routinen_vorhanden({"ASM_UP_VER_A_CURR.ASM", "ASM_UP_VER_B_CURR.ASM", "ASM_UP_VER_C_CURR.ASM",
                                       "ASM_UP_CURR_TOOL01.ASM"})) {
    GTEST_SKIP() << "die Laufzeitroutinen der CURRENCY-Vergleiche fehlen noch";
  }
  const char* controller = GetParam().controller;
  // One declaration block holds every variable that either set of Paare may use, including the
  // register PORTB.
  std::string vars =
      "VAR VB1, VB2 : BYTE; VW1, VW2 : WORD; VD1, VD2 : DWORD; VC1, VC2 : CURRENCY; VF : BOOLEAN;\n"
      "  PORTB : BYTECONREG;\n";
  std::string code;
  struct Ergebnis {
    std::string name, beschreibung;
    bool wert;
  };
  std::vector<Ergebnis> erwartet;
  // All pairs go into one program. Each pair's setup statements come before its comparisons, and
  // each comparison stores into a fresh F variable, so later setups cannot change earlier results.
  for (const Paar& p : Paare(currency)) {
    for (const std::string& z : p.vorher) code += z + "\n";
    for (const char* op : kVergleiche) {
      const bool gleichheit = std::string(op) == "=" || std::string(op) == "<>";
      if (p.nur_gleichheit && !gleichheit) continue;
      const std::string f = "F" + std::to_string(erwartet.size());
      vars += "  " + f + " : BOOLEAN;\n";
      code += f + " := " + p.links + " " + op + " " + p.rechts + ";\n";
      erwartet.push_back({f, p.name + ": " + p.links + " " + op + " " + p.rechts, Vergleich(op, p.a, p.b)});
    }
  }
  std::string fehler;
  sim::Simulator s = Ausfuehren(std::string("PROGRAM P;\nDEVICE = ") + controller + ";\n" + vars + "BEGIN\n" +
                                    code + "END P.\n",
                                controller, fehler);
  ASSERT_TRUE(fehler.empty()) << fehler;
  // The result must be exactly 0xFF or 0x00; any other nonzero byte fails.
  for (const Ergebnis& e : erwartet) EXPECT_EQ(s.wert(e.name), e.wert ? 0xFFu : 0x00u) << e.beschreibung;
}

// Three controllers for each of the two sets makes six cases, with the integer set first.
std::vector<Vergleichsfall> Vergleichsfaelle() {
  std::vector<Vergleichsfall> f;
  for (const bool currency : {false, true}) {
    for (const char* c : kController) f.push_back({c, currency});
  }
  return f;
}

INSTANTIATE_TEST_SUITE_P(Ausdruck, Vergleiche, ::testing::ValuesIn(Vergleichsfaelle()), [](const auto& info) {
  // Names are the controller, plus _Currency for the CURRENCY set.
  return std::string(info.param.controller) + (info.param.currency ? "_Currency" : "");
});

}  // namespace
}  // namespace tivora::test
