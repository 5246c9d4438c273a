// The lists that show messages can be read to the end of their longest
// line, however short their first or last line is: the main window's message list,
// the new-program dialog's list and the programmer window's list, each with
// a long path a user meets there, judged from what the list paints.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "ide/form_neu.h"
#include "ide/hauptfenster.h"
#include "ide/meldungsliste_ansicht.h"
#include "tests/ide/zeilenende.h"
#include "tests/ide/zielwerkzeuge_hilfen.h"
#include "tools/debugger.h"
#include "tools/fenster/form_prommer.h"
#include "tools/fenster/meldungen_liste.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

class Zeilenbreite : public Zielwerkzeug_Test {
 protected:
  // A folder path of about 330 characters below the test's folder.
  fs::path Langer_Ordner() const {
    fs::path p = ordner_;
    for (const char* teil : {"projekte_mit_einem_recht_langen_namen_fuer_die_werkstatt_im_keller",
                             "unterordner_fuer_die_versuche_mit_dem_atmega_und_seinen_freunden",
                             "noch_ein_unterordner_damit_der_pfad_wirklich_sehr_lang_wird_ok",
                             "und_zuletzt_der_ordner_in_dem_das_neue_programm_liegen_soll_x"})
      p /= teil;
    return p;
  }
  void Tippen(QLineEdit& feld, const std::string& text) {
    feld.selectAll();
    QTest::keyClicks(&feld, QString::fromStdString(text));
  }
};

// The row with the longest text.
int Laengste_Zeile(const QListView& liste) {
  const QAbstractItemModel& m = *liste.model();
  int beste = -1;
  for (int i = 0; i < m.rowCount(); ++i)
    if (beste < 0 || m.index(i, 0).data().toString().size() > m.index(beste, 0).data().toString().size()) beste = i;
  return beste;
}

TEST_F(Zeilenbreite, EveryMessageListCanBeReadToTheEndOfItsLongestLine) {
  const struct Fall {
    const char* was;
    // Shows the list with a long line in it, as a user gets there.
    std::function<QListView&()> zeigen;
  } faelle[] = {
      {"main window: a source file in a long folder that is not there",
       [this]() -> QListView& {
         Datei("bin/TIVORA.ini",
               "[SYSTEM]\nsource_path=/\nsource_name=x\n[IDE]\nLeft=0\nTop=0\nWidth=1000\nHeight=700\n");
         Programm& p = Starten({(Langer_Ordner() / "Viert.pas").string()});
         p.Anzeigen();
         EXPECT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
         return p.Form_TV().ListBox_Meldungen();
       }},
      {"new-program dialog: a new program in a long folder",
       [this]() -> QListView& {
         Programm& p = Mit_Einstellungen("[IDE]\nLeft=0\nTop=0\nWidth=1000\nHeight=700\n");
         p.Anzeigen();
         EXPECT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
         TForm_TV& f = p.Form_TV();
         QTest::mouseClick(f.ToolBar1().widgetForAction(f.Werkzeug(Werkzeugknopf::Datei_neu)), Qt::LeftButton);
         TForm_Neu& d = p.Form_Neu();
         EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
         Tippen(d.Edit_Neu_Pfad(), Langer_Ordner().string());
         Tippen(d.Edit_Neu_Name(), "Viert");
         QTest::mouseClick(&d.Button_Datei_erzeugen(), Qt::LeftButton);
         EXPECT_TRUE(fs::exists(Langer_Ordner() / "Viert.pas"));
         return d.ListBox_Meldungen();
       }},
      {"programmer window: a port in a long folder that the debugger holds",
       [this]() -> QListView& {
         Programm& p = Mit_Einstellungen("[Prommer]\nPrommer_Index=2\n");
         TForm_Prommer& f = p.Form_Prommer();
         f.Anzeigen();
         EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
         const std::string port = (Langer_Ordner() / "ttyUSB0").string();
         QLineEdit& feld = *f.ComboBoxPort().lineEdit();
         Tippen(feld, port);
         QTest::keyClick(&feld, Qt::Key_Return);
         p.Debugger().Port_belegt = [port](const std::string& belegt) { return belegt == port; };
         QTest::mouseClick(&f.Button_Read_Fuses(), Qt::LeftButton);
         // A shorter line after it (the list took its width from the last).
         QTest::mouseClick(&f.Button_Ports_neu_einlesen(), Qt::LeftButton);
         const QAbstractItemModel& m = *f.ListBox_Meldungen().model();
         EXPECT_LT(m.index(m.rowCount() - 1, 0).data().toString().size(), 60);
         return f.ListBox_Meldungen();
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    TearDown();
    SetUp();
    QListView& liste = fall.zeigen();
    const int zeile = Laengste_Zeile(liste);
    ASSERT_GT(zeile, 0) << "the first line is a short one";
    const QString text = liste.model()->index(zeile, 0).data().toString();
    EXPECT_TRUE(text.contains(QString::fromStdString(Langer_Ordner().string()))) << text.toStdString();
    EXPECT_TRUE(Zeilenende_lesbar(liste, zeile)) << text.toStdString();
  }
}

}  // namespace
}  // namespace tivora::test
