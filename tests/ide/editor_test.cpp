// The editor component: highlighting on real compiler output, encodings and
// line ends, line counting and line selection.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/schluesselwort_lexer.h"
#include "tests/ide/ide_fixture.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using SB = QsciScintillaBase;

// The style at the first occurrence of `wort` (after `ab`), once the whole
// text is styled.
int Stil_bei(Editor& e, const std::string& wort, std::size_t ab = 0) {
  e.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
  const std::string text = e.text().toStdString();
  const std::size_t pos = text.find(wort, ab);
  if (pos == std::string::npos) return -1;
  return static_cast<int>(e.SendScintilla(SB::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
}

class Editor_Test : public IDE_Test {
 protected:
  TForm_TV& Mit_Quelle(const std::string& inhalt, const std::string& ini_zusatz = "") {
    const fs::path pas = Datei("p/test.pas", inhalt);
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() + "\nsource_name=test\n" +
                                ini_zusatz);
    return Starten().Form_TV();
  }
};

TEST_F(Editor_Test, TheTraceAndTheAssemblerTextShowTheirKeywordStyles) {
  TForm_TV& f = Mit_Quelle(
      "PROGRAM Test;\nDEVICE = ATMEGA8;\nVAR a : BYTE;\nBEGIN\n  a := 12;\nEND Test.\n",
      "TRC_Datei_erzeugen=1\n");
  EXPECT_TRUE(f.PageControl1().isTabVisible(TForm_TV::TAB_TRC));
  const Uebersetzungs_Ergebnis e = f.Compiler_starten();
  ASSERT_TRUE(e.Erfolgreich());
  ASSERT_TRUE(f.SynEdit_TRC().Laden(ordner_ / "p" / "test.par"));
  ASSERT_TRUE(f.SynEdit_ASM().Laden(e.ASM_Datei));

  Editor& trc = f.SynEdit_TRC();
  EXPECT_EQ(Stil_bei(trc, "<RB_prog>") , Schluesselwort_Lexer::Stil_Normal);
  EXPECT_EQ(Stil_bei(trc, "RB_prog>"), Schluesselwort_Lexer::Stil_Objekt);
  EXPECT_EQ(Stil_bei(trc, "UT_Bez_PROGRAM"), Schluesselwort_Lexer::Stil_Schluesselwort);
  EXPECT_EQ(Stil_bei(trc, "UT_Dezi_Zahl"), Schluesselwort_Lexer::Stil_Schluesselwort);

  Editor& as = f.SynEdit_ASM();
  const std::string text = as.text().toStdString();
  const std::size_t org = text.find(".ORG");
  ASSERT_NE(org, std::string::npos) << text;
  EXPECT_EQ(Stil_bei(as, "ORG", org), Schluesselwort_Lexer::Stil_Konstante);
  const std::size_t ldi = text.find("        LDI        R16, 0x0C");
  ASSERT_NE(ldi, std::string::npos) << text;
  EXPECT_EQ(Stil_bei(as, "LDI", ldi), Schluesselwort_Lexer::Stil_Schluesselwort);
  EXPECT_EQ(Stil_bei(as, "R16", ldi), Schluesselwort_Lexer::Stil_Objekt);
  EXPECT_EQ(Stil_bei(as, "0x0C", ldi), Schluesselwort_Lexer::Stil_Normal);
  EXPECT_EQ(Stil_bei(as, "RAMEND"), Schluesselwort_Lexer::Stil_Normal);
  EXPECT_EQ(Stil_bei(as, "LOW(RAMEND)"), Schluesselwort_Lexer::Stil_Konstante);
  EXPECT_EQ(Stil_bei(as, "; "), Schluesselwort_Lexer::Stil_Kommentar);

  // The source in two editors: each has its own lexer and both are styled.
  Editor& pas = f.SynEdit_PAS();
  Editor& inc = f.SynEdit_INC(1);
  inc.setText(pas.text());
  for (Editor* ed : {&pas, &inc}) {
    EXPECT_EQ(Stil_bei(*ed, "END;"), -1);
    EXPECT_EQ(Stil_bei(*ed, "END Test."), Schluesselwort_Lexer::Stil_Schluesselwort);
    EXPECT_EQ(Stil_bei(*ed, "ATMEGA8"), Schluesselwort_Lexer::Stil_Objekt);
    EXPECT_EQ(Stil_bei(*ed, "BYTE;"), Schluesselwort_Lexer::Stil_Konstante);
  }
}

TEST_F(Editor_Test, AWindows1252FileWithCRLFIsSavedBackByteForByteAfterAnEdit) {
  const std::string alt = "{ Gr\xFC\xDF" "e: \xE4 }\r\nPROGRAM P;\r\nBEGIN\r\nEND P.\r\n";
  TForm_TV& f = Mit_Quelle(alt);
  Editor& e = f.SynEdit_PAS();
  EXPECT_EQ(e.Dateikodierung(), Kodierung::Windows_1252);
  EXPECT_EQ(e.Zeile(0), "{ Grüße: ä }");
  EXPECT_EQ(e.Zeilenanzahl(), 4);
  f.show();
  // Typing at the start of line 3 and a new line after it.
  e.setCursorPosition(2, 0);
  QTest::keyClicks(&e, "  ");
  e.setCursorPosition(3, 6);
  QTest::keyClick(&e, Qt::Key_Return);
  QTest::keyClicks(&e, "x");
  Schliessen();
  EXPECT_EQ(Lesen(ordner_ / "p" / "test.pas"),
            "{ Gr\xFC\xDF" "e: \xE4 }\r\nPROGRAM P;\r\n  BEGIN\r\nEND P.\r\nx\r\n");
}

TEST_F(Editor_Test, LinesAreCountedAsTheFileHasThem) {
  Editor e;
  const struct {
    const char* text;
    int zeilen;
    const char* letzte;
  } faelle[] = {
      {"", 0, ""}, {"a", 1, "a"}, {"a\n", 1, "a"}, {"a\r\nb", 2, "b"}, {"a\r\n\r\n", 2, ""}, {"a\rb\r", 2, "b"},
  };
  for (const auto& f : faelle) {
    const fs::path p = Datei("zeilen.txt", f.text);
    ASSERT_TRUE(e.Laden(p));
    EXPECT_EQ(e.Zeilenanzahl(), f.zeilen) << f.text;
    EXPECT_EQ(e.Zeile(f.zeilen - 1), f.letzte) << f.text;
    EXPECT_EQ(e.Zeile(f.zeilen), "") << f.text;
    ASSERT_TRUE(e.Speichern(p));
    EXPECT_EQ(Lesen(p), f.text);
  }
  EXPECT_FALSE(e.Laden(ordner_ / "fehlt.pas"));
  EXPECT_EQ(e.Zeilenanzahl(), 2);
}

TEST_F(Editor_Test, MarkingALineSelectsItAndTheFirstCharacterOfItsLineEnd) {
  Editor e;
  ASSERT_TRUE(e.Laden(Datei("zwei.pas", "ab\r\ncde\r\nf")));
  e.Zeile_markieren(2);
  EXPECT_EQ(e.selectedText().toStdString(), "cde\r");
  e.Zeile_markieren(3);
  EXPECT_EQ(e.selectedText().toStdString(), "f");
  e.Zeile_markieren(1);
  EXPECT_EQ(e.selectedText().toStdString(), "ab\r");
  for (int z : {0, 4}) {
    e.Zeile_markieren(z);
    EXPECT_EQ(e.selectedText().toStdString(), "ab\r") << z;
  }
}

// The caret of the settings file is set before the window is shown; the
// window then shows its line from the first column, not scrolled to the
// right by the width the editor had before the window was laid out.
TEST_F(Editor_Test, TheCaretReadAtStartIsInViewWithTheTextFromItsFirstColumn) {
  std::string quelle;
  for (int i = 1; i <= 60; ++i) quelle += "  zeile_" + std::to_string(i) + " := " + std::string(20, 'x') + ";\n";
  TForm_TV& f = Mit_Quelle(quelle, "[IDE]\nLeft=0\nTop=0\nWidth=780\nHeight=580\nCaretY=38\nCaretX=32\n");
  Editor& e = f.SynEdit_PAS();
  p_->Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QApplication::processEvents();
  EXPECT_EQ(e.Caret_Zeile(), 38);
  EXPECT_EQ(e.Caret_Spalte(), 32);
  EXPECT_EQ(e.SendScintilla(SB::SCI_GETXOFFSET), 0);
  const long erste = e.SendScintilla(SB::SCI_GETFIRSTVISIBLELINE);
  EXPECT_LE(erste, 37);
  EXPECT_GT(erste + e.SendScintilla(SB::SCI_LINESONSCREEN), 37);
}

// The middle of line `zeile` (0-based) in the gutter column `rand`.
QPoint Im_Rand(Editor& e, int rand, int zeile) {
  int x = 0;
  for (int r = 0; r < rand; ++r) x += static_cast<int>(e.SendScintilla(SB::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(r)));
  x += static_cast<int>(e.SendScintilla(SB::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(rand))) / 2;
  const long pos = e.SendScintilla(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(zeile));
  const int y = static_cast<int>(e.SendScintilla(SB::SCI_POINTYFROMPOSITION, 0UL, pos)) +
                static_cast<int>(e.SendScintilla(SB::SCI_TEXTHEIGHT, static_cast<unsigned long>(zeile))) / 2;
  return {x, y};
}

bool Sichtbar(Editor& e, int zeile) {
  return e.SendScintilla(SB::SCI_GETLINEVISIBLE, static_cast<unsigned long>(zeile)) != 0;
}

TEST_F(Editor_Test, TheChangeBarShowsTypedLinesUnsavedThenSavedAndALoadClearsIt) {
  TForm_TV& f = Mit_Quelle("PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nEND P.\n");
  f.show();
  Editor& e = f.SynEdit_PAS();
  for (int z = 1; z <= 4; ++z) EXPECT_EQ(e.Aenderungsmarken(z), 0u) << z;

  // A key typed in line 2, and a new line typed after line 3.
  e.setCursorPosition(1, 0);
  QTest::keyClicks(&e, "x");
  e.setCursorPosition(2, 5);
  QTest::keyClick(&e, Qt::Key_Return);
  QTest::keyClicks(&e, "NOP;");
  const unsigned geaendert = 1u << Editor::MARKE_GEAENDERT;
  const unsigned gespeichert = 1u << Editor::MARKE_GESPEICHERT;
  const unsigned erwartet[] = {0, geaendert, geaendert, geaendert, 0};
  for (int z = 1; z <= 5; ++z) EXPECT_EQ(e.Aenderungsmarken(z), erwartet[z - 1]) << z;
  // The bar is a gutter column of its own; the debugger's marks stay apart.
  EXPECT_EQ(e.Marken(2), 0u);
  EXPECT_GT(e.SendScintilla(SB::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(Editor::RAND_AENDERUNGEN)), 0);

  // Saved: the same lines turn green; a further key makes its line yellow again.
  QWidget* speichern = f.ToolBar1().widgetForAction(f.Werkzeug(Werkzeugknopf::Speichern));
  ASSERT_NE(speichern, nullptr);
  QTest::mouseClick(speichern, Qt::LeftButton);
  for (int z = 1; z <= 5; ++z) EXPECT_EQ(e.Aenderungsmarken(z), erwartet[z - 1] ? gespeichert : 0u) << z;
  e.setCursorPosition(3, 0);
  QTest::keyClicks(&e, " ");
  EXPECT_EQ(e.Aenderungsmarken(4), geaendert);
  EXPECT_EQ(e.Aenderungsmarken(2), gespeichert);

  // Loading a file starts without changes.
  ASSERT_TRUE(e.Laden(ordner_ / "p" / "test.pas"));
  for (int z = 1; z <= 5; ++z) EXPECT_EQ(e.Aenderungsmarken(z), 0u) << z;
}

TEST_F(Editor_Test, BlocksFoldInTheGutterAndAnErrorLineInsideIsShownUnfolded) {
  TForm_TV& f = Mit_Quelle(
      "PROGRAM P;\n"        // 0
      "DEVICE = ATMEGA8;\n"  // 1
      "{ ein Kommentar\n"   // 2
      "  BEGIN ueber zwei Zeilen }\n"  // 3
      "VAR a : BYTE;\n"     // 4
      "BEGIN\n"             // 5
      "  IF a = 1 THEN\n"   // 6
      "    a := 2;\n"       // 7
      "  ENDIF;\n"          // 8
      "  s := 'BEGIN';\n"   // 9
      "END P.\n");          // 10
  f.show();
  Editor& e = f.SynEdit_PAS();
  e.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
  const auto stufe = [&](int z) { return e.SendScintilla(SB::SCI_GETFOLDLEVEL, static_cast<unsigned long>(z)); };
  const long kopf = SB::SC_FOLDLEVELHEADERFLAG;
  const long basis = SB::SC_FOLDLEVELBASE;
  EXPECT_EQ(stufe(0), basis);
  EXPECT_EQ(stufe(2), basis | kopf);  // the comment over two lines
  EXPECT_EQ(stufe(3), basis + 1);     // its words do not count
  EXPECT_EQ(stufe(4), basis);
  EXPECT_EQ(stufe(5), basis | kopf);
  EXPECT_EQ(stufe(6), (basis + 1) | kopf);
  EXPECT_EQ(stufe(8), basis + 2);
  EXPECT_EQ(stufe(9), basis + 1);     // a word in a string does not count
  EXPECT_EQ(stufe(10), basis + 1);
  EXPECT_GT(e.SendScintilla(SB::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(Editor::RAND_FALTUNG)), 0);

  // A click in the fold column on BEGIN folds the block, a second unfolds it.
  QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, Im_Rand(e, Editor::RAND_FALTUNG, 5));
  EXPECT_TRUE(Sichtbar(e, 5));
  for (int z = 6; z <= 10; ++z) EXPECT_FALSE(Sichtbar(e, z)) << z;
  EXPECT_EQ(p_->Marken().Debug_Zeilen, "");  // no stop point was toggled
  QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, Im_Rand(e, Editor::RAND_FALTUNG, 5));
  for (int z = 6; z <= 10; ++z) EXPECT_TRUE(Sichtbar(e, z)) << z;

  // An error position inside a folded block unfolds it and selects the line.
  QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, Im_Rand(e, Editor::RAND_FALTUNG, 5));
  ASSERT_FALSE(Sichtbar(e, 7));
  EXPECT_EQ(f.Fehlerstelle_anzeigen(1, 7), "    a := 2;");
  EXPECT_TRUE(Sichtbar(e, 7));
  // So does a search match.
  e.SendScintilla(SB::SCI_SETFIRSTVISIBLELINE, 0UL);
  QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, Im_Rand(e, Editor::RAND_FALTUNG, 6));
  ASSERT_FALSE(Sichtbar(e, 8));
  e.setCursorPosition(0, 0);
  f.Edit_Suchen().setText(QStringLiteral("endif"));
  QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("BitBtn_Suchen")), Qt::LeftButton);
  EXPECT_EQ(e.selectedText().toStdString(), "ENDIF");
  EXPECT_TRUE(Sichtbar(e, 8));

  // The assembler text has the column but no blocks.
  EXPECT_EQ(f.SynEdit_ASM().SendScintilla(SB::SCI_GETFOLDLEVEL, 0UL) & kopf, 0);
}

// New word lists (the controller names the device window hands over) style
// the text anew as it is shown: the lines in view at the next paint, the
// rest when it is scrolled there.
TEST_F(Editor_Test, NewWordListsStyleTheShownLinesAtTheNextPaint) {
  std::string quelle = "PROGRAM Test;\nDEVICE = ATMEGA8;\n";
  for (int i = 0; i < 3000; ++i) quelle += "{ Zeile }\n";
  quelle += "BEGIN\nEND Test.\n";
  TForm_TV& f = Mit_Quelle(quelle);
  p_->Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  Editor& e = f.SynEdit_PAS();
  const auto stil_bei_atmega8 = [&] {
    const long pos = static_cast<long>(std::string(e.Text()).find("ATMEGA8"));
    return static_cast<int>(e.SendScintilla(SB::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
  };
  const auto gestylte_zeilen = [&] {
    return e.SendScintilla(SB::SCI_LINEFROMPOSITION,
                           static_cast<unsigned long>(e.SendScintilla(SB::SCI_GETENDSTYLED)));
  };
  e.viewport()->repaint();
  EXPECT_EQ(stil_bei_atmega8(), Schluesselwort_Lexer::Stil_Objekt);
  EXPECT_LT(gestylte_zeilen(), 200);

  f.Controller_Namen_setzen({"ATMEGA16"});
  e.viewport()->repaint();
  EXPECT_EQ(stil_bei_atmega8(), Schluesselwort_Lexer::Stil_Normal);
  EXPECT_LT(gestylte_zeilen(), 200);
  f.Controller_Namen_setzen({"ATMEGA8"});
  e.viewport()->repaint();
  EXPECT_EQ(stil_bei_atmega8(), Schluesselwort_Lexer::Stil_Objekt);
}

// While no assistive technology listens, a focused editor does not keep a
// screen reader's text interface up to date (it counted through the whole
// text before the caret at every paint); when one starts or stops
// listening, the interface is made anew.
TEST_F(Editor_Test, TheAccessibleTextInterfaceIsMadeOnlyForAListeningScreenReader) {
  TForm_TV& f = Mit_Quelle("PROGRAM Test;\nBEGIN\nEND Test.\n");
  Editor& e = f.SynEdit_PAS();
  e.setFocus();
  QApplication::processEvents();
  ASSERT_FALSE(QAccessible::isActive());
  QAccessibleInterface* ruhend = QAccessible::queryAccessibleInterface(&e);
  ASSERT_NE(ruhend, nullptr);
  EXPECT_EQ(ruhend->object(), &e);
  EXPECT_EQ(ruhend->role(), QAccessible::EditableText);
  EXPECT_EQ(ruhend->textInterface(), nullptr);
  const QAccessible::Id vorher = QAccessible::uniqueId(ruhend);

  QAccessible::setActive(true);
  QAccessibleInterface* neu = QAccessible::queryAccessibleInterface(&e);
  ASSERT_NE(neu, nullptr);
  EXPECT_NE(QAccessible::uniqueId(neu), vorher);
  const QAccessible::Id waehrend = QAccessible::uniqueId(neu);
  QAccessible::setActive(false);
  QAccessibleInterface* wieder = QAccessible::queryAccessibleInterface(&e);
  ASSERT_NE(wieder, nullptr);
  EXPECT_NE(QAccessible::uniqueId(wieder), waehrend);
  EXPECT_EQ(wieder->textInterface(), nullptr);
}

// Clicks into the track of the horizontal scroll bar, right of its slider,
// until the slider is at the end (at most `klicks` clicks); the clicks made.
int Bis_ans_Ende_klicken(QScrollBar& leiste, int klicks) {
  int n = 0;
  for (; n < klicks && leiste.value() < leiste.maximum(); ++n) {
    QStyleOptionSlider o;
    o.initFrom(&leiste);
    o.subControls = QStyle::SC_All;
    o.orientation = leiste.orientation();
    o.state |= QStyle::State_Horizontal;
    o.minimum = leiste.minimum();
    o.maximum = leiste.maximum();
    o.sliderPosition = leiste.sliderPosition();
    o.sliderValue = leiste.value();
    o.singleStep = leiste.singleStep();
    o.pageStep = leiste.pageStep();
    const QRect spur = leiste.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddPage, &leiste);
    if (spur.isEmpty()) break;
    QTest::mouseClick(&leiste, Qt::LeftButton, Qt::NoModifier, spur.center());
    QApplication::processEvents();
  }
  return n;
}

// The longest line of the editor in tab `tab` brought into view vertically,
// then the horizontal scroll bar clicked to its end: the line's end is in
// view. The index of that line.
int Zeilenende_erreichen(TForm_TV& f, int tab) {
  f.PageControl1().setCurrentIndex(tab);
  QApplication::processEvents();
  Editor& e = f.Editor_in_Tab(tab);
  const std::vector<std::string> zeilen = e.Zeilen();
  int z = 0;
  for (int i = 0; i < static_cast<int>(zeilen.size()); ++i)
    if (zeilen[static_cast<std::size_t>(i)].size() > zeilen[static_cast<std::size_t>(z)].size()) z = i;
  e.setCursorPosition(z, 0);
  e.ensureLineVisible(z);
  QApplication::processEvents();
  QScrollBar& leiste = *e.horizontalScrollBar();
  EXPECT_TRUE(leiste.isVisible()) << tab;
  EXPECT_EQ(leiste.value(), 0) << tab;
  EXPECT_LT(Bis_ans_Ende_klicken(leiste, 30), 30) << tab;
  const long ende = e.SendScintilla(SB::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(z));
  const long x = e.SendScintilla(SB::SCI_POINTXFROMPOSITION, 0UL, ende);
  long rand = 0;
  for (unsigned long r = 0; r <= Editor::RAND_FALTUNG; ++r) rand += e.SendScintilla(SB::SCI_GETMARGINWIDTHN, r);
  EXPECT_GT(x, rand) << tab << ": Zeile " << z;
  EXPECT_LT(x, e.viewport()->width()) << tab << ": Zeile " << z;
  return z;
}

// A 480-character comment line far down the main source, long lines in an
// include file, in the assembler text and in the trace: in every tab the
// horizontal scroll bar reaches the end of the longest line, whether the
// text was loaded, compiled into the tab or typed. A text that fits leaves
// nothing to scroll.
TEST_F(Editor_Test, TheHorizontalScrollBarReachesTheEndOfTheLongestLineInEveryTab) {
  std::string kommentar = "{";
  while (kommentar.size() < 479) kommentar += " kommentar";
  kommentar.resize(479, 'x');
  kommentar += "}";
  ASSERT_EQ(kommentar.size(), 480u);
  std::string asm_kommentar = ";";
  for (int i = 0; i < 45; ++i) asm_kommentar += " kommentar";  // shorter than the comment
  const std::string name = "v" + std::string(240, 'a');  // a trace line of 270 characters
  std::string quelle = "PROGRAM T;\nDEVICE = ATMEGA8;\n{$I lang.inc}\nVAR " + name + " : BYTE;\nBEGIN\n";
  for (int i = 0; i < 150; ++i) quelle += "  " + name + " := 1;\n";
  quelle += "  ASM;\n    " + asm_kommentar + "\n  ENDASM;\n" + kommentar + "\nEND T.\n";
  Datei("p/lang.inc", "{ Hilfen }\n" + kommentar + "\n");
  TForm_TV& f = Mit_Quelle(quelle, "TRC_Datei_erzeugen=1\n[IDE]\nLeft=0\nTop=0\nWidth=900\nHeight=700\n");
  p_->Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

  EXPECT_EQ(Zeilenende_erreichen(f, TForm_TV::TAB_PAS), 158);
  QTest::mouseClick(f.ToolBar1().widgetForAction(f.Werkzeug(Werkzeugknopf::Compilieren)), Qt::LeftButton);
  ASSERT_FALSE(p_->Uebersetzung().Fehler().Fehler_vorhanden);
  EXPECT_EQ(Zeilenende_erreichen(f, 1), 1);
  EXPECT_GE(f.SynEdit_ASM().Zeile(Zeilenende_erreichen(f, TForm_TV::TAB_ASM)).size(), 450u);
  EXPECT_NE(QString::fromStdString(f.SynEdit_TRC().Zeile(Zeilenende_erreichen(f, TForm_TV::TAB_TRC)))
                .indexOf(QString::fromStdString(name), 0, Qt::CaseInsensitive),
            -1);

  // Typed: a still longer comment at the end of the main source.
  Editor& e = f.SynEdit_PAS();
  f.PageControl1().setCurrentIndex(TForm_TV::TAB_PAS);
  e.setCursorPosition(e.Zeilenanzahl(), 0);
  QTest::keyClicks(&e, QString::fromStdString("{" + std::string(600, 'y') + "}"));
  EXPECT_EQ(Zeilenende_erreichen(f, TForm_TV::TAB_PAS), e.Zeilenanzahl() - 1);

  // The long lines deleted: the range follows, and nothing is left to scroll.
  Editor& inc = f.SynEdit_INC(1);
  f.PageControl1().setCurrentIndex(1);
  inc.selectAll();
  QTest::keyClicks(&inc, "{ kurz }");
  QApplication::processEvents();
  EXPECT_LT(inc.SendScintilla(SB::SCI_GETSCROLLWIDTH), 200);
  EXPECT_EQ(inc.horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace tivora::test
