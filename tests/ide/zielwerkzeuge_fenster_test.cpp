// The device and programmer windows offscreen, driven with real mouse and
// key events: lists and their entries, pictures, the data sheet, ports typed
// and picked, pages, the fuse page with its unused bits and presets, and how
// both windows follow a controller selected elsewhere.
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <fstream>

#include "ide/form_neu.h"
#include "ide/hauptfenster.h"
#include "ide/kern/einstellungen.h"
#include "ide/kern/neue_datei.h"
#include "tools/controller_auswahl.h"
#include "tools/fenster/bildflaeche.h"
#include "tools/fenster/form_device.h"
#include "tools/fenster/form_prommer.h"
#include "tools/fenster/meldungen_liste.h"
#include "tools/fenster/qt_port_quelle.h"
#include "tests/prommer/stk500_peer.h"
#include "tests/ide/zielwerkzeuge_hilfen.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

// Receives the file addresses the desktop would open.
class Url_Empfaenger : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void oeffnen(const QUrl& url) { urls << url; }
};

QImage Erwartetes_Bild(const fs::path& datei, const QLabel& label) {
  return Bild_einpassen(datei, label.size()).toImage();
}

// The picture area of the device window.
QImage Erwartetes_Device_Bild(const fs::path& datei) {
  return Bild_einpassen(datei, QSize(TForm_Device::BILD_BREITE, TForm_Device::BILD_HOEHE)).toImage();
}

int Index_von(const QComboBox& combo, const QString& text) {
  const int i = combo.findText(text);
  EXPECT_GE(i, 0) << text.toStdString();
  return i;
}

class Zielwerkzeug_Fenster : public Zielwerkzeug_Test {};

TEST_F(Zielwerkzeug_Fenster, DeviceFensterZeigtListeBildUndDatenblattUndFolgtDemProgramm) {
  Eigene_Controller_Tabelle();
  Controller_Tabelle_aendern("IMG atmega8.png\nPDF\n", "IMG atmega8.png\nPDF m8 blatt.pdf\n");
  Datei("bin/tv_device/pdf/m8 blatt.pdf", "%PDF-1.4\n");
  Programm& p = Mit_Einstellungen("[Device]\nDevice_Index=5\n");
  TForm_Device& d = p.Form_Device();
  const fs::path bilder = programm_ / "tv_device" / "picture";

  EXPECT_EQ(d.windowTitle(), "Devices");
  EXPECT_EQ(Texte(d.ListBox_Meldungen()), QStringList{"... es wurden 10 ATmega-Typen eingelesen"});
  const QStringList eintraege = Texte(d.ComboBox_ATMEGA_Typ());
  ASSERT_EQ(eintraege.size(), 10);
  EXPECT_EQ(eintraege[0], "ATmega8 (m8)");
  EXPECT_EQ(eintraege[5], "ATmega328P (m328p)");
  EXPECT_EQ(eintraege[9], "ATmega2560 (m2560)");
  EXPECT_EQ(d.ComboBox_ATMEGA_Typ().currentIndex(), 5);
  EXPECT_EQ(Bild(d.Image_ATMEGA()), Erwartetes_Bild(bilder / "atmega328p.png", d.Image_ATMEGA()));
  EXPECT_FALSE(d.Button_Device_PDF().isEnabled());

  d.Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  Auswaehlen(d.ComboBox_ATMEGA_Typ(), 0);
  EXPECT_EQ(p.Einstellungen().Device_Index, 0);
  EXPECT_EQ(Bild(d.Image_ATMEGA()), Erwartetes_Bild(bilder / "atmega8.png", d.Image_ATMEGA()));
  EXPECT_EQ(p.Form_Prommer().Edit_ATMEGA_Typ().text(), "ATMEGA8");
  // The data sheet goes to the desktop's viewer as a file address.
  ASSERT_TRUE(d.Button_Device_PDF().isEnabled());
  Url_Empfaenger empfaenger;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &empfaenger, "oeffnen");
  QTest::mouseClick(&d.Button_Device_PDF(), Qt::LeftButton);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  EXPECT_EQ(empfaenger.urls,
            QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString((programm_ / "tv_device" / "pdf" / "m8 blatt.pdf").string()))});

  // A compile's DEVICE clause selects the ATmega2560: list, picture and
  // data-sheet button follow; the stored choice stays.
  p.Auswahl().DEFINE_Index_uebernehmen(9);
  EXPECT_EQ(d.ComboBox_ATMEGA_Typ().currentIndex(), 9);
  EXPECT_EQ(Bild(d.Image_ATMEGA()), Erwartetes_Device_Bild(bilder / "atmega2560.png"));
  EXPECT_FALSE(d.Button_Device_PDF().isEnabled());
  EXPECT_EQ(p.Einstellungen().Device_Index, 0);

  QTest::mouseClick(&d.Button_Close(), Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
}

// Every shipped pinout states the size of its smallest text, and the device
// window never shows it smaller than 9 pixels: the scale is measured from the
// picture shown against the picture file. A pinout that would be smaller
// scrolls in the picture area; the others fill it as before, unscrolled.
TEST_F(Zielwerkzeug_Fenster, DeviceFensterZeigtJedePinbelegungMitLesbarerSchrift) {
  Programm& p = Mit_Einstellungen("[Device]\nDevice_Index=0\n");
  TForm_Device& d = p.Form_Device();
  d.Anzeigen();
  const QSize flaeche(TForm_Device::BILD_BREITE, TForm_Device::BILD_HOEHE);
  bool gerollt = false;
  for (int i = 0; i < d.ComboBox_ATMEGA_Typ().count(); ++i) {
    Auswaehlen(d.ComboBox_ATMEGA_Typ(), i);
    SCOPED_TRACE(d.ComboBox_ATMEGA_Typ().currentText().toStdString());
    const QImage datei(QString::fromStdString(d.Steuerung().Bild_Pfad().string()));
    ASSERT_FALSE(datei.isNull());
    const int schrift = Kleinste_Schrift(datei);
    ASSERT_GE(schrift, 10);
    const QImage gezeigt = Bild(d.Image_ATMEGA());
    const double massstab = std::min({1.0, static_cast<double>(gezeigt.width()) / datei.width(),
                                      static_cast<double>(gezeigt.height()) / datei.height()});
    EXPECT_GE(massstab * schrift, MIN_SCHRIFT_PIXEL) << massstab;
    QApplication::processEvents();
    const bool rollt = d.ScrollBox_ATMEGA().horizontalScrollBar()->maximum() > 0 ||
                       d.ScrollBox_ATMEGA().verticalScrollBar()->maximum() > 0;
    EXPECT_EQ(rollt, gezeigt.size() != flaeche);
    if (!rollt) {
      // Readable where it fits: fitted and centred on white as it always was.
      QImage erwartet(flaeche, gezeigt.format());
      erwartet.fill(Qt::white);
      const QImage passend = datei.size().boundedTo(flaeche) == datei.size()
                                 ? datei
                                 : datei.scaled(flaeche, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      QPainter maler(&erwartet);
      maler.drawImage((flaeche.width() - passend.width()) / 2, (flaeche.height() - passend.height()) / 2, passend);
      maler.end();
      EXPECT_EQ(gezeigt, erwartet);
    }
    gerollt = gerollt || rollt;
  }
  EXPECT_TRUE(gerollt) << "the ATmega2560 was expected to scroll";
}

TEST_F(Zielwerkzeug_Fenster, DeviceFensterOhneBildMaltWeiss) {
  Eigene_Controller_Tabelle();
  Controller_Tabelle_aendern("IMG atmega8.png\n", "IMG fehlt.png\n");
  Programm& p = Mit_Einstellungen("[Device]\nDevice_Index=0\n");
  TForm_Device& d = p.Form_Device();
  const QImage bild = Bild(d.Image_ATMEGA());
  EXPECT_EQ(bild, Erwartetes_Bild({}, d.Image_ATMEGA()));
  EXPECT_EQ(bild.pixelColor(bild.width() / 2, bild.height() / 2), QColor(Qt::white));
  EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::black));
}

// The new-program dialog reads the controller table each time it is shown;
// what that reading reports stands in the device window's own list.
TEST_F(Zielwerkzeug_Fenster, DeviceFensterMeldetDasEinlesenDesDialogsNeueDatei) {
  Eigene_Controller_Tabelle();
  Programm& p = Mit_Einstellungen("[Device]\nDevice_Index=9\n");
  TForm_Device& d = p.Form_Device();
  TForm_TV& haupt = p.Form_TV();
  p.Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
  QWidget* neu = haupt.ToolBar1().widgetForAction(haupt.Werkzeug(Werkzeugknopf::Datei_neu));
  const QString gelesen = QStringLiteral("... es wurden 10 ATmega-Typen eingelesen");
  const fs::path tabelle = programm_ / "tv_device" / "atmega_array.txt";

  // The table is gone: the missing file is reported, the table keeps its
  // ten controllers and the selection stays.
  const std::string inhalt = Lesen(tabelle);
  fs::remove(tabelle);
  QTest::mouseClick(neu, Qt::LeftButton);
  ASSERT_TRUE(p.Form_Neu().isVisible());
  const QString fehlt = QStringLiteral("*** Fehler: Datei <%1> nicht gefunden").arg(QString::fromStdString(tabelle.string()));
  EXPECT_EQ(Texte(d.ListBox_Meldungen()), (QStringList{gelesen, fehlt, gelesen}));
  EXPECT_EQ(d.ComboBox_ATMEGA_Typ().currentIndex(), 9);
  for (const std::string& zeile : p.Form_Neu().Dialog().Meldungen().Zeilen())
    EXPECT_EQ(zeile.find("ATmega-Typen"), std::string::npos) << zeile;
  QTest::mouseClick(&p.Form_Neu().Button_Schliessen(), Qt::LeftButton);

  // A table that now ends after seven controllers: counted in the list,
  // and the selection beyond it is dropped.
  std::ofstream(tabelle, std::ios::binary) << inhalt;
  Controller_Tabelle_aendern("BEZ ATmega128\n", "END\nBEZ ATmega128\n");
  QTest::mouseClick(neu, Qt::LeftButton);
  ASSERT_TRUE(p.Form_Neu().isVisible());
  EXPECT_EQ(Texte(d.ListBox_Meldungen()),
            (QStringList{gelesen, fehlt, gelesen, QStringLiteral("... es wurden 7 ATmega-Typen eingelesen")}));
  EXPECT_EQ(d.ComboBox_ATMEGA_Typ().count(), 7);
  EXPECT_EQ(d.ComboBox_ATMEGA_Typ().currentIndex(), -1);
}

TEST_F(Zielwerkzeug_Fenster, ProgrammerFensterProgrammerPortsUndSeiten) {
  ports->ports = {{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "FT232R USB UART"}};
  Programm& p = Mit_Einstellungen("[Prommer]\nPrommer_Index=0\nPort_Name=alt\nPageControl_Index=1\n");
  TForm_Prommer& f = p.Form_Prommer();
  Einstellungen& e = p.Einstellungen();
  const fs::path bilder = programm_ / "tv_prommer" / "picture";

  EXPECT_EQ(f.windowTitle(), "TIVORA64 - Version 1.7 - ");
  const QStringList meldungen = Texte(f.ListBox_Meldungen());
  ASSERT_GE(meldungen.size(), 2);
  EXPECT_EQ(meldungen[0], "TGUI wurde gestartet ...");
  EXPECT_EQ(meldungen[1], "... es wurden 17 Programmer eingelesen");
  const QStringList programmer = Texte(f.ComboBox_PrommerTyp());
  ASSERT_EQ(programmer.size(), 17);
  EXPECT_EQ(programmer[0], "USBasp (usbasp)");
  EXPECT_EQ(programmer[9], "STK500 Version 1 (stk500v1)");
  EXPECT_EQ(f.ComboBox_PrommerTyp().currentIndex(), 0);
  EXPECT_EQ(Texte(f.ComboBoxPort()), QStringList{"USB"});
  EXPECT_TRUE(f.ComboBoxPort().lineEdit()->isReadOnly());
  EXPECT_EQ(Bild(f.Image_PROMMER()), Erwartetes_Bild(bilder / "usbasp.png", f.Image_PROMMER()));
  ASSERT_EQ(f.PageControl_Prommer().count(), 2);
  EXPECT_EQ(f.PageControl_Prommer().tabText(0), "Flash");
  EXPECT_EQ(f.PageControl_Prommer().tabText(1), "HL FUSES");
  EXPECT_EQ(f.PageControl_Prommer().currentIndex(), 1);
  EXPECT_EQ(f.Edit_Flash_Quelle().text().toStdString(), (ordner_ / "p" / "test.hex").string());

  f.Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // A serial programmer: its adapter's port is found by name; the automatic
  // choice stores nothing.
  Auswaehlen(f.ComboBox_PrommerTyp(), Index_von(f.ComboBox_PrommerTyp(), "Arduino-Bootloader an FTDI-Wandler FT232R (arduino)"));
  EXPECT_EQ(e.Prommer_Index, 2);
  EXPECT_EQ(Texte(f.ComboBoxPort()), (QStringList{"/dev/ttyS0 = ", "/dev/ttyUSB0 = FT232R USB UART"}));
  EXPECT_EQ(f.ComboBoxPort().currentIndex(), 1);
  EXPECT_FALSE(f.ComboBoxPort().lineEdit()->isReadOnly());
  EXPECT_EQ(Texte(f.ListBox_Meldungen()).last(), "COM-Port für Prommer wurde gefunden ...");
  EXPECT_EQ(Bild(f.Image_PROMMER()), Erwartetes_Bild(bilder / "arduino.png", f.Image_PROMMER()));
  EXPECT_EQ(e.Port_Name, "alt");

  Auswaehlen(f.ComboBoxPort(), 0);
  EXPECT_EQ(e.Port_Name, "/dev/ttyS0");
  EXPECT_EQ(e.Port_Typ, "");

  // A port no list shows is typed.
  QLineEdit& port = *f.ComboBoxPort().lineEdit();
  port.selectAll();
  QTest::keyClicks(&port, "/dev/pts/77");
  QTest::keyClick(&port, Qt::Key_Return);
  EXPECT_EQ(e.Port_Name, "/dev/pts/77");
  EXPECT_EQ(f.Steuerung().Ports().Eingegebener_Port(), "/dev/pts/77");
  EXPECT_EQ(f.ComboBoxPort().currentText(), "/dev/pts/77");

  // The debugger holds that port: no command runs on it.
  p.Debugger().Port_belegt = [](const std::string& belegt) { return belegt == "/dev/pts/77"; };
  QTest::mouseClick(&f.Button_Read_Fuses(), Qt::LeftButton);
  EXPECT_EQ(Texte(f.ListBox_Meldungen()).last(),
            "*** Fehler: der Port </dev/pts/77> ist vom Debugger belegt, bitte dort zuerst trennen");
  EXPECT_FALSE(f.Steuerung().Laeuft());
  EXPECT_TRUE(f.Button_Read_Fuses().isEnabled());
  EXPECT_TRUE(Kindprozesse().empty());

  ports->ports.push_back({"/dev/ttyACM0", "Arduino Uno"});
  QTest::mouseClick(&f.Button_Ports_neu_einlesen(), Qt::LeftButton);
  EXPECT_EQ(f.ComboBoxPort().count(), 3);
  EXPECT_EQ(f.ComboBoxPort().currentIndex(), 1);

  Tab_klicken(f.PageControl_Prommer(), 0);
  EXPECT_EQ(f.PageControl_Prommer().currentIndex(), 0);
  EXPECT_EQ(e.PageControl_Index, 0);

  // "suchen": the dialog starts in the program folder.
  QString startordner;
  f.Datei_Dialog_setzen([&](const QString& ordner) {
    startordner = ordner;
    return QStringLiteral("/home/anna/blink.hex");
  });
  QTest::mouseClick(&f.Button_Flash_Quelle_suchen(), Qt::LeftButton);
  EXPECT_EQ(startordner.toStdString(), programm_.string());
  EXPECT_EQ(f.Edit_Flash_Quelle().text(), "/home/anna/blink.hex");
  EXPECT_EQ(f.Steuerung().Edit_Flash_Quelle(), "/home/anna/blink.hex");
  // Typed into the edit, the path counts as well.
  f.Edit_Flash_Quelle().selectAll();
  QTest::keyClicks(&f.Edit_Flash_Quelle(), "/tmp/x.hex");
  EXPECT_EQ(f.Steuerung().Edit_Flash_Quelle(), "/tmp/x.hex");

  Tab_klicken(f.PageControl_Prommer(), 1);
  QTest::mouseClick(&f.Button_Close(), Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(e.PageControl_Index, 1);
}

constexpr const char* kFuseDatei =
    "BH7 RSTDISBL\nBH6 not used\nBH5 SPIEN\nBH4 WDTON\nBH3 EESAVE\nBH2 BOOTSZ1\nBH1 BOOTSZ0\nBH0 BOOTRST\n"
    "BL7 CKDIV8\nBL6 CKOUT\nBL5 SUT1\nBL4 SUT0\nBL3 CKSEL3\nBL2 CKSEL2\nBL1 CKSEL1\nBL0 not used\n"
    "CBH D9\nCBL 62\nCTC Werkseinstellung\nCT1 intern 8 MHz\nCT3 ohne Bootloader\n";

TEST_F(Zielwerkzeug_Fenster, FuseSeiteSperrtUnbenutzteBitsUndFolgtJederAuswahl) {
  Eigene_Controller_Tabelle();
  Controller_Tabelle_aendern("FUS atmega328p.fus", "FUS probe.fus");
  Fuse_Datei("probe.fus", kFuseDatei);
  Programm& p = Mit_Einstellungen("[Device]\nDevice_Index=5\n[Prommer]\nPrommer_Index=9\nPageControl_Index=1\n");
  TForm_Prommer& f = p.Form_Prommer();
  f.Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  ASSERT_EQ(f.PageControl_Prommer().currentIndex(), TForm_Prommer::SEITE_FUSES);
  QListWidget& h = f.CheckListBox_HFuses();
  QListWidget& l = f.CheckListBox_LFuses();
  EXPECT_EQ(Texte(h), (QStringList{"RSTDISBL", "not used", "SPIEN", "WDTON", "EESAVE", "BOOTSZ1", "BOOTSZ0", "BOOTRST"}));
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "??");

  // The bits are edited once the bytes are read (from a chip that holds
  // $FF in both).
  Stk500_Peer peer;
  peer.Fuses_setzen(0xFF, 0xFF);
  QLineEdit& port = *f.ComboBoxPort().lineEdit();
  port.selectAll();
  QTest::keyClicks(&port, QString::fromStdString(peer.Port()));
  QTest::keyClick(&port, Qt::Key_Return);
  QTest::mouseClick(&f.Button_Read_Fuses(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Steuerung().Laeuft(); }, 30'000));
  ASSERT_EQ(f.Edit_FUSE_Hfuse().text(), "FF");
  ASSERT_EQ(f.Edit_FUSE_Lfuse().text(), "FF");

  // Unused bits are disabled and cannot be toggled; the others can.
  const struct {
    QListWidget* liste;
    int zeile;
    bool aktiv;
    const char* h;
    const char* l;
  } klicks[] = {
      {&h, 1, false, "FF", "FF"},
      {&l, 7, false, "FF", "FF"},
      {&h, 0, true, "7F", "FF"},
      {&l, 6, true, "7F", "FD"},
      {&h, 0, true, "FF", "FD"},
  };
  for (const auto& k : klicks) {
    SCOPED_TRACE(k.liste->item(k.zeile)->text().toStdString());
    const Qt::CheckState vorher = k.liste->item(k.zeile)->checkState();
    EXPECT_EQ(k.liste->item(k.zeile)->flags().testFlag(Qt::ItemIsEnabled), k.aktiv);
    Haken_klicken(*k.liste, k.zeile);
    EXPECT_EQ(k.liste->item(k.zeile)->checkState() != vorher, k.aktiv);
    EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), k.h);
    EXPECT_EQ(f.Edit_FUSE_Lfuse().text(), k.l);
  }

  // "Uebernehmen" stands beside the read and write buttons; a click on it
  // changes nothing: no byte, no tick, no line, no run.
  QPushButton& uebernehmen = f.Button_Change_Fuses();
  EXPECT_EQ(uebernehmen.text(), "Uebernehmen");
  EXPECT_TRUE(uebernehmen.isVisible() && uebernehmen.isEnabled());
  EXPECT_EQ(uebernehmen.parentWidget(), f.Button_Write_Fuses().parentWidget());
  const QStringList meldungen_vorher = Texte(f.ListBox_Meldungen());
  const QStringList haken_vorher = Texte(h);
  QTest::mouseClick(&uebernehmen, Qt::LeftButton);
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "FF");
  EXPECT_EQ(f.Edit_FUSE_Lfuse().text(), "FD");
  EXPECT_EQ(f.Steuerung().Fuse_H(), 0xFF);
  EXPECT_EQ(f.Steuerung().Fuse_L(), 0xFD);
  EXPECT_EQ(Texte(f.ListBox_Meldungen()), meldungen_vorher);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(l.item(i)->checkState(), i == 6 ? Qt::Checked : Qt::Unchecked) << i;
  EXPECT_EQ(Texte(h), haken_vorher);
  EXPECT_FALSE(f.Steuerung().Laeuft());
  EXPECT_TRUE(Kindprozesse().empty());

  // Preset C only; its empty text line is hidden.
  const TForm_Prommer::Preset_Elemente& c = f.Preset(0);
  EXPECT_TRUE(c.Button->isVisible());
  EXPECT_EQ(c.Button->text(), "Werkseinstellung");
  EXPECT_EQ(c.Labels[0]->text(), "H=D9H  L=62H");
  EXPECT_EQ(c.Labels[1]->text(), "intern 8 MHz");
  EXPECT_FALSE(c.Labels[2]->isVisible());
  EXPECT_EQ(c.Labels[3]->text(), "ohne Bootloader");
  EXPECT_TRUE(c.Bild->isVisible());
  EXPECT_FALSE(f.Preset(1).Button->isVisible());
  EXPECT_FALSE(f.Preset(2).Button->isVisible());

  // The device window selects the ATmega8 while the page is visible: bit
  // texts and presets are the ATmega8's at once.
  TForm_Device& d = p.Form_Device();
  d.Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  Auswaehlen(d.ComboBox_ATMEGA_Typ(), 0);
  EXPECT_EQ(f.Edit_ATMEGA_Typ().text(), "ATMEGA8");
  EXPECT_TRUE(h.item(1)->flags().testFlag(Qt::ItemIsEnabled));
  EXPECT_EQ(c.Labels[0]->text(), "H=D9H  L=E1H");
  EXPECT_TRUE(f.Preset(1).Button->isVisible());
  EXPECT_EQ(f.Preset(1).Button->text(), "Quarz 16 MHz");
  EXPECT_EQ(f.Preset(1).Labels[0]->text(), "H=C9H  L=FFH");
}

// The system's list names ports by their device path; a pseudo-terminal is
// never among them (it is typed).
TEST(Qt_Ports, GeraetepfadeOhnePseudoterminal) {
  Stk500_Peer peer;
  for (const REC_Port_Liste& p : Qt_Port_Liste_Quelle().Ports_auflisten()) {
    EXPECT_EQ(p.Port_Name.rfind("/dev/", 0), 0u) << p.Port_Name;
    EXPECT_NE(p.Port_Name, peer.Port());
  }
}

}  // namespace
}  // namespace tivora::test

#include "zielwerkzeuge_fenster_test.moc"
