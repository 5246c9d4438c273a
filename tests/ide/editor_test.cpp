// The editor component: highlighting on real compiler output, encodings and
// line ends, line counting and line selection.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/schluesselwort_lexer.h"
#include "ide_fixture.h"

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

}  // namespace
}  // namespace tivora::test
