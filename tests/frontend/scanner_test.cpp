/*
 * Tests the scanner that turns prefixed source lines into numbered items in an SI_ARR_class. Each
 * input line starts with a seven-digit prefix, three digits of file and four of line, which Pre
 * builds. Lauf wires a test host and an error object into a Scanner_class, runs a scan into its
 * array and reads back the items from index 1 up to the scan counter, where an all-zero end item
 * must stand. Parameterized suites check kind, code, column and text of items from valid lines,
 * and the message and position for invalid ones. Further tests cover comments left open across
 * files, keyword codes, the array's capacity limit, a second scan on the same Lauf, a large input
 * and the .scn listing written next to the source.
 */
#include "compiler/frontend/scanner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/frontend/compiler_deklarationen.h"
#include "compiler/frontend/fehler.h"
#include "compiler/frontend/si_arr.h"
#include "tests/test_host.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;

// A precompiled line: 3-digit file, 4-digit line, text.
std::string Pre(int datei, int zeile, const std::string& text) {
  // Zero-padded to seven characters for the numbers these tests use: Pre(26, 9999, "#7") gives
  // "0269999#7" and Pre(1, 1, "c") gives "0010001c". The scanner reads file and line from this
  // prefix and counts columns from the character after it.
  char kopf[16];
  std::snprintf(kopf, sizeof kopf, "%03d%04d", datei, zeile);
  return kopf + text;
}

// One stored item, flattened from SI_REC plus its parameter text; the defaulted == lets EXPECT_EQ
// compare whole vectors of items.
struct Item {
  int32_t datei, zeile, spalte, typ, code;
  std::string param;
  bool operator==(const Item&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints each item's
// position, kind, code and text instead of raw bytes.
void PrintTo(const Item& i, std::ostream* os) {
  *os << "{" << i.datei << "," << i.zeile << "," << i.spalte << " typ " << i.typ << " code "
      << i.code << " \"" << i.param << "\"}";
}

// Owns everything one scan needs. scanner is declared last because it is built from references to
// fehler and host, which must already be constructed. One Lauf may scan more than once, as
// KeineResteFruehererLaeufe does.
struct Lauf {
  test::Test_Host host;
  Fehler_class fehler;
  SI_ARR_class arr;
  Scanner_class scanner{fehler, host};

  void Scannen(const std::vector<std::string>& zeilen) { scanner.Scanner(zeilen, arr); }

  // Items sit at indexes 1 up to SI_ARR_SCAN_zaehler - 1 and index 0 is not read. For L + "A:=B"
  // the three items land at 1, 2 and 3, and the counter is 4.
  std::vector<Item> Items() const {
    std::vector<Item> v;
    for (int32_t i = 1; i < scanner.SI_ARR_SCAN_zaehler; ++i) {
      const SI_REC& r = arr[i];
      v.push_back({r.DATEI, r.ZEILE, r.SPALTE, r.SI_Typ, r.SI_Unter_Typ, std::string(arr.PARAM(i))});
    }
    return v;
  }

  // The slot at the counter must be all zero with an empty parameter; this marks the end of the
  // items, also after an error has stopped the scan.
  void Ende_pruefen() const {
    const int32_t z = scanner.SI_ARR_SCAN_zaehler;
    const SI_REC& r = arr[z];
    EXPECT_EQ(Item({r.DATEI, r.ZEILE, r.SPALTE, r.SI_Typ, r.SI_Unter_Typ, std::string(arr.PARAM(z))}),
              Item({0, 0, 0, 0, 0, ""}));
  }
};

// Items of a line in file 1, line 0.
Item Z(int32_t spalte, int32_t code) { return {1, 0, spalte, SI_Zeichen, code, ""}; }
Item N(int32_t spalte, int32_t code, std::string t) { return {1, 0, spalte, SI_Zahl, code, t}; }
// Names get UT_Bezeichner_PAR unless a keyword code is passed. The text is written upper case
// because the scanner stores names that way ("a" becomes "A").
Item B(int32_t spalte, std::string t, int32_t code = UT_Bezeichner_PAR) {
  return {1, 0, spalte, SI_Bezeichner, code, t};
}
Item K(int32_t spalte, int32_t code, std::string t) {
  return {1, 0, spalte, SI_Zeichenkette, code, t};
}

// name doubles as the generated test name, zeilen holds prefixed lines, and erwartet lists every
// item in order.
struct Fall {
  const char* name;
  std::vector<std::string> zeilen;
  std::vector<Item> erwartet;
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class ScannerTokens : public ::testing::TestWithParam<Fall> {};

TEST_P(ScannerTokens, LiefertItems) {
  Lauf lauf;
  lauf.Scannen(GetParam().zeilen);
  // Fehlertext is streamed so that a failing case shows the scanner's message.
  EXPECT_FALSE(lauf.fehler.Fehler_vorhanden) << lauf.fehler.Fehlertext;
  EXPECT_EQ(lauf.Items(), GetParam().erwartet);
  lauf.Ende_pruefen();
  EXPECT_FALSE(lauf.scanner.Kommentar_offen) << "every comment here is closed";
}

// Columns count from 1 at the first character after these seven, so in L + "A:=B" the := stands at
// column 2 and B at column 4.
const std::string L = "0010000";  // file 1, line 0

// The lambda makes each case's name the test name, so names must stay unique and use only letters,
// digits and underscores. Among the cases: a second dot or a lower-case letter ends a number; a
// lone $, % or # still yields an item; '' is an empty UT_String while 'x''y' gives two UT_Char
// items; and lines with no text after the prefix, or shorter than it, yield nothing.
INSTANTIATE_TEST_SUITE_P(
    ScannerFaelle, ScannerTokens,
    ::testing::Values(
        Fall{"ZuweisungOhneBlanks", {L + "A:=B"}, {B(1, "A"), Z(2, UT_Zei_DZ_DG), B(4, "B")}},
        Fall{"UngleichZwischenNamen", {L + "a<>b"}, {B(1, "A"), Z(2, UT_Zei_DZ_UG), B(4, "B")}},
        Fall{"Doppelsymbole",
             {L + "<= >= := .. << >>"},
             {Z(1, UT_Zei_DZ_KG), Z(4, UT_Zei_DZ_GG), Z(7, UT_Zei_DZ_DG), Z(10, UT_Zei_PUNKT_PUNKT),
              Z(13, UT_Zei_KLEINER), Z(14, UT_Zei_KLEINER), Z(16, UT_Zei_GROESSER),
              Z(17, UT_Zei_GROESSER)}},
        Fall{"Einzelsymbole",
             {L + "( ) * + , - . / : ; < = > [ ] |"},
             {Z(1, UT_Zei_KA), Z(3, UT_Zei_KZ), Z(5, UT_Zei_MAL), Z(7, UT_Zei_PLUS),
              Z(9, UT_Zei_KOMMAR), Z(11, UT_Zei_MINUS), Z(13, UT_Zei_PUNKT), Z(15, UT_Zei_DURCH),
              Z(17, UT_Zei_DP), Z(19, UT_Zei_SEMI), Z(21, UT_Zei_KLEINER), Z(23, UT_Zei_GLEICH),
              Z(25, UT_Zei_GROESSER), Z(27, UT_Zei_EKA), Z(29, UT_Zei_EKZ), Z(31, UT_Zei_SS)}},
        // The two-dot item after a number carries the number's column.
        Fall{"BereichNachZahl",
             {L + "1..5"},
             {N(1, UT_Dezi_Zahl, "1"), Z(1, UT_Zei_PUNKT_PUNKT), N(4, UT_Dezi_Zahl, "5")}},
        Fall{"ZahlMitPunkt", {L + "12.50"}, {N(1, UT_Curr_Zahl, "12.50")}},
        Fall{"ZweiterPunktEndetZahl",
             {L + "1.5.2"},
             {N(1, UT_Curr_Zahl, "1.5"), Z(4, UT_Zei_PUNKT), N(5, UT_Dezi_Zahl, "2")}},
        Fall{"PunktAmZeilenende", {L + "7."}, {N(1, UT_Curr_Zahl, "7.")}},
        Fall{"PunktVorBuchstabe", {L + "1.x"}, {N(1, UT_Curr_Zahl, "1."), B(3, "X")}},
        Fall{"HexGross", {L + "$1F0A"}, {N(1, UT_Hex_Zahl, "$1F0A")}},
        Fall{"HexKleinBeginntBezeichner", {L + "$1fa"}, {N(1, UT_Hex_Zahl, "$1"), B(3, "FA")}},
        Fall{"Binaer", {L + "%1012"}, {N(1, UT_Bin_Zahl, "%101"), N(5, UT_Dezi_Zahl, "2")}},
        Fall{"PraefixAllein", {L + "$ %"}, {N(1, UT_Hex_Zahl, "$"), N(3, UT_Bin_Zahl, "%")}},
        Fall{"ZeichenCode",
             {L + "#65;#"},
             {{1, 0, 1, SI_Zeichen, UT_Char_Zahl, "#65"}, Z(4, UT_Zei_SEMI),
              {1, 0, 5, SI_Zeichen, UT_Char_Zahl, "#"}}},
        Fall{"Zeichenketten",
             {L + "'a' '' 'ab' 'x y{z}' 'x''y'"},
             {K(1, UT_Char, "a"), K(5, UT_String, ""), K(8, UT_String, "ab"),
              K(13, UT_String, "x y{z}"), K(22, UT_Char, "x"), K(25, UT_Char, "y")}},
        Fall{"ZeichenketteDirektNachName", {L + "a'b'"}, {B(1, "A"), K(2, UT_Char, "b")}},
        Fall{"BezeichnerGrossGeschrieben",
             {L + "foo_1 _x Ab9"},
             {B(1, "FOO_1"), B(7, "_X"), B(10, "AB9")}},
        Fall{"KlammerKommentar", {L + "a{x y}b"}, {B(1, "A"), B(7, "B")}},
        Fall{"ZeilenKommentar", {L + "a//b", Pre(1, 1, "c")}, {B(1, "A"), {1, 1, 1, 3, 31, "C"}}},
        Fall{"EinzelnerSchraegstrich", {L + "a/b"}, {B(1, "A"), Z(2, UT_Zei_DURCH), B(3, "B")}},
        Fall{"KommentarUeberZeilenUndDateien",
             {L + "a { x", Pre(1, 1, "y := 1"), Pre(2, 0, "z } b"), Pre(2, 1, "c")},
             {B(1, "A"), {2, 0, 5, 3, 31, "B"}, {2, 1, 1, 3, 31, "C"}}},
        Fall{"AbgeschalteteZeile", {Pre(1, 4, "// x := 1;"), Pre(1, 5, "y")}, {{1, 5, 1, 3, 31, "Y"}}},
        Fall{"LeereUndKurzeZeilen", {"0010000", "", "00", "0010003   "}, {}},
        Fall{"KurzeZeileNachLanger",
             {L + "x abcdefghij", Pre(1, 1, ";")},
             {B(1, "X"), B(3, "ABCDEFGHIJ"), {1, 1, 1, SI_Zeichen, UT_Zei_SEMI, ""}}},
        Fall{"Tabulator", {L + "a\tb"}, {B(1, "A"), B(3, "B")}},
        Fall{"DateiUndZeileAusPraefix", {"0269999x"}, {{26, 9999, 1, 3, 31, "X"}}},
        Fall{"UngueltigesPraefixGiltAlsNull", {"0x10012Q"}, {{0, 12, 1, 3, 31, "Q"}}},
        Fall{"AssemblerText",
             {L + "ldi r16, $FF"},
             {B(1, "LDI"), B(5, "R16"), Z(8, UT_Zei_KOMMAR), N(10, UT_Hex_Zahl, "$FF")}}),
    [](const auto& info) { return std::string(info.param.name); });

// A "{" comment still open at the end is remembered where it opens (a "{"
// inside it opens nothing), across files; a later scan forgets it.
TEST(ScannerKommentar, OffenerKommentarMitSeinemOrt) {
  Lauf lauf;
  lauf.Scannen({L + "a", Pre(1, 1, "b { x {y"), Pre(2, 0, "z { w")});
  EXPECT_FALSE(lauf.fehler.Fehler_vorhanden);
  EXPECT_EQ(lauf.Items(), (std::vector<Item>{B(1, "A"), {1, 1, 1, 3, 31, "B"}}));
  ASSERT_TRUE(lauf.scanner.Kommentar_offen);
  const Offener_Kommentar& k = *lauf.scanner.Kommentar_offen;
  EXPECT_EQ(std::tie(k.DATEI, k.ZEILE, k.SPALTE, k.Text), std::make_tuple(1, 1, 3, std::string("{ x {y")));
  EXPECT_EQ(Offener_Kommentar_Text(k), "Der Kommentar <{ x {y> ist nicht mit } abgeschlossen");
  // A second scan on the same Lauf, whose comment closes on its next line, must clear the record
  // left by the first scan.
  lauf.Scannen({L + "a { x", Pre(1, 1, "} b")});
  EXPECT_FALSE(lauf.scanner.Kommentar_offen);
}

// Every keyword written in lower case gets the code a linear search of the
// keyword table finds (last equal entry wins); other names get 31.
TEST(ScannerSchluesselwoerter, CodeWieLineareSuche) {
  // Starts with names that only resemble keywords, with a letter added, dropped or trailing, which
  // must get the plain name code.
  std::vector<std::string> namen = {"x", "begin_", "endx", "programm", "isr_list"};
  // The table is indexed from 1 to LEN_BEZEICHNER_TABELLE. Empty texts are skipped because an
  // empty line yields no item and would shift items against namen.
  for (int32_t i = 1; i <= LEN_BEZEICHNER_TABELLE; ++i) {
    std::string t(Bezeichner_Tabelle[i].Text);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!t.empty()) namen.push_back(t);
  }
  std::vector<std::string> zeilen;
  // Every name goes on its own line, so items[k] belongs to namen[k].
  for (const auto& n : namen) zeilen.push_back(L + n);
  Lauf lauf;
  lauf.Scannen(zeilen);
  const auto items = lauf.Items();
  // Checked first so that items[k] below stays in range.
  ASSERT_EQ(items.size(), namen.size());
  for (std::size_t k = 0; k < namen.size(); ++k) {
    std::string gross = namen[k];
    for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int32_t erwartet = UT_Bezeichner_PAR;
    // There is no break: when a text appears twice in the table, the later entry's code is the one
    // expected.
    for (int32_t i = 1; i <= LEN_BEZEICHNER_TABELLE; ++i)
      if (Bezeichner_Tabelle[i].Text == gross) erwartet = Bezeichner_Tabelle[i].Code;
    EXPECT_EQ(items[k].param, gross);
    EXPECT_EQ(items[k].code, erwartet) << namen[k];
  }
}

TEST(ScannerSchluesselwoerter, BekannteCodes) {
  Lauf lauf;
  // Keywords must match in any mix of cases. DUMMY is expected with the plain name code, like any
  // non-keyword.
  lauf.Scannen({L + "program Begin tRuE isr_liste EnableInts sHl Dummy"});
  const std::vector<Item> erwartet = {
      B(1, "PROGRAM", UT_Bez_PROGRAM), B(9, "BEGIN", UT_Bez_BEGIN), B(15, "TRUE", UT_Bez_TRUE),
      B(20, "ISR_LISTE", UT_Bez_ISR_LISTE), B(30, "ENABLEINTS", UT_Bez_ENABLEINTS),
      B(41, "SHL", UT_Bez_SHL), B(45, "DUMMY")};
  EXPECT_EQ(lauf.Items(), erwartet);
}

// Expected message, its file, line and column, and the items stored before the scan stopped.
struct Fehlerfall {
  const char* name;
  std::vector<std::string> zeilen;
  std::string text;
  int32_t datei, zeile, spalte;
  std::vector<Item> erwartet;  // items stored before the scan stopped
};

void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

class ScannerFehler : public ::testing::TestWithParam<Fehlerfall> {};

TEST_P(ScannerFehler, MeldetPosition) {
  const Fehlerfall& f = GetParam();
  Lauf lauf;
  lauf.Scannen(f.zeilen);
  // ASSERT ends the case when no error is reported, since the position checks would then mean
  // nothing.
  ASSERT_TRUE(lauf.fehler.Fehler_vorhanden);
  EXPECT_EQ(lauf.fehler.Modul, "Compiler/Scanner");
  EXPECT_EQ(lauf.fehler.Fehlertext, f.text);
  EXPECT_EQ(lauf.fehler.Datei_Index, f.datei);
  EXPECT_EQ(lauf.fehler.Zeile, f.zeile);
  EXPECT_EQ(lauf.fehler.Spalte, f.spalte);
  EXPECT_EQ(lauf.Items(), f.erwartet);
  // Even after an error, the slot at the counter must hold the zero end item.
  lauf.Ende_pruefen();
}

const std::string kUnbekannt = "Ausdruck konnte nicht ausgewertet werden";
const std::string kOffen = "Zeichenkette nicht abgeschlossen";

INSTANTIATE_TEST_SUITE_P(
    ScannerFaelle, ScannerFehler,
    ::testing::Values(
        // The rest of the line and later lines are skipped; the keyword
        // codes are still assigned to the items stored so far.
        Fehlerfall{"UnbekanntesZeichen",
                   {L + "begin ? b", Pre(1, 1, "c")},
                   kUnbekannt, 1, 0, 7,
                   {B(1, "BEGIN", UT_Bez_BEGIN)}},
        Fehlerfall{"ZeichenDirektNachName", {L + "ab!"}, kUnbekannt, 1, 0, 3, {B(1, "AB")}},
        Fehlerfall{"SchliessendeKlammer", {Pre(3, 17, "x }")}, kUnbekannt, 3, 17, 3,
                   {{3, 17, 1, 3, 31, "X"}}},
        Fehlerfall{"Umlaut", {L + "'\xE4' \xE4"}, kUnbekannt, 1, 0, 5, {K(1, UT_Char, "\xE4")}},
        Fehlerfall{"FehlerInSpaeterenZeile",
                   {L + "a", Pre(2, 41, "b\"c"), Pre(2, 42, "d")},
                   kUnbekannt, 2, 41, 2,
                   {B(1, "A"), {2, 41, 1, 3, 31, "B"}}},
        // Strings end with their line; the error stands at the last column.
        Fehlerfall{"ZeichenketteOffen",
                   {L + "x := 'abc", Pre(1, 1, "y")},
                   kOffen, 1, 0, 9,
                   {B(1, "X"), Z(3, UT_Zei_DZ_DG), K(6, UT_String, "abc")}},
        Fehlerfall{"DoppelterSchraegstrichInZeichenkette",
                   {L + "'a//b';"},
                   kOffen, 1, 0, 7,
                   {K(1, UT_String, "a")}},
        Fehlerfall{"KlammerInZeichenketteKeinKommentar",
                   {L + "'a{b", Pre(1, 1, "}'")},
                   kOffen, 1, 0, 4,
                   {K(1, UT_String, "a{b")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Compared whole with the message the array reports when it is full.
const std::string kVoll =
    "Die maximale Laenge (2000000) fuer das SSI_ARR wurde erreicht "
    "(aendern unter CompilerDeklarationen -> Konstante LEN_SI_ARR)";

// Lines of 1000 ";" each; `rest` more ";" on a last line.
std::vector<std::string> Semikolon_Zeilen(int anzahl, int rest) {
  // Each ; is one item and line i carries line number i, so the column of a ; equals its count
  // within that line.
  std::vector<std::string> z;
  for (int i = 0; i < anzahl; ++i) z.push_back(Pre(1, i, std::string(1000, ';')));
  if (rest > 0) z.push_back(Pre(1, anzahl, std::string(static_cast<std::size_t>(rest), ';')));
  return z;
}

TEST(ScannerKapazitaet, Item1999998MeldetFehler) {
  Lauf lauf;
  lauf.Scannen(Semikolon_Zeilen(2000, 0));
  ASSERT_TRUE(lauf.fehler.Fehler_vorhanden);
  EXPECT_EQ(lauf.fehler.Modul, "Compiler/Scanner/SI_REC_abspeichern");
  EXPECT_EQ(lauf.fehler.Fehlertext, kVoll);
  EXPECT_EQ(lauf.fehler.Datei_Index, 1);
  EXPECT_EQ(lauf.fehler.Zeile, 1999);
  EXPECT_EQ(lauf.fehler.Spalte, 998);
  EXPECT_EQ(lauf.scanner.SI_ARR_SCAN_zaehler, 1999998);
  const SI_REC& letztes = lauf.arr[1999997];
  EXPECT_EQ(letztes.ZEILE, 1999);
  EXPECT_EQ(letztes.SPALTE, 997);
  EXPECT_EQ(letztes.SI_Unter_Typ, UT_Zei_SEMI);
  lauf.Ende_pruefen();
}

// 1999 full lines plus 997 give exactly 1,999,997 items, the most that fit without an error. The
// counter ends at 1,999,998, as in the failing case.
TEST(ScannerKapazitaet, Item1999997OhneFehler) {
  Lauf lauf;
  lauf.Scannen(Semikolon_Zeilen(1999, 997));
  EXPECT_FALSE(lauf.fehler.Fehler_vorhanden) << lauf.fehler.Fehlertext;
  EXPECT_EQ(lauf.scanner.SI_ARR_SCAN_zaehler, 1999998);
  EXPECT_EQ(lauf.arr[1999997].SPALTE, 997);
  lauf.Ende_pruefen();
}

// A second, shorter scan: nothing of the first scan is read after the end item.
TEST(ScannerEndItem, KeineResteFruehererLaeufe) {
  // The first scan stores five items at 1 to 5 with its end item at 6. The second stores X at 1
  // with its end item at 2. Slot 3, which held C from the first scan, must read as zero too.
  Lauf lauf;
  lauf.Scannen({L + "a b c d e"});
  lauf.Scannen({L + "x"});
  EXPECT_EQ(lauf.Items(), std::vector<Item>{B(1, "X")});
  lauf.Ende_pruefen();
  EXPECT_EQ(lauf.arr[3].SI_Unter_Typ, 0);
  EXPECT_EQ(lauf.arr.PARAM(3), "");
}

// 20,000 ordinary lines, every item in place. How fast this runs is
// measured by the compile benchmark (bench/compile).
TEST(ScannerLeistung, ZwanzigtausendZeilen) {
  // The { } comment adds no items, so every line gives eleven: IF, the name, >=, $1F, THEN,
  // ZAEHLER, :=, ZAEHLER, +, 1 and ;. Line numbers wrap at 10000 because the prefix holds four
  // digits for the line.
  std::vector<std::string> zeilen;
  for (int i = 0; i < 20000; ++i)
    zeilen.push_back(Pre(1, i % 10000, "IF wert_" + std::to_string(i) +
                                           " >= $1F THEN zaehler := zaehler + 1; { Kommentar }"));
  Lauf lauf;
  lauf.Scannen(zeilen);
  EXPECT_FALSE(lauf.fehler.Fehler_vorhanden);
  // 20000 lines of 11 items fill indexes 1 to 220000, so the counter must be 220001.
  ASSERT_EQ(lauf.scanner.SI_ARR_SCAN_zaehler, 20000 * 11 + 1);
  // The last line's items: IF wert_19999 >= $1F THEN zaehler := zaehler + 1 ;
  const int32_t letzte = 19999 * 11;
  // The items of line i start at i * 11 + 1. The last line's IF is therefore at 219990 and its ;
  // at 220000, with line number 19999 % 10000 = 9999.
  EXPECT_EQ(lauf.arr[letzte + 1].SI_Unter_Typ, UT_Bez_IF);
  EXPECT_EQ(lauf.arr.PARAM(letzte + 2), "WERT_19999");
  EXPECT_EQ(lauf.arr[letzte + 3].SI_Unter_Typ, UT_Zei_DZ_GG);
  EXPECT_EQ(lauf.arr[letzte + 4].SI_Unter_Typ, UT_Hex_Zahl);
  EXPECT_EQ(lauf.arr[letzte + 11].SI_Unter_Typ, UT_Zei_SEMI);
  EXPECT_EQ(lauf.arr[letzte + 11].ZEILE, 9999);
  lauf.Ende_pruefen();
}

class ScannerListing : public ::testing::Test {
 protected:
  // Each test gets its own folder named after the test. It is emptied first, so a listing left by
  // an earlier run cannot satisfy the checks. source_path and source_name put the listing at
  // <folder>/prog.scn.
  void SetUp() override {
    ordner_ = fs::temp_directory_path() /
              ("tv_scanner_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    lauf_.host.einstellungen.source_path = ordner_;
    lauf_.host.einstellungen.source_name = "prog";
  }
  void TearDown() override { fs::remove_all(ordner_); }

  // Reads the listing line by line without line ends; a missing file yields an empty vector.
  std::vector<std::string> Lesen(const fs::path& p) {
    std::vector<std::string> z;
    std::ifstream in(p);
    for (std::string s; std::getline(in, s);) z.push_back(s);
    return z;
  }

  fs::path ordner_;
  Lauf lauf_;
};

TEST_F(ScannerListing, DateiMitJedemItem) {
  lauf_.host.einstellungen.LOG_Dateien_erzeugen = true;
  // Two lines, one with a long position: the position part is padded, and DATEI:26 ZEILE:9999
  // outgrows the padding and pushes the rest of its line to the right.
  lauf_.Scannen({L + "a := $1F; 'x' true", Pre(26, 9999, "#7")});
  const std::vector<std::string> erwartet = {
      "DATEI:1 ZEILE:0 SPALTE:1  <SI_Bezeichner>   <UT_Bezeichner_PAR>  PARAM:<A>",
      "DATEI:1 ZEILE:0 SPALTE:3  <SI_Zeichen>      <UT_Zei_DZ_DG>       PARAM:<>",
      "DATEI:1 ZEILE:0 SPALTE:6  <SI_Zahl>         <UT_Hex_Zahl>        PARAM:<$1F>",
      "DATEI:1 ZEILE:0 SPALTE:9  <SI_Zeichen>      <UT_Zei_SEMI>        PARAM:<>",
      "DATEI:1 ZEILE:0 SPALTE:11 <SI_Zeichenkette> <UT_Char>            PARAM:<x>",
      "DATEI:1 ZEILE:0 SPALTE:15 <SI_Bezeichner>   *** Fehler (UT) ***  PARAM:<TRUE>",
      "DATEI:26 ZEILE:9999 SPALTE:1 <SI_Zeichen>      <UT_Char_Zahl>       PARAM:<#7>",
  };
  EXPECT_EQ(Lesen(ordner_ / "prog.scn"), erwartet);
  // SCN_Zeile must give item i the same text as line i - 1 of the file.
  for (int32_t i = 1; i <= 7; ++i)
    EXPECT_EQ(SCN_Zeile(lauf_.arr, i), erwartet[static_cast<std::size_t>(i - 1)]);
}

// A stale listing is written first; a scan without LOG_Dateien_erzeugen set must remove it.
TEST_F(ScannerListing, OhneLogWirdDateiGeloescht) {
  std::ofstream(ordner_ / "prog.scn") << "alt\n";
  lauf_.Scannen({L + "a"});
  EXPECT_FALSE(fs::exists(ordner_ / "prog.scn"));
}

TEST_F(ScannerListing, NachFehlerNurGespeicherteItems) {
  lauf_.host.einstellungen.LOG_Dateien_erzeugen = true;
  lauf_.Scannen({L + "a ?", Pre(1, 1, "b")});
  EXPECT_TRUE(lauf_.fehler.Fehler_vorhanden);
  EXPECT_EQ(Lesen(ordner_ / "prog.scn"),
            std::vector<std::string>{
                "DATEI:1 ZEILE:0 SPALTE:1  <SI_Bezeichner>   <UT_Bezeichner_PAR>  PARAM:<A>"});
}

}  // namespace
}  // namespace tivora
