// Journey 1: the first start without a settings file. The open dialog asks
// for the main source (the answer stands in for the user's pick), the
// program is loaded, the user edits a line; "Beenden" saves the source and
// writes the settings file with every key in its order; the second start
// asks nothing and shows the same program with the caret where it was.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "ide/editor.h"
#include "tests/reisen/reise.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

TEST_F(Reise, R1_FirstStartWithoutSettingsThenTheSecondStartReopensProgramAndCaret) {
  const std::string beispiel = Lesen(fs::path(TV_QUELLORDNER) / "examples" / "blinklicht.pas");
  const fs::path projekt = ordner_ / "projekt";
  const fs::path pas = Datei("projekt/blinklicht.pas", beispiel);
  const fs::path ini = programm_ / "TIVORA.ini";
  ASSERT_FALSE(fs::exists(ini));

  // --- First start: the open dialog, in the program folder.
  Starten_und_zeigen(pas);
  TForm_TV& f = Haupt();
  Editor& e = f.SynEdit_PAS();
  EXPECT_TRUE(dialog_gefragt_);
  EXPECT_EQ(startordner_, programm_);
  EXPECT_EQ(f.windowTitle(), "TIVORA64 - Version 1.7 - blinklicht.pas");
  EXPECT_EQ(f.Label3().text().toStdString(), "Quell-Pfad: " + projekt.string());
  EXPECT_EQ(std::string(e.Text()), beispiel);
  EXPECT_EQ(p_->Meldungen().Zeilen(), std::vector<std::string>{"TIVORA wurde gestartet ..."}) << Meldungen();
  // No settings: the window has its design bounds, the lamp is grey, the
  // main source is the only tab besides the assembler tab.
  EXPECT_EQ(f.geometry(), QRect(427, 168, 1106, 801));
  EXPECT_EQ(Lampe(), 1);
  EXPECT_EQ(f.PageControl1().currentIndex(), TForm_TV::TAB_PAS);
  for (int tab = 1; tab < TForm_TV::TABS; ++tab)
    EXPECT_EQ(f.PageControl1().isTabVisible(tab), tab == TForm_TV::TAB_ASM) << tab;
  Foto(f, "reise1_01_erster_start");

  // The user clicks behind "ENABLEINTS;" (line 38, far below the first
  // screen) and types a comment.
  ASSERT_EQ(e.Zeile(37), "  ENABLEINTS;");
  In_Text_klicken(e, 38, 14);
  QTest::keyClicks(&e, " { Interrupts an }");
  EXPECT_EQ(e.Zeile(37), "  ENABLEINTS; { Interrupts an }");
  EXPECT_EQ(e.Caret_Zeile(), 38);
  EXPECT_EQ(e.Caret_Spalte(), 32);
  Foto(f, "reise1_02_bearbeitet");

  // "Beenden" closes the window; the program then ends as its event loop
  // returns.
  Werkzeug_klicken(Werkzeugknopf::Beenden);
  EXPECT_FALSE(f.isVisible());
  Schliessen();

  std::string erwartet = beispiel;
  erwartet.replace(erwartet.find("  ENABLEINTS;\n"), 14, "  ENABLEINTS; { Interrupts an }\n");
  EXPECT_EQ(Lesen(pas), erwartet);
  // Every key in its order; the fields of a first start keep their initial
  // values, the window its design bounds.
  const std::string einstellungen =
      "[SYSTEM]\nsource_path=" + projekt.string() + "\nsource_name=blinklicht\n"
      "TRC_Datei_erzeugen=0\nLOG_Dateien_erzeugen=0\n"
      "[IDE]\nLeft=427\nTop=168\nWidth=1106\nHeight=801\nCaretY=38\nCaretX=32\n"
      "Item_Index_FontGroesse=0\nItem_Index_Meldungen_FontGroesse=0\n"
      "[Device]\nDevice_Index=0\nBoard_Index=0\n"
      "[Prommer]\nPrommer_Index=0\nPort_Name=\nPort_Typ=\nPageControl_Index=0\n"
      "[Debugger]\nLeft=0\nTop=0\nIndex_BaudRate=0\nComPort=\n";
  EXPECT_EQ(Lesen(ini), einstellungen);

  // --- Second start: nothing is asked; the same program, the caret where
  // it was and in view.
  dialog_gefragt_ = false;
  Starten_und_zeigen(ordner_ / "anderes.pas");
  TForm_TV& g = Haupt();
  Editor& e2 = g.SynEdit_PAS();
  EXPECT_FALSE(dialog_gefragt_);
  EXPECT_EQ(g.windowTitle(), "TIVORA64 - Version 1.7 - blinklicht.pas");
  EXPECT_EQ(std::string(e2.Text()), erwartet);
  EXPECT_EQ(g.geometry(), QRect(427, 168, 1106, 801));
  EXPECT_EQ(e2.Caret_Zeile(), 38);
  EXPECT_EQ(e2.Caret_Spalte(), 32);
  const long erste = e2.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long sichtbar = e2.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
  EXPECT_LE(erste, 37);
  EXPECT_GT(erste + sichtbar, 37);
  // The line is shown from its first column: the caret fits the window.
  EXPECT_EQ(e2.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
  EXPECT_EQ(g.focusWidget(), &e2);
  Foto(g, "reise1_03_zweiter_start");

  // Typing goes on at the caret.
  QTest::keyClicks(&e2, "!");
  EXPECT_EQ(e2.Zeile(37), "  ENABLEINTS; { Interrupts an }!");
  QTest::keyClick(&e2, Qt::Key_Backspace);

  // Ending again writes the same file.
  Werkzeug_klicken(Werkzeugknopf::Beenden);
  Schliessen();
  EXPECT_EQ(Lesen(ini), einstellungen);
  EXPECT_EQ(Lesen(pas), erwartet);
}

}  // namespace
}  // namespace tivora::test
