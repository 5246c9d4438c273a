// CASE proven by running classifiers: every BYTE and every CHAR value, and
// WORD and DWORD boundary values, go through arms of single values, ranges,
// short and long (40-element) lists, a named constant and ELSE; the arm
// each value reaches is compared with a reference computed here (the first
// arm that holds the value wins).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// Each TEST_P of the suite runs once per controller name; the name goes both into the DEVICE line
// of the source and into Simulieren.
const char* const kController[] = {"ATMEGA8", "ATMEGA328P", "ATMEGA2560"};

// Every program built here starts with this header, and then any CONST and VAR sections follow it.
std::string Kopf(const std::string& controller) { return "PROGRAM P;\nDEVICE = " + controller + ";\n"; }

// The form decides how Arm::werte is read, both when Case_Text writes the arm and when Klasse
// checks it.
enum class Form { Einzel, Bereich, Liste };

// One CASE arm. Its position k in the vector is both its place in the source and the class k + 1
// it stores.
struct Arm {
  Form form;
  std::vector<uint32_t> werte;  // Einzel: one; Bereich: von, bis; Liste: the elements
  // Klasse never reads text, so a text arm must name the same values as werte, as "G" does with
  // {77} and CONST G = 77.
  std::string text = {};        // source text of the values; empty: built from werte
};

// Source text of one value: a number for BYTE, WORD and DWORD, a quoted
// character for printable CHARs.
using Wert_Text = std::string (*)(uint32_t);

std::string Zahl(uint32_t v) { return std::to_string(v); }
// Writes the value as "$" and upper-case hex digits, for example 0xFFFD as "$FFFD". Twelve bytes
// hold the "$", up to eight digits and the terminating NUL.
std::string Hexzahl(uint32_t v) {
  char b[12];
  std::snprintf(b, sizeof b, "$%X", v);
  return b;
}
// Space (32), the quote character itself, control codes and 127..255 stay decimal. For example, 65
// gives "'A'", 39 gives "39" and 200 gives "200".
std::string Zeichen(uint32_t v) {
  if (v > 32 && v < 127 && v != '\'') return std::string("'") + static_cast<char>(v) + "'";
  return std::to_string(v);
}

// The CASE statement: arm k sets K := k + 1, ELSE sets K := 99.
std::string Case_Text(const std::string& selektor, const std::vector<Arm>& arme, Wert_Text t) {
  std::string s = "CASE " + selektor + " OF\n";
  for (std::size_t k = 0; k < arme.size(); ++k) {
    const Arm& a = arme[k];
    // An arm's own text is used as it stands; werte are formatted only when it is empty.
    std::string werte = a.text;
    if (werte.empty()) {
      if (a.form == Form::Bereich) {
        // Only the first two elements are used, as the low and high bound.
        werte = t(a.werte[0]) + ".." + t(a.werte[1]);
      } else {
        // Einzel and Liste are both joined with ", ", so {10, 20, 30} becomes "10, 20, 30".
        for (std::size_t i = 0; i < a.werte.size(); ++i) werte += (i ? ", " : "") + t(a.werte[i]);
      }
    }
    // Every arm, the last one included, ends with "|". The arm at index 2 gives "  <values>: K :=
    // 3; |".
    s += "  " + werte + ": K := " + std::to_string(k + 1) + "; |\n";
  }
  // 99 is the class that Klasse returns when no arm matches, so the ELSE and the reference agree.
  return s + "ELSE\n  K := 99;\nENDCASE;\n";
}

// The reference classifier scans the arms in source order and returns on the first hit, so
// overlapping arms resolve as the CASE does. With the BYTE arms below, 150 is in the list 100,
// 102, ..., 178 and gives 3, while 151 falls through to 150..199 and gives 4.
uint8_t Klasse(const std::vector<Arm>& arme, uint32_t x) {
  for (std::size_t k = 0; k < arme.size(); ++k) {
    const Arm& a = arme[k];
    switch (a.form) {
      case Form::Einzel:
      case Form::Liste:
        for (uint32_t w : a.werte) {
          if (w == x) return static_cast<uint8_t>(k + 1);
        }
        break;
      case Form::Bereich:
        // Both bounds are inclusive and compared as uint32_t, so a range across 0x7FFFFFFF stays
        // an unsigned interval.
        if (a.werte[0] <= x && x <= a.werte[1]) return static_cast<uint8_t>(k + 1);
        break;
    }
  }
  return 99;
}

// Builds an arithmetic sequence in uint32_t, so it wraps modulo 2^32. Folge(100, 2, 40) runs 100,
// 102, ..., 178.
std::vector<uint32_t> Folge(uint32_t anfang, uint32_t schritt, int anzahl) {
  std::vector<uint32_t> v;
  for (int i = 0; i < anzahl; ++i) v.push_back(anfang + schritt * static_cast<uint32_t>(i));
  return v;
}

// Inline assembler that stores the class K into TAB[index] (a BYTE index).
std::string Klasse_speichern(const std::string& index) {
  // Z is set to TAB and then offset by the one-byte index. The carry goes into ZH, so TAB may
  // cross a 256-byte boundary. Only the low byte of index is read, and r16 is overwritten.
  return "  ASM;\n    ldi ZL, low(TAB)\n    ldi ZH, high(TAB)\n    lds r16, " + index +
         "\n    add ZL, r16\n    clr r16\n    adc ZH, r16\n    lds r16, K\n    st Z, r16\n  ENDASM;\n";
}

// The test parameter is the controller name.
class SteuerungCase : public ::testing::TestWithParam<const char*> {};

// The selector X takes every value 0..255 from the loop counter; the class
// goes into TAB[X].
void Alle_Bytewerte(const std::string& c, const std::string& typ, const std::vector<Arm>& arme, Wert_Text t,
                    const std::string& konstanten = {}) {
  // The loop counter is the WORD W, because a BYTE counter that runs up to 255 would wrap and
  // never end. The asm copies only W's low byte into X, which fills a BYTE or CHAR selector alike.
  const std::string quelle = Kopf(c) + konstanten + "VAR X : " + typ +
                             "; K : BYTE; W : WORD; TAB : ARRAY[0..255] OF BYTE;\n"
                             "BEGIN\n"
                             "FOR W := 0 TO 255 DO\n"
                             "  ASM;\n    lds r16, W\n    sts X, r16\n  ENDASM;\n" +
                             Case_Text("X", arme, t) + Klasse_speichern("X") +
                             "ENDFOR;\n"
                             "END P.\n";
  auto u = Uebersetzen(quelle);
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, c);
  // Reaching the halt loop within the budget means the whole FOR ran. An exhausted budget fails
  // here.
  const sim::Laufergebnis e = s.bis_halt(5'000'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  // After 256 CASE executions the stack pointer must be back at RAMEND.
  EXPECT_EQ(s.sp(), s.ramend());
  const std::vector<uint8_t> tab = s.bytes("TAB", 256);
  // Each of the 256 TAB slots is compared with the reference class for its index.
  for (uint32_t x = 0; x < 256; ++x) EXPECT_EQ(tab[x], Klasse(arme, x)) << typ << " " << x;
}

TEST_P(SteuerungCase, ClassifiesEveryByte) {
  // Values in no arm, such as 11..19, 33..76, 78..99 and the odd values 101..149, must reach the
  // ELSE (99). 255 hits the Einzel arm before 200..254 is tried.
  const std::vector<Arm> arme = {
      {Form::Einzel, {0}},         {Form::Bereich, {1, 9}},   {Form::Liste, Folge(100, 2, 40)},  // 100, 102, ..., 178
      {Form::Bereich, {150, 199}}, {Form::Einzel, {255}},     {Form::Liste, {10, 20, 30}},
      {Form::Bereich, {200, 254}}, {Form::Einzel, {77}, "G"},  // a named constant
      {Form::Liste, {31, 32}},
  };
  // The CONST section is placed before VAR so that the arm text "G" is declared.
  Alle_Bytewerte(GetParam(), "BYTE", arme, Zahl, "CONST G : BYTE = 77;\n");
}

TEST_P(SteuerungCase, ClassifiesEveryChar) {
  // Arms that Zeichen writes as quoted letters, digits and punctuation sit next to numeric arms
  // for 0 and 128..255. Space (32) and the other unlisted codes go to the ELSE.
  const std::vector<Arm> arme = {
      {Form::Bereich, {'A', 'Z'}}, {Form::Bereich, {'a', 'z'}},
      {Form::Bereich, {'0', '9'}}, {Form::Liste, {',', '.', ';', '!', '?'}},
      {Form::Einzel, {0}},         {Form::Bereich, {128, 255}},
      {Form::Einzel, {'_'}},
  };
  Alle_Bytewerte(GetParam(), "CHAR", arme, Zeichen);
}

// The selector takes the values of VALS one after the other; the class of
// VALS[I] goes into TAB[I].
void Werteliste(const std::string& c, const std::string& typ, int bytes, const std::vector<Arm>& arme,
                const std::vector<uint32_t>& werte) {
  const std::size_t n = werte.size();
  // The loading code adds a single byte offset I * bytes to VALS, so the whole table must fit in
  // 255 bytes. WORD uses 33 * 2 = 66 bytes and DWORD uses 30 * 4 = 120.
  ASSERT_LE(n * static_cast<std::size_t>(bytes), 255u);
  std::string fuellen;
  for (std::size_t i = 0; i < n; ++i) {
    for (int b = 0; b < bytes; ++b) {
      // Values are stored little-endian: byte b of value i goes to VALS + i * bytes + b. For
      // example, WORD 0x1234 at i = 3 puts 52 at VALS+6 and 18 at VALS+7.
      fuellen += "    ldi r16, " + std::to_string((werte[i] >> (8 * b)) & 0xFF) + "\n    sts VALS+" +
                 std::to_string(i * static_cast<std::size_t>(bytes) + static_cast<std::size_t>(b)) + ", r16\n";
    }
  }
  std::string laden = "    lds r16, I\n";
  // This forms I * bytes by shifting: one lsl for 2 bytes, and two for 4 bytes, since the loop
  // runs with b = 1 and then b = 2.
  for (int b = 1; b < bytes; b *= 2) laden += "    lsl r16\n";
  laden += "    ldi ZL, low(VALS)\n    ldi ZH, high(VALS)\n    add ZL, r16\n    clr r16\n    adc ZH, r16\n";
  // The post-increment copies the bytes in order, so X keeps the same little-endian layout.
  for (int b = 0; b < bytes; ++b) laden += "    ld r16, Z+\n    sts X+" + std::to_string(b) + ", r16\n";
  const std::string quelle = Kopf(c) + "VAR X : " + typ + "; K, I : BYTE; VALS : ARRAY[0.." +
                             std::to_string(n * bytes - 1) + "] OF BYTE; TAB : ARRAY[0.." + std::to_string(n - 1) +
                             "] OF BYTE;\n"
                             "BEGIN\n"
                             "ASM;\n" +
                             fuellen +
                             "ENDASM;\n"
                             "FOR I := 0 TO " +
                             std::to_string(n - 1) +
                             " DO\n"
                             "  ASM;\n" +
                             laden + "  ENDASM;\n" + Case_Text("X", arme, Hexzahl) + Klasse_speichern("I") +
                             "ENDFOR;\n"
                             "END P.\n";
  auto u = Uebersetzen(quelle);
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, c);
  const sim::Laufergebnis e = s.bis_halt(5'000'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.sp(), s.ramend());
  // TAB holds exactly n bytes, one class per value.
  const std::vector<uint8_t> tab = s.bytes("TAB", n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(tab[i], Klasse(arme, werte[i])) << typ << " " << Hexzahl(werte[i]);
}

// The values themselves, their neighbours and a few more.
std::vector<uint32_t> Mit_Nachbarn(const std::vector<uint32_t>& grenzen, uint32_t maske) {
  std::vector<uint32_t> v;
  for (uint32_t g : grenzen) {
    for (uint32_t w : {g - 1, g, g + 1}) v.push_back(w & maske);
  }
  return v;
}

TEST_P(SteuerungCase, ClassifiesWordBoundaries) {
  // 0xFFFF is an Einzel arm placed before 0x8000..0xFFFD, so 0xFFFE matches no arm and goes to the
  // ELSE. The list 1000..4900 lies inside 256..0x7FFF, so 2500 gives 3 while 2499 gives 4.
  const std::vector<Arm> arme = {
      {Form::Einzel, {0}},
      {Form::Bereich, {1, 255}},
      {Form::Liste, Folge(1000, 100, 40)},  // 1000, 1100, ..., 4900
      {Form::Bereich, {256, 0x7FFF}},
      {Form::Einzel, {0xFFFF}},
      {Form::Bereich, {0x8000, 0xFFFD}},
  };
  // 0 - 1 and 0xFFFE + 1 both wrap or land on 0xFFFF, which checks the Einzel arm at the top of
  // the range.
  const std::vector<uint32_t> werte =
      Mit_Nachbarn({0, 255, 256, 1000, 2500, 4900, 0x7FFF, 0x8000, 0xFFFE, 0x1234, 0xFF00}, 0xFFFF);
  Werteliste(GetParam(), "WORD", 2, arme, werte);
}

TEST_P(SteuerungCase, ClassifiesDwordBoundaries) {
  // 0x7FFFFFFF lies in both arm 4 and arm 5, and the earlier arm wins with 4. 0x80000000 and
  // 0x80000001 reach arm 5, 0xFFFFFFFE goes to the ELSE, and 0x12340001 falls past the list into
  // arm 4.
  const std::vector<Arm> arme = {
      {Form::Einzel, {0}},
      {Form::Bereich, {1, 0xFFFF}},
      {Form::Liste, Folge(0x12340000, 0x01000001, 40)},
      {Form::Bereich, {0x10000, 0x7FFFFFFF}},
      {Form::Bereich, {0x7FFFFFFF, 0x80000001}},  // across the sign bit: compared unsigned
      {Form::Einzel, {0xFFFFFFFF}},
      {Form::Bereich, {0xFF000000, 0xFFFFFFFD}},
  };
  const std::vector<uint32_t> werte = Mit_Nachbarn({0, 0xFFFF, 0x10000, 0x12340000, 0x12340000 + 0x01000001 * 39,
                                                    0x7FFFFFFF, 0x80000001, 0xFF000000, 0xFFFFFFFE, 0x00FFFFFF},
                                                   0xFFFFFFFF);
  Werteliste(GetParam(), "DWORD", 4, arme, werte);
}

// The selector as a parameter (from R0) and as a local behind a BYTE
// parameter (from R1): loaded from its registers.
TEST_P(SteuerungCase, ParameterAndLocalSelectors) {
  const std::string c = GetParam();
  struct Typfall {
    const char* typ;
    uint32_t maske;
    std::vector<Arm> arme;
  };
  const Typfall typen[] = {
      {"BYTE", 0xFF, {{Form::Einzel, {0}}, {Form::Bereich, {1, 99}}, {Form::Liste, Folge(100, 3, 40)}}},
      {"WORD", 0xFFFF, {{Form::Bereich, {0, 0xFF}}, {Form::Liste, Folge(300, 7, 40)}, {Form::Einzel, {0xFFFF}}}},
      {"DWORD",
       0xFFFFFFFF,
       {{Form::Bereich, {0, 0xFFFF}}, {Form::Liste, Folge(0x10000, 0x10001, 40)}, {Form::Einzel, {0xFFFFFFFF}}}},
  };
  for (const Typfall& t : typen) {
    std::vector<uint32_t> werte =
        Mit_Nachbarn({0, 0xFF, 100, 217, 300, 300 + 7 * 39, 0x10000, 0x10000 + 0x10001 * 39}, t.maske);
    // The type's maximum is added, which reaches the Einzel arm for WORD and DWORD.
    werte.push_back(t.maske);
    // The same CASE text goes into both procedures, so both selector placements run the same arms.
    const std::string fall = Case_Text("X", t.arme, Hexzahl);
    // G carries the value into KD. K is the global that every arm writes.
    std::string var = "VAR G : " + std::string(t.typ) + "; K : BYTE;\n", rumpf;
    const std::string prozeduren = "PROCEDURE KL(X : " + std::string(t.typ) + ");\nBEGIN\n" + fall + "END KL;\n" +
                                   "PROCEDURE KD(A : BYTE);\nVAR\n  X : " + t.typ + ";\nBEGIN\n  X := G;\n" + fall +
                                   "END KD;\n";
    // Each value is run through both procedures. K is copied into L<i> or D<i> right after each
    // call, because the next call overwrites it.
    for (std::size_t i = 0; i < werte.size(); ++i) {
      const std::string n = std::to_string(i);
      var += "    L" + n + ", D" + n + " : BYTE;\n";
      rumpf += "KL(" + Hexzahl(werte[i]) + ");\nL" + n + " := K;\n";
      rumpf += "G := " + Hexzahl(werte[i]) + ";\nKD(0);\nD" + n + " := K;\n";
    }
    auto u = Uebersetzen(Kopf(c) + var + prozeduren + "BEGIN\n" + rumpf + "END P.\n");
    ASSERT_TRUE(u->ok()) << t.typ << "\n" << u->bericht();
    // The generated assembler must contain both markers, which shows that the parameter and the
    // local selector were each classified in place.
    EXPECT_NE(u->asm_text().find("; CASE OF - lokaler Uebergabeparameter (X)"), std::string::npos);
    EXPECT_NE(u->asm_text().find("; CASE OF - lokale, dynamische Variable VAR (X)"), std::string::npos);
    sim::Simulator s = Simulieren(*u, c);
    const sim::Laufergebnis e = s.bis_halt(2'000'000);
    ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
    EXPECT_EQ(s.sp(), s.ramend());
    for (std::size_t i = 0; i < werte.size(); ++i) {
      const std::string n = std::to_string(i);
      EXPECT_EQ(s.wert("L" + n), Klasse(t.arme, werte[i])) << t.typ << " parameter " << Hexzahl(werte[i]);
      EXPECT_EQ(s.wert("D" + n), Klasse(t.arme, werte[i])) << t.typ << " local " << Hexzahl(werte[i]);
    }
  }
}

// A = 2 selects the arm "2, 3". The inner CASE stores R2 := 2, and R1 := 2 runs after the inner
// ENDCASE, so the outer ELSE never runs.
TEST_P(SteuerungCase, NestedCaseInAnArmAndCaseWithoutElse) {
  const std::string c = GetParam();
  auto u = Uebersetzen(Kopf(c) +
                       "VAR A, B, R1, R2, R3, R4 : BYTE;\n"
                       "BEGIN\n"
                       "A := 2; B := 7; R1 := 0; R2 := 0; R3 := 5; R4 := 0;\n"
                       "CASE A OF\n"
                       "  1: R1 := 1; |\n"
                       "  2, 3:\n"
                       "    CASE B OF\n"
                       "      0..6: R2 := 1; |\n"
                       "      7: R2 := 2; |\n"
                       "    ELSE R2 := 3;\n"
                       "    ENDCASE;\n"
                       "    R1 := 2; |\n"
                       "ELSE R1 := 9;\n"
                       "ENDCASE;\n"
                       // No arm holds 4 and there is no ELSE: nothing runs.
                       "A := 4;\n"
                       "CASE A OF 1: R3 := 1; | 5..9: R3 := 2; | ENDCASE;\n"
                       // A CASE with an ELSE only.
                       "CASE A OF ELSE R4 := 4; ENDCASE;\n"
                       "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, c);
  const sim::Laufergebnis e = s.bis_halt(100'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.wert("R1"), 2u);
  EXPECT_EQ(s.wert("R2"), 2u);
  // R3 keeps its preset 5 because the CASE without ELSE ran no arm. The ELSE-only CASE always
  // runs, which gives R4 = 4.
  EXPECT_EQ(s.wert("R3"), 5u);
  EXPECT_EQ(s.wert("R4"), 4u);
  EXPECT_EQ(s.sp(), s.ramend());
}

// The controller string also becomes the name suffix of each test instance.
INSTANTIATE_TEST_SUITE_P(Controller, SteuerungCase, ::testing::ValuesIn(kController),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tivora::test
