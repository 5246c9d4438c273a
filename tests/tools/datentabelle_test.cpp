/*
 * Tests the table-line reader. Zeile_zerlegen splits a line into one of the keys in kSchluessel, a
 * has-value flag and the raw value. Ja_Nein_lesen, Buchstaben_Code and Ganzzahl_lesen then
 * interpret that value. Each table-driven test runs its cases under SCOPED_TRACE, so a failure
 * names the input line. The cases expect a key to be the first three characters matched exactly
 * and case-sensitively. The fourth character is skipped whatever it is, and the value is
 * everything from the fifth character on, neither trimmed nor unquoted.
 */
#include "tools/datentabelle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tivora {
namespace {

// "ENDE" still parses as END, because the cases expect only the first three characters to be
// compared against these keys.
constexpr std::string_view kSchluessel[] = {"BEZ", "SPH", "JMP", "ILA", "END"};

// When schluessel is nullopt, Zeile_zerlegen must return no value, and hat_wert and wert are then
// not checked.
struct Zerlegungsfall {
  std::string zeile;
  std::optional<std::string> schluessel;  // nullopt: no key line
  bool hat_wert;
  std::string wert;
};

// Example: "BEZ  ATmega8" yields " ATmega8", because only position 3 is dropped. "BEZ " has four
// characters, so nothing is left for a value.
const Zerlegungsfall kZerlegungen[] = {
    {"BEZ ATmega8", "BEZ", true, "ATmega8"},
    {"BEZ=ATmega8", "BEZ", true, "ATmega8"},
    {"BEZ:ATmega8", "BEZ", true, "ATmega8"},
    {"BEZ\tATmega8", "BEZ", true, "ATmega8"},
    {"BEZXATmega8", "BEZ", true, "ATmega8"},          // fourth character not examined
    {"BEZ  ATmega8", "BEZ", true, " ATmega8"},         // second blank belongs to the value
    {"BEZ \"ATmega8\"  ", "BEZ", true, "\"ATmega8\"  "},  // not trimmed, not unquoted
    {"BEZ", "BEZ", false, ""},
    {"BEZ ", "BEZ", false, ""},                        // four characters: no value
    {"BEZ x", "BEZ", true, "x"},
    {"END", "END", false, ""},
    {"ENDE", "END", false, ""},
    {"bez ATmega8", std::nullopt, false, ""},          // lower-case letters are no key
    {"Bez ATmega8", std::nullopt, false, ""},
    {" BEZ ATmega8", std::nullopt, false, ""},
    {"BE", std::nullopt, false, ""},
    {"", std::nullopt, false, ""},
    {"PAS ATMEGA8", std::nullopt, false, ""},          // not a key of this table
    {"; BEZ Kommentar", std::nullopt, false, ""},
};

TEST(Datentabelle, ZeileZerlegen) {
  for (const Zerlegungsfall& f : kZerlegungen) {
    SCOPED_TRACE(f.zeile);
    const auto z = Zeile_zerlegen(f.zeile, kSchluessel);
    // ASSERT_EQ returns from the whole test on the first mismatch, so the dereferences below are
    // only reached when both sides agree on having a key.
    ASSERT_EQ(z.has_value(), f.schluessel.has_value());
    if (!z) continue;
    EXPECT_EQ(z->Schluessel, *f.schluessel);
    EXPECT_EQ(z->hat_Wert, f.hat_wert);
    EXPECT_EQ(z->Wert, f.wert);
  }
}

// The cases expect yes only for an upper-case J or T at the start of the value. So "SPH=Ja" is
// yes, while "SPH  J" is no, because its value begins with a blank. A missing value is no.
TEST(Datentabelle, JaNeinLesen) {
  const std::pair<std::string, bool> faelle[] = {
      {"SPH J", true},  {"SPH T", true},  {"SPH=Ja", true}, {"SPH Nein", false},
      {"SPH N", false}, {"SPH F", false}, {"SPH j", false}, {"SPH t", false},
      {"SPH 1", false}, {"SPH", false},   {"SPH ", false},  {"SPH  J", false},
  };
  for (const auto& [zeile, ja] : faelle) {
    SCOPED_TRACE(zeile);
    const auto z = Zeile_zerlegen(zeile, kSchluessel);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(Ja_Nein_lesen(*z), ja);
  }
}

// The value's first character is looked up in codes, case-sensitively. "JMP=Weit" gives 2 from
// 'W'. An unknown letter, a leading blank or a missing value gives 0.
TEST(Datentabelle, BuchstabenCode) {
  constexpr Buchstabe_Wert codes[] = {{'R', 1}, {'W', 2}};
  const std::pair<std::string, int32_t> faelle[] = {
      {"JMP W", 2}, {"JMP R", 1}, {"JMP=Weit", 2}, {"JMP w", 0}, {"JMP r", 0},
      {"JMP X", 0}, {"JMP  W", 0}, {"JMP", 0},     {"JMP ", 0},
  };
  for (const auto& [zeile, wert] : faelle) {
    SCOPED_TRACE(zeile);
    const auto z = Zeile_zerlegen(zeile, kSchluessel);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(Buchstaben_Code(*z, codes), wert);
  }
}

// The cases expect an optional sign, decimal digits and surrounding whitespace, with anything
// outside int32_t rejected. For example, 2147483648 is one past the maximum, and the minimum is
// written as -2147483647 - 1 because 2147483648 alone does not fit int.
TEST(Datentabelle, GanzzahlUmwandeln) {
  const std::pair<std::string, std::optional<int32_t>> faelle[] = {
      {"26", 26},
      {"0", 0},
      {"-5", -5},
      {"+7", 7},
      {" 12", 12},
      {"12 \t", 12},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"0x1A", std::nullopt},
      {"= 26", std::nullopt},
      {"2.5", std::nullopt},
  };
  for (const auto& [text, wert] : faelle) {
    // The quotes make empty and blank inputs visible in the trace.
    SCOPED_TRACE("\"" + text + "\"");
    EXPECT_EQ(Ganzzahl_umwandeln(text), wert);
  }
}

// Ganzzahl_lesen returns the parsed value. On failure it returns 0 and appends one message naming
// the file, the given line number, the key and the raw value. The good line must add no message.
TEST(Datentabelle, GanzzahlLesenMeldetFehlerMitDateiUndZeile) {
  std::vector<std::string> meldungen;
  const auto gut = Zeile_zerlegen("ILA 57", kSchluessel);
  ASSERT_TRUE(gut.has_value());
  EXPECT_EQ(Ganzzahl_lesen(*gut, "/x/tabelle.txt", 3, meldungen), 57);
  EXPECT_TRUE(meldungen.empty());

  const auto schlecht = Zeile_zerlegen("ILA=zwanzig", kSchluessel);
  ASSERT_TRUE(schlecht.has_value());
  EXPECT_EQ(Ganzzahl_lesen(*schlecht, "/x/tabelle.txt", 12, meldungen), 0);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0],
            "*** Fehler: Datei </x/tabelle.txt> Zeile 12: der Wert von ILA (zwanzig) ist keine "
            "ganze Zahl, es wird 0 verwendet");
}

// Digits and the underscore pass through unchanged, and only lower-case letters are raised.
TEST(Datentabelle, Grossbuchstaben) {
  EXPECT_EQ(Grossbuchstaben("atMega328p_1"), "ATMEGA328P_1");
  EXPECT_EQ(Grossbuchstaben("\xE4\xF6"), "\xE4\xF6");  // only ASCII letters change
}

}  // namespace
}  // namespace tivora
