// FOR loops proven by running them: BYTE, CHAR, WORD and DWORD counters
// counting up and down over ordinary and edge bounds (equal bounds, start
// beyond the end, bounds at the type's maximum), compared with a reference
// loop computed here: the number of passes, the values the body sees and
// the counter's final value, with the stack back at RAMEND.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

const char* const kController[] = {"ATMEGA8", "ATMEGA328P", "ATMEGA2560"};

std::string Kopf(const std::string& controller) { return "PROGRAM P;\nDEVICE = " + controller + ";\n"; }

struct Zaehlertyp {
  const char* name;
  int bytes;
  bool summe;  // the body can add the counter (not for CHAR)
};

const Zaehlertyp kByte{"BYTE", 1, true};
const Zaehlertyp kChar{"CHAR", 1, false};
const Zaehlertyp kWord{"WORD", 2, true};
const Zaehlertyp kDword{"DWORD", 4, true};

struct Forfall {
  const Zaehlertyp* typ;
  bool to;
  uint32_t start, ende;
};

// What the loop does by the language's rules: the end value is fixed, the
// compare is unsigned, the step wraps at the type's width.
struct Referenz {
  bool endlos = false;
  uint32_t durchlaeufe = 0;
  uint32_t summe = 0;  // of the counter values the body saw, at the type's width
  uint32_t endwert = 0;
};

uint32_t Maske(int bytes) { return bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }

Referenz Rechnen(const Forfall& f) {
  const uint32_t m = Maske(f.typ->bytes);
  Referenz r;
  uint32_t i = f.start;
  while (f.to ? f.ende >= i : i >= f.ende) {
    ++r.durchlaeufe;
    r.summe = (r.summe + i) & m;
    i = (f.to ? i + 1 : i - 1) & m;
    if (r.durchlaeufe > 70000) {
      r.endlos = true;
      break;
    }
  }
  r.endwert = i;
  return r;
}

std::string Hex(uint32_t v) {
  char b[12];
  std::snprintf(b, sizeof b, "$%X", v);
  return b;
}

std::string Beschreibung(const Forfall& f) {
  return std::string(f.typ->name) + " " + Hex(f.start) + (f.to ? " TO " : " DOWNTO ") + Hex(f.ende);
}

// The loop of case k with its own counter I<k>, pass count N<k> and sum S<k>.
std::string Schleife(const Forfall& f, int k) {
  const std::string n = std::to_string(k);
  std::string s = "N" + n + " := 0;\n";
  if (f.typ->summe) s += "S" + n + " := 0;\n";
  s += "FOR I" + n + " := " + Hex(f.start) + (f.to ? " TO " : " DOWNTO ") + Hex(f.ende) + " DO\n";
  s += "  INC(N" + n + ");\n";
  if (f.typ->summe) s += "  S" + n + " := S" + n + " + I" + n + ";\n";
  s += "ENDFOR;\n";
  return s;
}

std::string Variablen(const Forfall& f, int k) {
  const std::string n = std::to_string(k);
  std::string v = "    I" + n + " : " + f.typ->name + "; N" + n + " : DWORD;\n";
  if (f.typ->summe) v += "    S" + n + " : " + f.typ->name + ";\n";
  return v;
}

std::vector<Forfall> Endliche_Faelle() {
  std::vector<Forfall> f;
  for (const Zaehlertyp* t : {&kByte, &kWord, &kDword}) {
    const uint32_t m = Maske(t->bytes);
    f.push_back({t, true, 1, 10});
    f.push_back({t, true, 0, 0});
    f.push_back({t, true, 5, 5});
    f.push_back({t, true, 5, 3});
    f.push_back({t, true, m - 3, m - 1});
    f.push_back({t, true, m, m - 1});
    f.push_back({t, true, m - 1, m - 1});
    f.push_back({t, false, 1, 1});
    f.push_back({t, false, 10, 1});
    f.push_back({t, false, 5, 5});
    f.push_back({t, false, 3, 5});
    f.push_back({t, false, 2, 1});
    f.push_back({t, false, m, m - 2});
    f.push_back({t, false, m - 1, m});
  }
  // Carries and borrows across the bytes.
  f.push_back({&kWord, true, 250, 260});
  f.push_back({&kWord, false, 0x102, 0xFE});
  f.push_back({&kDword, true, 0xFFFE, 0x10002});
  f.push_back({&kDword, false, 0x01000001, 0x00FFFFFE});
  f.push_back({&kDword, true, 0x7FFFFFFE, 0x80000001});
  f.push_back({&kChar, true, 'A', 'Z'});
  f.push_back({&kChar, false, 'z', 'a'});
  f.push_back({&kChar, true, 250, 254});
  return f;
}

class SteuerungFor : public ::testing::TestWithParam<const char*> {};

TEST_P(SteuerungFor, PassesSeenValuesAndFinalCounterMatchTheReference) {
  const std::string c = GetParam();
  const std::vector<Forfall> alle = Endliche_Faelle();
  // One program per counter type, so that each fits the smallest flash.
  for (const Zaehlertyp* t : {&kByte, &kChar, &kWord, &kDword}) {
    std::vector<Forfall> faelle;
    for (const Forfall& f : alle) {
      if (f.typ == t) faelle.push_back(f);
    }
    std::string var = "VAR\n", rumpf;
    for (std::size_t k = 0; k < faelle.size(); ++k) {
      ASSERT_FALSE(Rechnen(faelle[k]).endlos) << Beschreibung(faelle[k]);
      var += Variablen(faelle[k], static_cast<int>(k));
      rumpf += Schleife(faelle[k], static_cast<int>(k));
    }
    auto u = Uebersetzen(Kopf(c) + var + "BEGIN\n" + rumpf + "END P.\n");
    ASSERT_TRUE(u->ok()) << u->bericht();
    sim::Simulator s = Simulieren(*u, c);
    const sim::Laufergebnis e = s.bis_halt(5'000'000);
    ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
    EXPECT_EQ(s.sp(), s.ramend()) << "every loop took its end value off the stack";
    for (std::size_t k = 0; k < faelle.size(); ++k) {
      const Forfall& f = faelle[k];
      const Referenz r = Rechnen(f);
      const std::string n = std::to_string(k);
      const auto bytes = static_cast<std::size_t>(f.typ->bytes);
      EXPECT_EQ(s.wert("N" + n, 4), r.durchlaeufe) << Beschreibung(f);
      EXPECT_EQ(s.wert("I" + n, bytes), r.endwert) << Beschreibung(f);
      if (f.typ->summe) {
        EXPECT_EQ(s.wert("S" + n, bytes), r.summe) << Beschreibung(f);
      }
    }
  }
}

// Counters that are parameters or locals of a procedure live in registers:
// a parameter from R0 on, a local behind a BYTE parameter on an odd
// register. The body adds up the values in global variables.
TEST_P(SteuerungFor, ParameterAndLocalCountersMatchTheReference) {
  const std::string c = GetParam();
  const std::vector<Forfall> alle = Endliche_Faelle();
  for (const Zaehlertyp* t : {&kByte, &kWord, &kDword}) {
    std::vector<Forfall> faelle;
    for (const Forfall& f : alle) {
      if (f.typ == t) faelle.push_back(f);
    }
    std::string var = "VAR\n", prozeduren, aufrufe;
    for (std::size_t k = 0; k < faelle.size(); ++k) {
      const Forfall& f = faelle[k];
      const std::string n = std::to_string(k);
      var += "    N" + n + " : DWORD; S" + n + ", E" + n + " : " + t->name + ";\n";
      const std::string schleife = "N" + n + " := 0;\nS" + n + " := 0;\nFOR I := " + Hex(f.start) +
                                   (f.to ? " TO " : " DOWNTO ") + Hex(f.ende) + " DO\n  INC(N" + n + ");\n  S" + n +
                                   " := S" + n + " + I;\nENDFOR;\nE" + n + " := I;\n";
      if (k % 2 == 0) {
        prozeduren += "PROCEDURE F" + n + "(I : " + t->name + ");\nBEGIN\n" + schleife + "END F" + n + ";\n";
        aufrufe += "F" + n + "(0);\n";
      } else {
        prozeduren +=
            "PROCEDURE F" + n + "(X : BYTE);\nVAR\n  I : " + t->name + ";\nBEGIN\n" + schleife + "END F" + n + ";\n";
        aufrufe += "F" + n + "(0);\n";
      }
    }
    auto u = Uebersetzen(Kopf(c) + var + prozeduren + "BEGIN\n" + aufrufe + "END P.\n");
    ASSERT_TRUE(u->ok()) << u->bericht();
    EXPECT_NE(u->asm_text().find("; FOR TO DO - (lokal)"), std::string::npos);
    sim::Simulator s = Simulieren(*u, c);
    const sim::Laufergebnis e = s.bis_halt(5'000'000);
    ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
    EXPECT_EQ(s.sp(), s.ramend());
    for (std::size_t k = 0; k < faelle.size(); ++k) {
      const Forfall& f = faelle[k];
      const Referenz r = Rechnen(f);
      const std::string n = std::to_string(k);
      const auto bytes = static_cast<std::size_t>(t->bytes);
      const std::string wo = k % 2 == 0 ? " (parameter)" : " (local)";
      EXPECT_EQ(s.wert("N" + n, 4), r.durchlaeufe) << Beschreibung(f) << wo;
      EXPECT_EQ(s.wert("S" + n, bytes), r.summe) << Beschreibung(f) << wo;
      EXPECT_EQ(s.wert("E" + n, bytes), r.endwert) << Beschreibung(f) << wo;
    }
  }
}

// A loop whose end is the type's maximum (TO) or 0 (DOWNTO) never ends: the
// step wraps and the unsigned compare holds again.
TEST_P(SteuerungFor, EndAtTheTypesLimitWrapsAndRunsOn) {
  const std::string c = GetParam();
  for (const Zaehlertyp* t : {&kByte, &kWord, &kDword}) {
    const uint32_t m = Maske(t->bytes);
    for (const Forfall& f : {Forfall{t, true, m - 2, m}, Forfall{t, false, 2, 0}}) {
      ASSERT_TRUE(Rechnen(f).endlos) << Beschreibung(f);
      auto u = Uebersetzen(Kopf(c) + "VAR\n" + Variablen(f, 0) + "BEGIN\n" + Schleife(f, 0) + "END P.\n");
      ASSERT_TRUE(u->ok()) << u->bericht();
      sim::Simulator s = Simulieren(*u, c);
      const sim::Laufergebnis e = s.bis_halt(300'000);
      EXPECT_EQ(e.ende, sim::Laufende::Budget_erschoepft) << Beschreibung(f) << ": " << sim::Beschreibung(e);
      EXPECT_GT(s.wert("N0", 4), 300u) << Beschreibung(f);
      // The end value stays on the stack while the loop runs; each compare
      // takes it off for a moment.
      EXPECT_GE(s.sp(), s.ramend() - t->bytes);
      EXPECT_LE(s.sp(), s.ramend());
    }
  }
}

TEST_P(SteuerungFor, EndIsComputedOnceTheCounterMayBeChangedInTheBody) {
  const std::string c = GetParam();
  auto u = Uebersetzen(Kopf(c) +
                       "VAR I, E, A, N1, N2, N3 : BYTE; W : WORD;\nBEGIN\n"
                       // The end value is fixed when the loop starts.
                       "E := 5; N1 := 0;\n"
                       "FOR I := 1 TO E DO INC(N1); E := 2; ENDFOR;\n"
                       // Assigning to the counter changes the passes: 1, 3, 5, 7, 9.
                       "N2 := 0;\n"
                       "FOR I := 1 TO 10 DO INC(N2); I := I + 1; ENDFOR;\n"
                       // Start and end as expressions; the body uses every register.
                       "A := 3; N3 := 0;\n"
                       "FOR I := A + 1 TO A * 4 DO INC(N3); W := 1000; W := W * 7; ENDFOR;\n"
                       "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, c);
  const sim::Laufergebnis e = s.bis_halt(1'000'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.wert("N1"), 5u);
  EXPECT_EQ(s.wert("N2"), 5u);
  EXPECT_EQ(s.wert("N3"), 9u) << "4 TO 12";
  EXPECT_EQ(s.wert("I"), 13u);
  EXPECT_EQ(s.sp(), s.ramend());
}

// FORs hold no assignment level while their bodies run, so they nest deeper
// than the ten levels, and the innermost body still assigns.
TEST_P(SteuerungFor, TwelveNestedLoopsRunEveryCombination) {
  const std::string c = GetParam();
  std::string var = "VAR N, M : WORD;\n", auf, zu;
  for (int k = 0; k < 12; ++k) {
    const std::string n = std::to_string(k);
    var += "    I" + n + " : BYTE;\n";
    auf += "FOR I" + n + " := 1 TO 2 DO\n";
    zu += "ENDFOR;\n";
  }
  auto u = Uebersetzen(Kopf(c) + var + "BEGIN\nN := 0;\n" + auf + "INC(N);\nM := N + 1;\n" + zu + "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, c);
  const sim::Laufergebnis e = s.bis_halt(20'000'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.wert("N", 2), 4096u);
  EXPECT_EQ(s.wert("M", 2), 4097u);
  EXPECT_EQ(s.sp(), s.ramend());
}

// The forms the README gives for a loop up to the end of the counter's
// range: a wider counter, and a counter shifted by one. Both end after six
// passes with the BYTE values of the loop that would never end.
TEST(SteuerungForGrenze, TheReadmesFormsForALoopToTheTypesLimitEnd) {
  auto u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA328P;\n"
      "VAR W : WORD;\n  I, J, N1, N2, ERST1, LETZT1, ERST2, LETZT2 : BYTE;\n  S1, S2 : WORD;\n"
      "BEGIN\n"
      "  FOR W := 250 TO 255 DO    { W ends at 256 }\n    I := LOW(W);\n"
      "    IF N1 = 0 THEN\n      ERST1 := I;\n    ENDIF;\n    LETZT1 := I;\n    INC(N1);\n"
      "    S1 := S1 + BYTETOWORD(I);\n  ENDFOR;\n"
      "  FOR J := 6 DOWNTO 1 DO    { I = 5 ... 0 }\n    I := J - 1;\n"
      "    IF N2 = 0 THEN\n      ERST2 := I;\n    ENDIF;\n    LETZT2 := I;\n    INC(N2);\n"
      "    S2 := S2 + BYTETOWORD(I);\n  ENDFOR;\n"
      "END P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  const sim::Laufergebnis e = s.bis_halt(1'000'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.wert("N1"), 6u);
  EXPECT_EQ(s.wert("ERST1"), 250u);
  EXPECT_EQ(s.wert("LETZT1"), 255u);
  EXPECT_EQ(s.wert("S1", 2), 250u + 251 + 252 + 253 + 254 + 255);
  EXPECT_EQ(s.wert("W", 2), 256u);
  EXPECT_EQ(s.wert("N2"), 6u);
  EXPECT_EQ(s.wert("ERST2"), 5u);
  EXPECT_EQ(s.wert("LETZT2"), 0u);
  EXPECT_EQ(s.wert("S2", 2), 15u);
}

INSTANTIATE_TEST_SUITE_P(Controller, SteuerungFor, ::testing::ValuesIn(kController),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tivora::test
