// Keyword help: index lines against the page handed to the opener, the
// normal form of the index, its atomic rewrite once per run, and the two
// message boxes for a missing page and a failed open.

#include "ide/kern/hilfe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ide/kern/einstellungen.h"
#include "tests/kompilieren.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;
using test::Datei_lesen;
using test::Temp_Ordner;

// Records every file and URL it is handed and answers with erfolg. Setting erfolg to false stages
// a desktop that fails to open the page.
struct Test_Oeffner : Hilfe_Oeffner {
  bool erfolg = true;
  std::vector<fs::path> dateien;
  std::vector<std::string> urls;
  bool Seite_oeffnen(const fs::path& datei, const std::string& url) override {
    dateien.push_back(datei);
    urls.push_back(url);
    return erfolg;
  }
};

// Collects message-box texts instead of showing them, so the tests can compare them.
struct Test_Meldungsfenster : Hilfe_Meldungsfenster {
  std::vector<std::string> texte;
  void Meldung_zeigen(const std::string& text) override { texte.push_back(text); }
};

// A program folder with a help folder of the given files.
struct Hilfe_Umgebung {
  // Hilfe is declared last because it is built from references to the four members above. Members
  // are built in declaration order, so moving it up would bind it to members not yet built.
  Temp_Ordner ordner;
  Einstellungen einstellungen;
  Meldungsliste meldungen;
  Test_Oeffner oeffner;
  Test_Meldungsfenster fenster;
  Hilfe hilfe{einstellungen, meldungen, oeffner, fenster};

  // Help pages live in "tv_html" under the program folder. That folder is set here, before any
  // request.
  Hilfe_Umgebung() { einstellungen.Programmverzeichnis = ordner.pfad(); }
  fs::path Seite(const std::string& name) const { return ordner.pfad() / "tv_html" / name; }
  // The default content is a minimal page, since the pages only need to exist.
  void Datei(const std::string& name, const std::string& inhalt = "<html></html>\n") const {
    ordner.schreiben("tv_html/" + name, inhalt);
  }
  void Index(const std::string& inhalt) const { Datei("help_index.txt", inhalt); }
  std::string Index_Text() const { return Datei_lesen(Seite("help_index.txt")); }
};

// Pads or cuts the keyword to 21 characters, so the page always starts in column 22. For example,
// "BEGIN" gets 16 blanks, then "begin.htm".
std::string Zeile(const std::string& schluessel, const std::string& seite) {
  std::string z = schluessel;
  z.resize(21, ' ');
  return z + seite + "\n";
}

TEST(Hilfe, IndexLinesAgainstThePageHandedToTheOpener) {
  struct Fall {
    const char* name;
    std::string index;
    std::vector<std::string> seiten;  // page files present besides index.htm
    std::string markiert;
    std::optional<std::string> geoeffnet;  // page file expected; nullopt: "nicht gefunden"
  };
  // Each case gives an index text, the page files present, the selected word and the page expected
  // at the opener. Together they show that: keywords match in any case; the page column is matched
  // to the file present whatever its case; a line too short for column 22 names no page; an empty
  // or unknown word opens index.htm; a page outside the help folder is refused.
  const Fall faelle[] = {
      {"keyword in lower case, page found by its own name", Zeile("begin", "begin.htm"), {"begin.htm"},
       "Begin", "begin.htm"},
      {"page column in other case than the file", Zeile("WHILE", "While.HTM"), {"while.htm"}, "while",
       "while.htm"},
      {"two lines for one keyword: the one sorting later wins",
       Zeile("for", "for_b.htm") + Zeile("FOR", "FOR_A.htm"), {"for_a.htm", "for_b.htm"}, "for",
       "for_b.htm"},
      {"a short line names no page", "LOOP loop.htm\n", {"loop.htm"}, "LOOP", "index.htm"},
      {"a word without entry opens the start page", Zeile("BEGIN", "begin.htm"), {"begin.htm"},
       "nirgends", "index.htm"},
      {"no selection opens the start page", Zeile("BEGIN", "begin.htm"), {"begin.htm"}, "",
       "index.htm"},
      {"windows line ends and blanks around the page", "  case               case.htm  \r\n",
       {"case.htm"}, "CASE", "case.htm"},
      {"a page in a sub-folder, written with a backslash", Zeile("ASM", "teil\\Asm.htm"),
       {"teil/asm.htm"}, "asm", "teil/asm.htm"},
      {"an entry naming a missing page", Zeile("NOP", "nop.htm"), {}, "nop", std::nullopt},
      {"a page name is taken inside the help folder", Zeile("END", "/etc/hostname"), {}, "end",
       std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A fresh environment per case, so each index is read from scratch by a new Hilfe.
    Hilfe_Umgebung u;
    u.Index(f.index);
    u.Datei("index.htm");
    for (const std::string& s : f.seiten) u.Datei(s);
    u.hilfe.Keyword_Hilfe(f.markiert);
    if (f.geoeffnet) {
      ASSERT_EQ(u.oeffner.urls.size(), 1u);
      EXPECT_EQ(u.oeffner.urls[0], "file://" + u.Seite(*f.geoeffnet).generic_string());
      EXPECT_EQ(u.oeffner.dateien[0], u.Seite(*f.geoeffnet));
      EXPECT_TRUE(u.fenster.texte.empty());
    } else {
      EXPECT_TRUE(u.oeffner.urls.empty());
      // A missing page gives only the "not found" box; the opener is never called.
      EXPECT_EQ(u.fenster.texte, std::vector<std::string>{"Hilfeseite konnte nicht gefunden werden!"});
    }
  }
}

TEST(Hilfe, MessagesOfTheFirstAndASecondRequest) {
  Hilfe_Umgebung u;
  u.Index(Zeile("BEGIN", "begin.htm"));
  u.Datei("begin.htm");
  u.Datei("index.htm");
  // The index database is read lazily, only on the first keyword request.
  EXPECT_FALSE(u.hilfe.Hilfe_Datenbank_eingelesen());
  u.hilfe.Keyword_Hilfe("begin");
  EXPECT_TRUE(u.hilfe.Hilfe_Datenbank_eingelesen());
  u.hilfe.Keyword_Hilfe("");
  // Only the first request logs the reading and the search. The second request has an empty
  // selection, so it searches nothing and only starts the browser.
  const std::vector<std::string> erwartet = {
      "... Hilfe_Datenbank wird eingelesen", "... Text:begin wird gesucht", "... Browser wird gestartet",
      "... Browser wird gestartet"};
  EXPECT_EQ(u.meldungen.Zeilen(), erwartet);
  for (std::size_t i = 0; i < u.meldungen.Anzahl(); ++i) EXPECT_EQ(u.meldungen.Zeichenfarbe(i), FARBE_GRUEN);
  EXPECT_EQ(u.oeffner.urls.size(), 2u);
}

TEST(Hilfe, TheFirstRequestRewritesTheIndexOnceAndAtOnce) {
  Hilfe_Umgebung u;
  u.Index(Zeile("while", "While.htm") + "\n" + Zeile("begin", "begin.htm") + Zeile("BEGIN", "BEGIN.HTM") +
          "   if" + "\n");
  u.Datei("begin.htm");
  // Sets a known mode, so the check after the rewrite shows that the rewrite keeps the mode.
  chmod(u.Seite("help_index.txt").c_str(), 0644);
  struct stat vorher {};
  ASSERT_EQ(stat(u.Seite("help_index.txt").c_str(), &vorher), 0);

  u.hilfe.Keyword_Hilfe("BEGIN");
  // Keyword columns in upper case, the page column as written, sorted,
  // lines equal but for case once, surrounding blanks and empty lines gone.
  const std::string normal = Zeile("BEGIN", "begin.htm") + "IF\n" + Zeile("WHILE", "While.htm");
  EXPECT_EQ(u.Index_Text(), normal);
  struct stat nachher {};
  ASSERT_EQ(stat(u.Seite("help_index.txt").c_str(), &nachher), 0);
  // A new inode shows that the file was replaced by a rename, not rewritten in place.
  EXPECT_NE(nachher.st_ino, vorher.st_ino) << "a new file renamed over the old one";
  EXPECT_EQ(nachher.st_mode & 0777, 0644u);
  std::size_t dateien = 0;
  // Only the index and begin.htm should be in the folder; a leftover temporary file would make the
  // count 3.
  for (const auto& e : fs::directory_iterator(u.Seite(""))) dateien += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(dateien, 2u) << "no temporary file is left behind";

  // A second request reads the index but leaves it as it is, even when it
  // was edited meanwhile.
  const std::string bearbeitet = Zeile("loop", "loop.htm") + Zeile("begin", "Begin.htm");
  u.Index(bearbeitet);
  u.hilfe.Keyword_Hilfe("begin");
  EXPECT_EQ(u.Index_Text(), bearbeitet);
  ASSERT_EQ(u.oeffner.urls.size(), 2u);
  // The edited line names "Begin.htm", but only begin.htm exists, so that file is the one opened.
  EXPECT_EQ(u.oeffner.dateien[1], u.Seite("begin.htm"));
}

TEST(Hilfe, AnIndexInNormalFormIsNotWrittenAgain) {
  Hilfe_Umgebung u;
  u.Index(Zeile("BEGIN", "begin.htm") + Zeile("END", "begin.htm"));
  struct stat vorher {};
  ASSERT_EQ(stat(u.Seite("help_index.txt").c_str(), &vorher), 0);
  // Returns true when an index was found and read.
  EXPECT_TRUE(u.hilfe.Hilfe_Datenbank_einlesen());
  struct stat nachher {};
  ASSERT_EQ(stat(u.Seite("help_index.txt").c_str(), &nachher), 0);
  // The same inode means the file was neither replaced nor rewritten.
  EXPECT_EQ(nachher.st_ino, vorher.st_ino);
}

// Found by fuzzing: a keyword that began with a byte-order mark was written
// first into the index; the next reading dropped the mark and the page
// column moved into the keyword. The mark is no part of a keyword.
TEST(Hilfe, AByteOrderMarkBeforeAKeywordIsDropped) {
  Hilfe_Umgebung u;
  // Two leading blanks and the mark come before "for"; all three must disappear from the keyword.
  u.Index(Zeile("  \xEF\xBB\xBF" "for", "for.htm") + Zeile("WHILE", "while.htm"));
  EXPECT_TRUE(u.hilfe.Hilfe_Datenbank_einlesen());
  const std::string normal = Zeile("FOR", "for.htm") + Zeile("WHILE", "while.htm");
  EXPECT_EQ(u.Index_Text(), normal);
  // A second read of the normal form must leave it exactly as it is.
  EXPECT_TRUE(u.hilfe.Hilfe_Datenbank_einlesen());
  EXPECT_EQ(u.Index_Text(), normal);
  // The lookup returns the page column as stored, not a full path.
  EXPECT_EQ(u.hilfe.Hilfeseite_suchen("FOR"), "for.htm");
}

TEST(Hilfe, MissingIndexOrHelpFolderAndAFailedOpen) {
  {
    SCOPED_TRACE("no index: every word opens the start page");
    Hilfe_Umgebung u;
    u.Datei("index.htm");
    // Without an index the read reports false, and afterwards every word falls back to the start
    // page.
    EXPECT_FALSE(u.hilfe.Hilfe_Datenbank_einlesen());
    u.hilfe.Keyword_Hilfe("BEGIN");
    ASSERT_EQ(u.oeffner.dateien.size(), 1u);
    EXPECT_EQ(u.oeffner.dateien[0], u.Seite("index.htm"));
    // A missing index is not created by the request.
    EXPECT_FALSE(fs::exists(u.Seite("help_index.txt")));
  }
  {
    SCOPED_TRACE("no help folder at all");
    Hilfe_Umgebung u;
    u.hilfe.Keyword_Hilfe("BEGIN");
    u.hilfe.Keyword_Hilfe("");
    EXPECT_TRUE(u.oeffner.urls.empty());
    EXPECT_EQ(u.fenster.texte, (std::vector<std::string>{"Hilfeseite konnte nicht gefunden werden!",
                                                          "Hilfeseite konnte nicht gefunden werden!"}));
    // A request with no help folder creates no folder.
    EXPECT_FALSE(fs::exists(u.Seite("")));
  }
  {
    SCOPED_TRACE("the desktop cannot open the page");
    Hilfe_Umgebung u;
    u.Datei("index.htm");
    u.oeffner.erfolg = false;
    u.hilfe.Keyword_Hilfe("");
    EXPECT_EQ(u.meldungen.Zeilen().back(), "... Browser wird gestartet");
    // The failure box names the native path of the file handed to the opener, after a line break.
    EXPECT_EQ(u.fenster.texte,
              std::vector<std::string>{"Hilfeseite konnte nicht geöffnet werden!\n" + u.oeffner.dateien[0].string()});
    EXPECT_EQ(u.oeffner.dateien[0], u.Seite("index.htm"));
  }
}

TEST(Hilfe, IndexLineColumnsAndFileAddresses) {
  // Leading blanks and the trailing tab are stripped, and the keyword is upper-cased.
  const Hilfeindex_Zeile z = Hilfeindex_Zeile_lesen("  isr_liste          isr_liste.htm \t");
  EXPECT_EQ(z.Schluessel, "ISR_LISTE");
  EXPECT_EQ(z.Seite, "isr_liste.htm");
  // Column 22 starts the page: one blank too many is part of its name.
  EXPECT_EQ(Hilfeindex_Zeile_lesen(Zeile("DO", " do.htm")).Seite, " do.htm");
  // The page is taken from index 21 onward, so a 26-letter line yields its last five letters,
  // "VWXYZ".
  EXPECT_EQ(Hilfeindex_Zeile_lesen("ABCDEFGHIJKLMNOPQRSTUVWXYZ").Seite, "VWXYZ");
  // A line shorter than 21 characters has no page column, so the page is empty.
  EXPECT_EQ(Hilfeindex_Zeile_lesen("kurz").Seite, "");

  EXPECT_EQ(Datei_URL("/opt/tivora/tv_html/begin.htm"), "file:///opt/tivora/tv_html/begin.htm");
  // Slashes stay. A blank becomes %20, "#" becomes %23, and the umlaut is written as its two UTF-8
  // bytes in percent form.
  EXPECT_EQ(Datei_URL("/home/jo/Mein Ordner/Übung#1.htm"),
            "file:///home/jo/Mein%20Ordner/%C3%9Cbung%231.htm");
}

}  // namespace
}  // namespace tivora
