// Journey 6: help and search. A double-click on "BEGIN" in the main editor
// and F1 open the keyword's help page (the browser is stood in for and
// records what it was asked to open); the tool button with a word that has
// no page opens the start page. Then, in the tab of an include file, the
// search steps through the matches of a name in any letter case, and
// "Ersetzen" replaces one after another until none is left; the program
// still compiles green and runs.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ide/editor.h"
#include "tests/ide/strasse_programm.h"
#include "tests/reisen/reise.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHaupt = kStrasse_Haupt;

constexpr const char* kRechnen =
    "{ Zaehler: der Wert fuer PORTB }\n"
    "PROCEDURE Ausgeben(zaehler : BYTE);\n"
    "BEGIN\n"
    "  PORTB := ZAEHLER + 2;\n"
    "END Ausgeben;\n";

// The start and end of the selection as (0-based line, column).
std::pair<std::pair<int, int>, std::pair<int, int>> Auswahl(Editor& e) {
  int z1 = -1, s1 = -1, z2 = -1, s2 = -1;
  e.getSelection(&z1, &s1, &z2, &s2);
  return {{z1, s1}, {z2, s2}};
}

TEST_F(Reise, R6_F1OnAKeywordOpensItsPageThenSearchAndReplaceThroughAnIncludeTab) {
  // A help folder of the journey's own: the first request rewrites its index.
  fs::remove(programm_ / "tv_html");
  fs::copy(fs::path(TV_QUELLORDNER) / "data" / "tv_html", programm_ / "tv_html", fs::copy_options::recursive);
  const fs::path pas = Datei("p/strasse.pas", kHaupt);
  const fs::path inc = Datei("p/rechnen.inc", kRechnen);
  Einstellungsdatei("[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                    "\nsource_name=strasse\n[IDE]\nLeft=0\nTop=0\nWidth=1106\nHeight=801\n");
  Starten_und_zeigen();
  TForm_TV& f = Haupt();
  Editor& e = f.SynEdit_PAS();

  // --- A double-click selects "BEGIN"; F1 opens its page.
  ASSERT_EQ(e.Zeile(5), "BEGIN");
  e.ensureLineVisible(5);
  const long mitte = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 5UL) + 2;
  const QPoint wort(static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, mitte)),
                    static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, mitte)) +
                        static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL)) / 2);
  // A double-click as the window system delivers it: press and release,
  // then the double-click and its release.
  QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, wort);
  QTest::mouseDClick(e.viewport(), Qt::LeftButton, {}, wort);
  QTest::mouseRelease(e.viewport(), Qt::LeftButton, {}, wort);
  ASSERT_EQ(e.selectedText(), "BEGIN");
  EXPECT_FALSE(f.Hilfe_Index_gelesen());
  QTest::keyClick(&e, Qt::Key_F1);
  ASSERT_EQ(hilfe_.geoeffnet.size(), 1u);
  EXPECT_TRUE(fs::equivalent(hilfe_.geoeffnet.back(), programm_ / "tv_html" / "begin.htm")) << hilfe_.geoeffnet.back();
  EXPECT_EQ(hilfe_.urls.back().rfind("file:///", 0), 0u) << hilfe_.urls.back();
  EXPECT_EQ(p_->Meldungen().Zeilen(),
            (std::vector<std::string>{"TIVORA wurde gestartet ...", "... F1 Taste gedrückt",
                                      "... Hilfe_Datenbank wird eingelesen", "... Text:BEGIN wird gesucht",
                                      "... Browser wird gestartet"}))
      << Meldungen();
  EXPECT_TRUE(f.Hilfe_Index_gelesen());
  EXPECT_TRUE(hilfe_.meldungen.empty());
  // The index in its normal form holds the keyword in its 21 columns.
  const std::string index = Lesen(programm_ / "tv_html" / "help_index.txt");
  EXPECT_NE(index.find("\nBEGIN                begin.htm\n"), std::string::npos);
  Foto(f, "reise6_01_hilfe_begin");

  // --- A word without a page, from the tool button: the start page.
  In_Text_klicken(e, 8, 3);
  QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_EQ(e.selectedText(), "a");
  Werkzeug_klicken(Werkzeugknopf::Hilfe);
  ASSERT_EQ(hilfe_.geoeffnet.size(), 2u);
  EXPECT_TRUE(fs::equivalent(hilfe_.geoeffnet.back(), programm_ / "tv_html" / "index.htm")) << hilfe_.geoeffnet.back();
  EXPECT_EQ(p_->Meldungen().Zeilen().back(), "... Browser wird gestartet");

  // --- The include file's tab, after a compile.
  Werkzeug_klicken(Werkzeugknopf::Compilieren);
  ASSERT_EQ(Lampe(), 3) << Meldungen();
  Tab_waehlen(f.PageControl1(), 1);
  Editor& e_inc = f.SynEdit_INC(1);
  ASSERT_EQ(std::string(e_inc.Text()), kRechnen);
  QTest::keyClick(&e_inc, Qt::Key_Home, Qt::ControlModifier);
  Tippen(f.Edit_Suchen(), QStringLiteral("zaehler"));
  Tippen(f.Edit_Ersetzen(), QStringLiteral("Anzahl"));
  QPushButton& suchen = *f.findChild<QPushButton*>(QStringLiteral("BitBtn_Suchen"));
  QPushButton& ersetzen = *f.findChild<QPushButton*>(QStringLiteral("BitBtn_Suchen_und_Ersetzen"));

  // "Suchen" selects one match after another, whatever its case, and stays
  // on the last one.
  using Stelle = std::pair<std::pair<int, int>, std::pair<int, int>>;
  const Stelle treffer[] = {{{0, 2}, {0, 9}}, {{1, 19}, {1, 26}}, {{3, 11}, {3, 18}}, {{3, 11}, {3, 18}}};
  for (const Stelle& s : treffer) {
    Klicken(suchen);
    EXPECT_EQ(Auswahl(e_inc), s);
    EXPECT_EQ(e_inc.selectedText().toLower(), "zaehler");
  }
  EXPECT_EQ(f.PageControl1().currentIndex(), 1);
  EXPECT_EQ(f.focusWidget(), &e_inc);
  Foto(f, "reise6_02_gesucht");

  // "Ersetzen" from the top: one match per click, then nothing more.
  QTest::keyClick(&e_inc, Qt::Key_Home, Qt::ControlModifier);
  std::string erwartet = kRechnen;
  for (const char* alt : {"Zaehler", "zaehler", "ZAEHLER"}) {
    Klicken(ersetzen);
    erwartet.replace(erwartet.find(alt), 7, "Anzahl");
    EXPECT_EQ(std::string(e_inc.Text()), erwartet);
  }
  Klicken(ersetzen);
  EXPECT_EQ(std::string(e_inc.Text()), erwartet);
  EXPECT_EQ(std::string(e.Text()), kHaupt);
  Foto(f, "reise6_03_ersetzt");

  // The renamed parameter compiles, and the program does what it did.
  Werkzeug_klicken(Werkzeugknopf::Compilieren);
  ASSERT_EQ(Lampe(), 3) << Meldungen();
  EXPECT_EQ(Lesen(inc), erwartet);
  EXPECT_EQ(PORTB_nach_Lauf(pas.parent_path() / "strasse.hex"), 42);
}

}  // namespace
}  // namespace tivora::test
