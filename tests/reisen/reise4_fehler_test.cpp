// Journey 4: errors. A syntax error in an include file is shown in the
// include file's tab with its line selected; the user clicks into the word
// and types the missing letter, and the next compile is green (the program
// runs on a simulated board). Then inline assembler text the assembler
// refuses, typed into the main source: "Kompilieren und Programmieren"
// shows the red lamp and the assembler's output in its dialog, and the
// programmer, set up on the STK500 peer, is not run.
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ide/editor.h"
#include "ide/kern/meldungsliste.h"
#include "tests/ide/strasse_programm.h"
#include "tests/reisen/reise.h"
#include "tests/prommer/stk500_peer.h"
#include "tools/fenster/form_prommer.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHaupt = kStrasse_Haupt;

// Line 3 lacks a letter.
constexpr const char* kRechnen_mit_Fehler =
    "{ Hilfen }\n"
    "PROCEDURE Ausgeben(x : BYTE);\n"
    "BEGN\n"
    "  PORTB := x + 2;\n"
    "END Ausgeben;\n";

TEST_F(Reise, R4_AnErrorInAnIncludeFileFixedByTypingThenAFailedAssemblyProgramsNothing) {
  Stk500_Peer peer;
  const fs::path pas = Datei("p/strasse.pas", kHaupt);
  const fs::path inc = Datei("p/rechnen.inc", kRechnen_mit_Fehler);
  Einstellungsdatei("[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                    "\nsource_name=strasse\n[IDE]\nLeft=0\nTop=0\nWidth=1106\nHeight=801\n");
  Starten_und_zeigen();
  TForm_TV& f = Haupt();
  QTabWidget& tabs = f.PageControl1();

  // --- The syntax error, shown in the include file's tab.
  Werkzeug_klicken(Werkzeugknopf::Compilieren);
  EXPECT_EQ(Lampe(), 1) << Meldungen();
  ASSERT_TRUE(tabs.isTabVisible(1));
  EXPECT_EQ(tabs.tabText(1), "rechnen.inc");
  EXPECT_EQ(tabs.currentIndex(), 1);
  Editor& e_inc = f.SynEdit_INC(1);
  EXPECT_EQ(e_inc.selectedText(), "BEGN\n");
  const std::vector<std::string>& m = p_->Meldungen().Zeilen();
  ASSERT_GE(m.size(), 5u);
  EXPECT_EQ(m[m.size() - 5].rfind("*** Fehler im Modul: ", 0), 0u) << Meldungen();
  EXPECT_EQ(m[m.size() - 4].rfind("*** Fehlertext: ", 0), 0u) << Meldungen();
  EXPECT_EQ(m[m.size() - 2], "BEGN");
  EXPECT_EQ(m.back(), "|");
  EXPECT_EQ(p_->Meldungen().Zeichenfarbe(m.size() - 5), FARBE_ROT);
  EXPECT_TRUE(f.SynEdit_ASM().Text().empty());
  EXPECT_FALSE(fs::exists(pas.parent_path() / "strasse.hex"));
  Foto(f, "reise4_01_fehler_im_include");

  // --- Fixed by typing: a click between "G" and "N", an "I".
  In_Text_klicken(e_inc, 3, 4);
  QTest::keyClicks(&e_inc, "I");
  EXPECT_EQ(e_inc.Zeile(2), "BEGIN");
  Werkzeug_klicken(Werkzeugknopf::Compilieren);
  ASSERT_EQ(Lampe(), 3) << Meldungen();
  std::string behoben = kRechnen_mit_Fehler;
  behoben.replace(behoben.find("BEGN"), 4, "BEGIN");
  EXPECT_EQ(Lesen(inc), behoben);
  EXPECT_EQ(std::string(f.SynEdit_ASM().Text()), Lesen(pas.parent_path() / "strasse.asm"));
  EXPECT_EQ(PORTB_nach_Lauf(pas.parent_path() / "strasse.hex"), 42);
  Foto(f, "reise4_02_behoben");

  // --- The programmer stands ready on the peer.
  TForm_Prommer& prommer = Programmer_einrichten(peer.Port());
  const int prommer_zeilen = Prommer_Meldungen().size();

  // --- Inline assembler text the assembler refuses, typed above the call.
  Tab_waehlen(tabs, TForm_TV::TAB_PAS);
  Editor& e = f.SynEdit_PAS();
  In_Text_klicken(e, 9, 1);
  Zeilen_tippen(e, {"  ASM;", "    kein_befehl r99", "  ENDASM;"});
  EXPECT_EQ(e.Zeile(8), "  ASM;");
  EXPECT_EQ(e.Zeile(9), "    kein_befehl r99");
  EXPECT_EQ(e.Zeile(10), "  ENDASM;");
  EXPECT_EQ(e.Zeile(11), "  Ausgeben(a);");

  Werkzeug_klicken(Werkzeugknopf::Compile_and_Run);
  EXPECT_EQ(Lampe(), 4) << Meldungen();
  EXPECT_TRUE(Gemeldet("*** Fehler beim assemblieren ***")) << Meldungen();
  QDialog* ausgabe = f.Assembler_Dialog();
  ASSERT_NE(ausgabe, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ausgabe));
  EXPECT_EQ(ausgabe->windowTitle(), "Ausgabe des Assemblers");
  const QString text = ausgabe->findChild<QPlainTextEdit*>()->toPlainText();
  EXPECT_TRUE(text.contains("kein_befehl", Qt::CaseInsensitive)) << text.toStdString();
  Foto(*ausgabe, "reise4_03_assembler_ausgabe");
  // Nothing was programmed: no run of avrdude, the peer untouched, no
  // burn time.
  EXPECT_FALSE(prommer.Steuerung().Laeuft());
  EXPECT_TRUE(Kindprozesse().empty());
  EXPECT_EQ(Prommer_Meldungen().size(), prommer_zeilen) << Prommer_Meldungen().join('\n').toStdString();
  const Stk500_Zaehler z = peer.Zaehler();
  EXPECT_EQ(z.Chip_Erase, 0);
  EXPECT_EQ(z.Seiten_geschrieben, 0);
  for (const std::string& zeile : p_->Meldungen().Zeilen()) EXPECT_EQ(zeile.rfind("Brenndauer=", 0), std::string::npos);
  Foto(f, "reise4_04_rote_lampe");

  // The dialog closes with its button.
  QDialogButtonBox* knoepfe = ausgabe->findChild<QDialogButtonBox*>();
  ASSERT_NE(knoepfe, nullptr);
  ASSERT_EQ(knoepfe->buttons().size(), 1);
  Klicken(*knoepfe->buttons().front());
  EXPECT_FALSE(ausgabe->isVisible());
}

}  // namespace
}  // namespace tivora::test
