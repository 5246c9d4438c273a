// The shipped help pages: every example compiles through the whole road with
// the assembler, and many run in the simulator to the values their comments
// promise; the help index covers every keyword, type, operator and
// precompiler switch, names existing pages and is already in normal form;
// every page is reachable from the start page and links only to pages that
// exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "compiler/frontend/compiler_deklarationen.h"
#include "ide/kern/hilfe.h"
#include "platform/textdatei.h"
#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

// Help pages are read from the source tree named by TV_QUELLORDNER, not from an installed copy.
fs::path Hilfeordner() { return fs::path(TV_QUELLORDNER) / "data" / "tv_html"; }

// Pages that explain words without a use of their own and show no program.
const std::set<std::string> kSeitenOhneBeispiel = {"reserviert.htm"};

// Only ".htm" files directly in the folder are taken. Sorting fixes the order, which
// directory_iterator leaves unspecified, so test runs and traces are repeatable.
std::vector<std::string> Seiten() {
  std::vector<std::string> seiten;
  for (const auto& e : fs::directory_iterator(Hilfeordner()))
    if (e.path().extension() == ".htm") seiten.push_back(e.path().filename().string());
  std::sort(seiten.begin(), seiten.end());
  return seiten;
}

// Decodes the five HTML entities the example blocks use.
std::string Html_Text(std::string s) {
  const std::pair<const char*, const char*> ersetzungen[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  // The entities are replaced in the listed order, with "&amp;" last, so "&amp;lt;" becomes "&lt;"
  // and not "<". Each search resumes one past the replaced spot, so "&amp;amp;" becomes "&amp;"
  // and is not decoded twice.
  for (const auto& [von, nach] : ersetzungen) {
    for (std::size_t p = s.find(von); p != std::string::npos; p = s.find(von, p + 1)) s.replace(p, std::string(von).size(), nach);
  }
  return s;
}

// The example program of a page and the include files shown beside it.
struct Beispiel {
  std::string programm;
  // Include file name to text, filled from the blocks that carry a data-datei attribute.
  std::map<std::string, std::string> dateien;
};

std::vector<Beispiel> Beispiele(const std::string& seite) {
  // Group 1 is the optional file name and group 2 the block body. "[\s\S]*?" spans newlines and
  // stops at the first "</pre>".
  static const std::regex kBlock(R"re(<pre class="beispiel"(?: data-datei="([^"]*)")?>([\s\S]*?)</pre>)re");
  const std::string text = Datei_lesen(Hilfeordner() / seite);
  std::vector<Beispiel> beispiele;
  for (std::sregex_iterator it(text.begin(), text.end(), kBlock), ende; it != ende; ++it) {
    // A trailing newline is appended so the last source line is terminated.
    const std::string code = Html_Text((*it)[2].str()) + "\n";
    // A named block is attached to the most recent program block. One that appears before any
    // program block is dropped.
    if ((*it)[1].matched) {
      if (!beispiele.empty()) beispiele.back().dateien[(*it)[1].str()] = code;
    } else {
      beispiele.push_back({code, {}});
    }
  }
  return beispiele;
}

// Returns the word after the first "DEVICE =" clause, or an empty string when there is none.
std::string Controller(const std::string& programm) {
  static const std::regex kDevice(R"(DEVICE\s*=\s*(\w+)\s*;)");
  std::smatch m;
  return std::regex_search(programm, m, kDevice) ? m[1].str() : "";
}

TEST(Hilfeseiten, EveryExampleCompilesAndAssembles) {
  std::size_t anzahl = 0;
  for (const std::string& seite : Seiten()) {
    SCOPED_TRACE(seite);
    const std::vector<Beispiel> beispiele = Beispiele(seite);
    // A page must have examples exactly when it is not listed in kSeitenOhneBeispiel.
    EXPECT_EQ(beispiele.empty(), kSeitenOhneBeispiel.count(seite) == 1);
    for (const Beispiel& b : beispiele) {
      auto u = Uebersetzen(b.programm, b.dateien);
      EXPECT_TRUE(u->ok()) << u->bericht() << b.programm;
      ++anzahl;
    }
  }
  // Guards against the block pattern silently matching nothing on every page.
  EXPECT_GT(anzahl, 60u);
}

// What the example of a page leaves behind when it has run to its end (or,
// with `zyklen`, after that many cycles): a variable by its label, the
// bytes from `versatz` on, little-endian; "io:" names an I/O register.
struct Erwartung {
  const char* seite;
  const char* name;
  // Byte offset inside the variable where the compared value starts, for example an array element.
  std::size_t versatz;
  // Number of bytes compared. At most 8 fit into the uint64_t result.
  std::size_t breite;
  uint64_t wert;
};

// A CURRENCY value as its signed count of ten-thousandths.
uint64_t Cur(double wert) { return static_cast<uint64_t>(std::llround(wert * 10000)); }

// Several rows may name the same page. They are grouped per page, and that page's first example is
// compiled and run once for all of them.
const Erwartung kErwartungen[] = {
    {"for.htm", "SUMME", 0, 2, 55},
    {"for.htm", "COUNTDOWN", 0, 1, 1},
    {"while.htm", "SCHRITTE", 0, 2, 9},
    {"do.htm", "SUMME", 0, 1, 45},
    {"case.htm", "BEWERTUNG", 0, 1, 80},
    {"case.htm", "NOTE", 0, 1, 1},
    {"else.htm", "STUFE", 0, 1, 2},
    {"if.htm", "HEIZUNG", 0, 1, 0xFF},
    {"if.htm", "ALARM", 0, 1, 0},
    {"array.htm", "WERTE", 0, 2, 0},
    {"array.htm", "WERTE", 10, 2, 25},
    {"array.htm", "TAFEL", 11, 1, 7},
    {"array.htm", "B", 0, 1, 7},
    {"of.htm", "FELD", 2, 1, 30},
    {"var.htm", "ZEIT", 0, 2, 150},
    {"var.htm", "MESSWERTE", 0, 2, 150},
    {"var.htm", "NAME", 0, 8, 0x676E757373654D07},  // length 7, "Messung"
    {"var.htm", "io:PORTB", 0, 1, 0x20},
    {"const.htm", "T", 0, 2, 60000},
    {"const.htm", "D", 0, 4, 103},
    {"const.htm", "P", 0, 8, Cur(1.99)},
    {"const.htm", "Z", 0, 1, '*'},
    {"procedure.htm", "SUMME", 0, 2, 605},
    {"function.htm", "M", 0, 1, 43},
    {"function.htm", "GERADE", 0, 1, 0},
    {"result.htm", "BETRAG", 0, 8, 0},
    {"asm.htm", "ZAEHLER", 0, 1, 42},
    {"inc.htm", "B", 0, 1, 0},
    {"inc.htm", "W", 0, 2, 1000},
    {"inc.htm", "Z", 0, 1, 'B'},
    {"dec.htm", "REST", 0, 1, 0},
    {"dec.htm", "LANG", 0, 4, 0xFFFFFFFF},
    {"shl.htm", "MASKE", 0, 1, 4},
    {"shl.htm", "W", 0, 2, 2},
    {"shr.htm", "WERT", 0, 2, 500},
    {"shr.htm", "B", 0, 1, 3},
    {"setbit.htm", "STATUS", 0, 1, 128},
    {"setbit.htm", "io:PORTB", 0, 1, 0x20},
    {"setbit.htm", "io:DDRB", 0, 1, 0x20},
    {"clearbit.htm", "MERKER", 0, 2, 0x7FFF},
    {"nop.htm", "I", 0, 1, 101},
    {"enableints.htm", "KOPIE", 0, 2, 0},
    {"disableints.htm", "STAND", 0, 4, 100000},
    {"disableints.htm", "ZAEHLER", 0, 4, 0},
    {"true_false.htm", "ANDERS", 0, 1, 0xFF},
    {"bit.htm", "ZUSTAND", 0, 1, 1},
    {"boolean.htm", "GROSS", 0, 1, 0xFF},
    {"boolean.htm", "GLEICH", 0, 1, 0},
    {"byte.htm", "B", 0, 1, 4},
    {"byte.htm", "C", 0, 1, 3},
    {"word.htm", "W", 0, 2, 60000},
    {"word.htm", "REST", 0, 2, 3},
    {"dword.htm", "SEKUNDEN", 0, 4, 3601},
    {"currency.htm", "STEUER", 0, 8, Cur(9.4981)},
    {"currency.htm", "BRUTTO", 0, 8, Cur(59.4881)},
    {"currency.htm", "ANTEIL", 0, 8, Cur(19.8293)},
    {"char.htm", "Z", 0, 1, 'B'},
    {"char.htm", "CODE", 0, 1, 66},
    {"string.htm", "GRUSS", 0, 7, 0x216F6C6C614806},  // length 6, "Hallo!"
    {"string.htm", "N", 0, 1, 6},
    {"string.htm", "Z", 0, 1, 'a'},
    {"string.htm", "KURZ", 0, 5, 0x6C6C614804},  // cut to its length 4: "Hall"
    {"byteconreg.htm", "io:DDRB", 0, 1, 0x0F},
    {"wordconreg.htm", "W", 0, 2, 1000},
    {"byteconvar.htm", "KOPIE", 0, 1, 1},
    {"wordconvar.htm", "io:UBRR0L", 0, 1, 103},
    {"device.htm", "io:PORTB", 0, 1, 0x20},
    {"begin.htm", "WERT", 0, 1, 42},
    {"ausdruck.htm", "X", 0, 1, 84},
    {"ausdruck.htm", "W", 0, 2, 1084},
    {"ausdruck.htm", "F", 0, 1, 0xFF},
    {"op_arithmetik.htm", "Q", 0, 1, 4},
    {"op_arithmetik.htm", "R", 0, 1, 7},
    {"op_arithmetik.htm", "D", 0, 1, 3},
    {"op_arithmetik.htm", "SUMME", 0, 8, Cur(1.875)},
    {"op_logik.htm", "UNTEN", 0, 1, 0x07},
    {"op_logik.htm", "OBEN", 0, 1, 0xAF},
    {"op_logik.htm", "io:TCCR0B", 0, 1, 0x03},
    {"op_vergleich.htm", "GROSS", 0, 1, 0xFF},
    {"op_vergleich.htm", "ANDERS", 0, 1, 0xFF},
    {"op_vergleich.htm", "NEGATIV", 0, 1, 0xFF},
    {"bytetoword.htm", "W", 0, 2, 300},
    {"bytetoword.htm", "FELD", 3, 1, 1},
    {"low.htm", "LO", 0, 1, 0xE8},
    {"low.htm", "K", 0, 1, 0x34},
    {"high.htm", "HI", 0, 1, 0x03},
    {"high.htm", "io:GPIOR0", 0, 1, 0x03},
    {"bytetochar.htm", "Z", 0, 1, '7'},
    {"bytetochar.htm", "TEXT", 0, 6, 0x37202E724E05},  // length 5, "Nr. 7"
    {"chartobyte.htm", "CODE", 0, 1, 113},
    {"chartobyte.htm", "KLEIN", 0, 1, 0xFF},
    {"length.htm", "N", 0, 1, 6},
    {"dwordtobyte.htm", "B0", 0, 1, 0x78},
    {"dwordtobyte.htm", "B3", 0, 1, 0x12},
    {"dwlow.htm", "W", 0, 2, 0x5678},
    {"dwhigh.htm", "W", 0, 2, 0x000F},
    {"wordtodword.htm", "D", 0, 4, 6000000},
    {"bytetodword.htm", "D", 0, 4, 250000},
    {"schalter_i.htm", "WERT", 0, 1, 10},
    {"schalter_ifdef.htm", "LED_MASKE", 0, 1, 0x20},
};

TEST(Hilfeseiten, ExamplesRunToTheValuesTheirCommentsPromise) {
  std::map<std::string, std::vector<const Erwartung*>> je_seite;
  // Pointers into the static table stay valid for the whole test.
  for (const Erwartung& e : kErwartungen) je_seite[e.seite].push_back(&e);
  for (const auto& [seite, erwartungen] : je_seite) {
    SCOPED_TRACE(seite);
    const std::vector<Beispiel> beispiele = Beispiele(seite);
    ASSERT_FALSE(beispiele.empty());
    auto u = Uebersetzen(beispiele[0].programm, beispiele[0].dateien);
    ASSERT_TRUE(u->ok()) << u->bericht();
    // The controller comes from the example's own DEVICE clause, so each page can target a
    // different chip.
    sim::Simulator s = Simulieren(*u, Controller(beispiele[0].programm));
    // The run must end in the program's halt loop within this bound. Any other ending fails with
    // the simulator's description.
    const sim::Laufergebnis lauf = s.bis_halt(20'000'000);
    ASSERT_EQ(lauf.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(lauf);
    for (const Erwartung* e : erwartungen) {
      const std::string name = e->name;
      uint64_t ist = 0;
      // A name starting with "io:" is read as an I/O register, with the prefix stripped.
      if (name.starts_with("io:")) {
        ist = s.io(name.substr(3));
      } else {
        // Reads enough bytes from the variable's start to cover the offset plus the width.
        const std::vector<uint8_t> b = s.bytes(name, e->versatz + e->breite);
        // Assembles the bytes little-endian, from the highest byte down. With an offset of 0 and a
        // width of 2, the bytes 0x34 and 0x12 give 0x1234.
        for (std::size_t i = e->breite; i-- > 0;) ist = (ist << 8) | b[e->versatz + i];
      }
      EXPECT_EQ(ist, e->wert) << name << " ab Byte " << e->versatz;
    }
  }
}

TEST(Hilfeseiten, InterruptExampleCountsTimerOverflows) {
  const std::vector<Beispiel> beispiele = Beispiele("isr.htm");
  ASSERT_EQ(beispiele.size(), 1u);
  // The interrupt page's example uses no include files.
  auto u = Uebersetzen(beispiele[0].programm);
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  // Allows about 100 overflows plus 1000 cycles of start-up. TICKS must land within 5 of 100 and
  // the run must not crash.
  const sim::Laufergebnis lauf = s.zyklen_laufen(256 * 100 + 1000);
  ASSERT_FALSE(lauf.abgestuerzt()) << sim::Beschreibung(lauf);
  // Timer 0 without prescaler overflows every 256 cycles.
  EXPECT_NEAR(static_cast<double>(s.wert("TICKS", 2)), 100.0, 5.0);
}

TEST(Hilfeindex, CoversTheLanguageNamesExistingPagesAndIsInNormalForm) {
  std::vector<std::string> zeilen;
  ASSERT_TRUE(plattform::Textdatei_lesen(Hilfeordner() / HILFE_INDEX, zeilen));
  // Normalising must leave the shipped lines unchanged.
  EXPECT_EQ(Hilfeindex_Normalform(zeilen), zeilen)
      << "the shipped index must already be in normal form, so the help never rewrites it";

  std::map<std::string, std::string> seite_zu;
  for (const std::string& zeile : zeilen) {
    const Hilfeindex_Zeile z = Hilfeindex_Zeile_lesen(zeile);
    ASSERT_FALSE(z.Seite.empty()) << zeile;
    // Every index line must name an existing, lower-case page file.
    EXPECT_TRUE(fs::is_regular_file(Hilfeordner() / z.Seite)) << zeile;
    EXPECT_FALSE(std::any_of(z.Seite.begin(), z.Seite.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        << "page names are lower case: " << zeile;
    // A repeated key keeps the page of its last line.
    seite_zu[z.Schluessel] = z.Seite;
  }

  std::vector<std::string> sprache;
  // The keyword table is read from index 1 up to, but not including, its length. The type name
  // table is read from 1 up to and including its length.
  for (int32_t i = 1; i < LEN_BEZEICHNER_TABELLE; ++i) sprache.emplace_back(Bezeichner_Tabelle[i].Text);
  for (int32_t i = 1; i <= LEN_TYPNAMEN_TABELLE; ++i) sprache.emplace_back(Typnamen_Tabelle[i].Name);
  // Precompiler switches are listed both with and without the opening brace. For $ELSE and $ENDIF,
  // the brace form includes the closing brace as well.
  for (const char* w : {"+", "-", "*", "/", "=", "<>", "<", ">", "<=", ">=", ":=", "$I", "{$I", "$DEFINE",
                        "{$DEFINE", "$IFDEF", "{$IFDEF", "$ELSE", "{$ELSE}", "$ENDIF", "{$ENDIF}"})
    sprache.emplace_back(w);
  // 62 keywords, 12 type names and 21 operators and switches. A change to either table shows up
  // here first.
  EXPECT_EQ(sprache.size(), 62u + 12u + 21u);
  // Each language word must be a key of the index.
  for (const std::string& wort : sprache) EXPECT_EQ(seite_zu.count(wort), 1u) << wort << " has no help page";
}

TEST(Hilfeseiten, AreUtf8PagesReachableFromTheStartPageWithWorkingLinks) {
  // The capture stops at '#' or a quote, and a quote must follow. So only links without a fragment
  // are matched and checked, and links like "seite.htm#teil" are not.
  static const std::regex kLink(R"re(href="([^"#]*)")re");
  const std::vector<std::string> seiten = Seiten();
  std::set<std::string> von_start;
  for (const std::string& seite : seiten) {
    SCOPED_TRACE(seite);
    const std::string text = Datei_lesen(Hilfeordner() / seite);
    EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(text.find("<title>"), std::string::npos);
    for (std::sregex_iterator it(text.begin(), text.end(), kLink), ende; it != ende; ++it) {
      const std::string ziel = (*it)[1].str();
      // A link target is resolved relative to the help folder.
      EXPECT_TRUE(fs::is_regular_file(Hilfeordner() / ziel)) << "link to " << ziel;
      // Only the start page's own links are collected, so reachability means one direct link.
      if (seite == HILFE_STARTSEITE) von_start.insert(ziel);
    }
  }
  for (const std::string& seite : seiten) {
    if (seite == HILFE_STARTSEITE) continue;
    // Every other page must be linked directly from the start page.
    EXPECT_EQ(von_start.count(seite), 1u) << seite << " is not linked from the start page";
  }
}

}  // namespace
}  // namespace tivora::test
