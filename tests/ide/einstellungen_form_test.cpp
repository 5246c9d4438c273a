// The settings dialog: font sizes in every editor, the message list's size
// from the settings file only, and the trace option from the check box to
// the trace tab, the ".par" file and the settings file.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>

#include "ide/editor.h"
#include "ide/einstellungen_form.h"
#include "ide/hauptfenster.h"
#include "ide/meldungsliste_ansicht.h"
#include "ide/schluesselwort_lexer.h"
#include "tests/ide/ide_fixture.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using SB = QsciScintillaBase;

constexpr const char* kProgramm = "PROGRAM Test;\nDEVICE = ATMEGA8;\nVAR a : BYTE;\nBEGIN\n  a := 1;\nEND Test.\n";

class Einstellungen_Form_Test : public IDE_Test {
 protected:
  Programm& Mit_Programm(const std::string& ini_zusatz_ide, const std::string& ini_zusatz_system = "") {
    const fs::path pas = Datei("p/test.pas", kProgramm);
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() + "\nsource_name=test\n" +
                                ini_zusatz_system + "[IDE]\nLeft=100\nTop=50\nWidth=1000\nHeight=700\n" +
                                ini_zusatz_ide);
    return Starten();
  }
  // The point size each editor draws its plain text and its keywords in.
  static std::vector<int> Groessen(TForm_TV& f) {
    std::vector<int> g;
    for (int tab = 0; tab < TForm_TV::TABS; ++tab)
      for (int stil : {Schluesselwort_Lexer::Stil_Normal, Schluesselwort_Lexer::Stil_Schluesselwort})
        g.push_back(static_cast<int>(f.Editor_in_Tab(tab).SendScintilla(SB::SCI_STYLEGETSIZE,
                                                                        static_cast<unsigned long>(stil))));
    return g;
  }
  static std::vector<int> Alle(int punkte) { return std::vector<int>(2 * TForm_TV::TABS, punkte); }
  // A click on the box itself, left of its caption.
  static void Ankreuzen(QCheckBox& box) {
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box.height() / 2));
  }
  void Klicken(Werkzeugknopf k) {
    TForm_TV& f = p_->Form_TV();
    QTest::mouseClick(f.ToolBar1().widgetForAction(f.Werkzeug(k)), Qt::LeftButton);
  }
};

TEST_F(Einstellungen_Form_Test, TheStoredFontSizeIndexSetsEveryEditor) {
  const struct {
    int index, punkte, eintrag;
  } faelle[] = {{-1, 14, -1}, {0, 10, 0}, {5, 20, 5}, {7, 14, -1}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.index);
    TearDown();
    SetUp();
    Programm& p = Mit_Programm("Item_Index_FontGroesse=" + std::to_string(fall.index) + "\n");
    EXPECT_EQ(Groessen(p.Form_TV()), Alle(fall.punkte));
    EXPECT_EQ(p.Einstellungen_Form().ComboBox_FontGroesse().currentIndex(), fall.eintrag);
    EXPECT_TRUE(QFontInfo(p.Form_TV().SynEdit_PAS().lexer()->font(0)).fixedPitch());
  }
}

TEST_F(Einstellungen_Form_Test, ChoosingASizeAppliesItAtOnceToAllEditorsButTheMessageSizeIsNotStored) {
  Programm& p = Mit_Programm("Item_Index_FontGroesse=1\nItem_Index_Meldungen_FontGroesse=5\n");
  TForm_TV& f = p.Form_TV();
  TEinstellungen_Form& d = p.Einstellungen_Form();
  // The message list uses its stored size with the item height 20 * 20 / 13.
  EXPECT_EQ(f.ListBox_Meldungen().font().pointSize(), 20);
  EXPECT_GE(f.ListBox_Meldungen().Zeilenhoehe(), 30);
  EXPECT_EQ(d.ComboBox_Meldungen_FontGroesse().currentIndex(), 5);
  EXPECT_EQ(Groessen(f), Alle(12));

  Klicken(Werkzeugknopf::Einstellungen);
  ASSERT_TRUE(d.isVisible());
  // The user steps down to "20": every editor, the hidden ones too.
  QComboBox& font = d.ComboBox_FontGroesse();
  for (int i = 0; i < 4; ++i) QTest::keyClick(&font, Qt::Key_Down);
  EXPECT_EQ(font.currentText(), "20");
  EXPECT_EQ(p.Einstellungen().Item_Index_FontGroesse, 5);
  EXPECT_EQ(Groessen(f), Alle(20));
  EXPECT_FALSE(f.PageControl1().isTabVisible(5));

  // A change made by the program is no choice of the user.
  font.setCurrentIndex(0);
  EXPECT_EQ(p.Einstellungen().Item_Index_FontGroesse, 5);
  EXPECT_EQ(Groessen(f), Alle(20));

  // The message list's combo neither stores nor applies its choice.
  QTest::keyClick(&d.ComboBox_Meldungen_FontGroesse(), Qt::Key_Up);
  EXPECT_EQ(d.ComboBox_Meldungen_FontGroesse().currentText(), "18");
  EXPECT_EQ(p.Einstellungen().Item_Index_Meldungen_FontGroesse, 5);
  EXPECT_EQ(f.ListBox_Meldungen().font().pointSize(), 20);

  Schliessen();
  const std::string ini = Lesen(programm_ / "TIVORA.ini");
  EXPECT_NE(ini.find("Item_Index_FontGroesse=5\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Item_Index_Meldungen_FontGroesse=5\n"), std::string::npos) << ini;
}

TEST_F(Einstellungen_Form_Test, TheTraceOptionFromTheCheckBoxToTheTabTheFileAndTheSettingsFile) {
  Programm& p = Mit_Programm("");
  TForm_TV& f = p.Form_TV();
  TEinstellungen_Form& d = p.Einstellungen_Form();
  const fs::path par = ordner_ / "p" / "test.par";
  Klicken(Werkzeugknopf::Einstellungen);
  // Shown centred over the main window, but kept on the screen (the main
  // window reaches beyond the offscreen screen's right edge), with the
  // options as stored.
  const QRect platz = d.screen()->availableGeometry();
  EXPECT_TRUE(platz.contains(d.frameGeometry()));
  EXPECT_EQ(d.x(), std::min(f.x() + (f.width() - d.width()) / 2, platz.right() + 1 - d.frameGeometry().width()));
  EXPECT_EQ(d.y(), f.y() + (f.height() - d.height()) / 2);
  EXPECT_FALSE(d.CheckBox_TRACE_Dateien().isChecked());
  EXPECT_FALSE(d.CheckBox_LOG_Dateien().isChecked());
  EXPECT_FALSE(f.PageControl1().isTabVisible(TForm_TV::TAB_TRC));

  Ankreuzen(d.CheckBox_TRACE_Dateien());
  EXPECT_TRUE(p.Einstellungen().TRC_Datei_erzeugen);
  EXPECT_TRUE(f.PageControl1().isTabVisible(TForm_TV::TAB_TRC));
  Klicken(Werkzeugknopf::Compilieren);
  ASSERT_TRUE(fs::exists(par));
  EXPECT_EQ(std::string(f.SynEdit_TRC().Text()), Lesen(par));

  Ankreuzen(d.CheckBox_TRACE_Dateien());
  EXPECT_FALSE(p.Einstellungen().TRC_Datei_erzeugen);
  EXPECT_FALSE(f.PageControl1().isTabVisible(TForm_TV::TAB_TRC));
  Klicken(Werkzeugknopf::Compilieren);
  EXPECT_FALSE(fs::exists(par));

  // On again, and the log files too; the settings file keeps both.
  Ankreuzen(d.CheckBox_TRACE_Dateien());
  Ankreuzen(d.CheckBox_LOG_Dateien());
  EXPECT_TRUE(p.Einstellungen().LOG_Dateien_erzeugen);
  Schliessen();
  const std::string ini = Lesen(programm_ / "TIVORA.ini");
  EXPECT_NE(ini.find("TRC_Datei_erzeugen=1\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("LOG_Dateien_erzeugen=1\n"), std::string::npos) << ini;

  // The next start shows the trace tab and the boxes ticked.
  Programm& wieder = Starten();
  EXPECT_TRUE(wieder.Form_TV().PageControl1().isTabVisible(TForm_TV::TAB_TRC));
  wieder.Einstellungen_Form().Anzeigen();
  EXPECT_TRUE(wieder.Einstellungen_Form().CheckBox_TRACE_Dateien().isChecked());
  EXPECT_TRUE(wieder.Einstellungen_Form().CheckBox_LOG_Dateien().isChecked());
}

}  // namespace
}  // namespace tivora::test
