// The programmer window with the real avrdude against the programmer peer
// on a pseudo-terminal, driven by clicks on its buttons: a compiled flash
// image written, the signature right and wrong (the device window follows
// the controller found), fuses read, edited bit by bit and written (never
// before they were read), a preset, the controls while a run is active, a
// run that goes on while the window is closed, leaving the program during a
// write, and compile and program through the main window's entry points,
// proven in the simulator, and its failure; no avrdude on a missing image.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <regex>

#include "compiler/uebersetzung.h"
#include "ide/compile_lampe.h"
#include "ide/hauptfenster.h"
#include "ide/kern/meldungsliste.h"
#include "tests/sim/intel_hex.h"
#include "tests/sim/simulator.h"
#include "tests/prommer/stk500_peer.h"
#include "tools/debugger.h"
#include "tools/fenster/bildflaeche.h"
#include "tools/fenster/form_debugger.h"
#include "tools/fenster/form_device.h"
#include "tools/fenster/form_prommer.h"
#include "tools/fenster/meldungen_liste.h"
#include "tests/ide/zielwerkzeuge_hilfen.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

constexpr int kLaufGrenzeMs = 30'000;

constexpr const char* kSumme =
    "PROGRAM Summe;\n"
    "DEVICE = ATMEGA328P;\n"
    "VAR I : BYTE; S : WORD;\n"
    "BEGIN\n"
    "  S := 0;\n"
    "  FOR I := 1 TO 100 DO\n"
    "    S := S + BYTETOWORD(I);\n"
    "  ENDFOR;\n"
    "END Summe.\n";

std::string Alle(const QStringList& zeilen) { return zeilen.join('\n').toStdString(); }

const QString kErfolg = QStringLiteral("... avrdude wurde erfolgreich beendet (Exit-Code 0)");

class Programmer_mit_Avrdude : public Zielwerkzeug_Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(Kindprozesse().empty()) << "avrdude laeuft noch";
    Zielwerkzeug_Test::TearDown();
  }

  // Starts the program with the STK500v1 programmer on `port` and the
  // ATmega328P, and shows the programmer window on page `seite`.
  TForm_Prommer& Programmer_zeigen(const std::string& port, int seite, const std::string& quelle = "") {
    Programm& p = Mit_Einstellungen("[Device]\nDevice_Index=5\n[Prommer]\nPrommer_Index=9\nPageControl_Index=" +
                                        std::to_string(seite) + "\n",
                                    "summe", quelle);
    TForm_Prommer& f = p.Form_Prommer();
    f.Anzeigen();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.ComboBox_PrommerTyp().currentText(), "STK500 Version 1 (stk500v1)");
    QLineEdit& feld = *f.ComboBoxPort().lineEdit();
    feld.selectAll();
    QTest::keyClicks(&feld, QString::fromStdString(port));
    QTest::keyClick(&feld, Qt::Key_Return);
    EXPECT_EQ(f.Steuerung().Ports().Gewaehlter_Port(), port);
    return f;
  }

  // Clicks the button and lets the window run until the tool has ended.
  void Klicken_und_warten(TForm_Prommer& f, QPushButton& knopf) {
    ASSERT_TRUE(knopf.isVisible() && knopf.isEnabled()) << knopf.text().toStdString();
    QTest::mouseClick(&knopf, Qt::LeftButton);
    Ende_abwarten(f);
  }
  void Ende_abwarten(TForm_Prommer& f) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Steuerung().Laeuft(); }, kLaufGrenzeMs)) << "avrdude lief zu lange";
  }
  QStringList Meldungen(TForm_Prommer& f) { return Texte(f.ListBox_Meldungen()); }

  // The fuse page shows no byte: both hexadecimal edits "??" and every box
  // of both lists half set.
  void Fuse_Seite_unbekannt(TForm_Prommer& f, const char* wann) {
    SCOPED_TRACE(wann);
    EXPECT_EQ(f.Edit_FUSE_Hfuse().text().toStdString(), "??");
    EXPECT_EQ(f.Edit_FUSE_Lfuse().text().toStdString(), "??");
    for (QListWidget* liste : {&f.CheckListBox_HFuses(), &f.CheckListBox_LFuses()})
      for (int i = 0; i < 8; ++i) EXPECT_EQ(liste->item(i)->checkState(), Qt::PartiallyChecked) << i;
  }

  // The flash image of a ".hex" file, as a chip holds it.
  static std::vector<uint8_t> Abbild(const fs::path& hex) {
    std::vector<uint8_t> bytes;
    for (const sim::Hex_Block& b : sim::Hex_lesen(hex)) {
      if (bytes.size() < b.adresse + b.daten.size()) bytes.resize(b.adresse + b.daten.size(), 0xFF);
      std::copy(b.daten.begin(), b.daten.end(), bytes.begin() + b.adresse);
    }
    return bytes;
  }
};

TEST_F(Programmer_mit_Avrdude, SchreibeFlashMitGesperrtenBefehlenWaehrendDesLaufs) {
  Stk500_Peer peer;
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FLASH, kSumme);
  const Uebersetzungs_Ergebnis e = p_->Form_TV().Compiler_starten();
  ASSERT_TRUE(e.Erfolgreich());
  p_->Programmer().Hex_Datei_setzen();
  EXPECT_EQ(f.Edit_Flash_Quelle().text().toStdString(), e.HEX_Datei.string());

  QTest::mouseClick(&f.Button_Write_Flash(), Qt::LeftButton);
  // While the tool runs, every command is disabled; closing stays possible.
  ASSERT_TRUE(f.Steuerung().Laeuft());
  for (QWidget* w : std::initializer_list<QWidget*>{
           &f.ComboBox_PrommerTyp(), &f.ComboBoxPort(), &f.Button_Ports_neu_einlesen(), &f.Edit_Flash_Quelle(),
           &f.Button_Flash_Quelle_suchen(), &f.Button_Write_Flash(), &f.Button_Read_Signature(),
           &f.CheckListBox_HFuses(), &f.CheckListBox_LFuses(), &f.Button_Read_Fuses(), &f.Button_Write_Fuses(),
           &f.Button_Send_Line(), f.Preset(0).Button})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(f.Button_Close().isEnabled());
  EXPECT_EQ(f.Edit_AVRDUDE().text().toStdString(),
            "avrdude -p m328p -c stk500v1 -P " + peer.Port() + " -U flash:w:\"" + e.HEX_Datei.string() + "\":i");
  Ende_abwarten(f);
  EXPECT_TRUE(f.Button_Write_Flash().isEnabled());
  EXPECT_TRUE(f.ComboBox_PrommerTyp().isEnabled());

  const std::vector<uint8_t> bild = Abbild(e.HEX_Datei);
  const QStringList m = Meldungen(f);
  EXPECT_TRUE(m.contains(QString("avrdude: %1 bytes of flash verified").arg(bild.size()))) << Alle(m);
  EXPECT_EQ(m.last(), kErfolg);
  const std::vector<uint8_t> flash = peer.Flash();
  EXPECT_TRUE(std::equal(bild.begin(), bild.end(), flash.begin()));
  EXPECT_EQ(peer.Zaehler().Chip_Erase, 1);
}

// The compiled image renamed: "Schreibe Flash" names the file the
// "Hex-Datei" field holds and why it cannot be written, avrdude is not
// started and the board hears nothing; compile and program through the main
// window's entry point says the same there, in red. With the file back, the
// same button writes it.
TEST_F(Programmer_mit_Avrdude, SchreibeFlashStartetAvrdudeNichtOhneAbbild) {
  Stk500_Peer peer;
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FLASH, kSumme);
  const Uebersetzungs_Ergebnis e = p_->Form_TV().Compiler_starten();
  ASSERT_TRUE(e.Erfolgreich());
  p_->Programmer().Hex_Datei_setzen();
  const fs::path weg = e.HEX_Datei.string() + ".weg";
  fs::rename(e.HEX_Datei, weg);

  QTest::mouseClick(&f.Button_Write_Flash(), Qt::LeftButton);
  EXPECT_FALSE(f.Steuerung().Laeuft());
  EXPECT_TRUE(Kindprozesse().empty());
  const QString meldung = QString::fromStdString("*** Fehler: Die Datei <" + e.HEX_Datei.string() +
                                                 "> ist nicht vorhanden - avrdude wurde nicht gestartet");
  EXPECT_EQ(Meldungen(f).mid(Meldungen(f).size() - 2),
            (QStringList{"AVRDUDE Parameter wurden generiert ...", meldung}))
      << Alle(Meldungen(f));
  EXPECT_TRUE(f.Button_Write_Flash().isEnabled());

  bool fertig = false;
  EXPECT_FALSE(p_->Programmer().Programmer_starten([&](const Programmier_Ergebnis&) { fertig = true; }));
  const Meldungsliste& haupt = p_->Meldungen();
  ASSERT_GT(haupt.Anzahl(), 0u);
  EXPECT_EQ(QString::fromStdString(haupt.Zeilen().back()), meldung);
  EXPECT_EQ(haupt.Zeichenfarbe(haupt.Anzahl() - 1), FARBE_ROT);
  EXPECT_FALSE(fertig);
  EXPECT_EQ(peer.Zaehler().Befehle, 0) << "avrdude talked to the board";

  fs::rename(weg, e.HEX_Datei);
  Klicken_und_warten(f, f.Button_Write_Flash());
  EXPECT_EQ(Meldungen(f).last(), kErfolg) << Alle(Meldungen(f));
  const std::vector<uint8_t> bild = Abbild(e.HEX_Datei);
  EXPECT_TRUE(std::equal(bild.begin(), bild.end(), peer.Flash().begin()));
}

TEST_F(Programmer_mit_Avrdude, LeseSignaturRichtigUndFalschDasDeviceFensterFolgt) {
  Stk500_Peer m328p;
  TForm_Prommer& f = Programmer_zeigen(m328p.Port(), TForm_Prommer::SEITE_FLASH);
  Klicken_und_warten(f, f.Button_Read_Signature());
  EXPECT_TRUE(Meldungen(f).contains("Device Signature ist richtig")) << Alle(Meldungen(f));
  EXPECT_EQ(f.Edit_Device_Signature().text(), "1e950f");

  // An ATmega8 answers: the table search selects it as the user would.
  Stk500_Peer m8(Stk500_Controller::ATmega8());
  QLineEdit& feld = *f.ComboBoxPort().lineEdit();
  feld.selectAll();
  QTest::keyClicks(&feld, QString::fromStdString(m8.Port()));
  QTest::keyClick(&feld, Qt::Key_Return);
  Klicken_und_warten(f, f.Button_Read_Signature());
  const QStringList m = Meldungen(f);
  EXPECT_TRUE(m.contains("*** Fehler: die vorgegebene Device Signature <1E950F> stimmt nicht mit der gelesenen "
                         "Device Signature <1e9307> ueberein"))
      << Alle(m);
  // avrdude itself refuses the wrong chip; the run says so last.
  EXPECT_EQ(m.mid(m.size() - 2), (QStringList{"ATMEGA-Device zur gelesenen Signatur gefunden: ATmega8",
                                              "*** Fehler: avrdude wurde mit dem Fehlercode 1 beendet"}))
      << Alle(m);
  EXPECT_EQ(f.Edit_Device_Signature().text(), "1e9307");
  EXPECT_EQ(f.Edit_ATMEGA_Typ().text(), "ATMEGA8");
  EXPECT_EQ(f.Preset(0).Labels[0]->text(), "H=D9H  L=E1H");
  TForm_Device& d = p_->Form_Device();
  EXPECT_EQ(d.ComboBox_ATMEGA_Typ().currentText(), "ATmega8 (m8)");
  EXPECT_EQ(Bild(d.Image_ATMEGA()),
            Bild_einpassen(programm_ / "tv_device" / "picture" / "atmega8.png", d.Image_ATMEGA().size()).toImage());
  EXPECT_EQ(p_->Einstellungen().Device_Index, 0);
}

TEST_F(Programmer_mit_Avrdude, FusesLesenBitAendernSchreibenUndPreset) {
  Stk500_Peer peer;
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FUSES);
  QListWidget& h = f.CheckListBox_HFuses();
  // Right after the start the bytes were never read: the page shows them
  // unknown, and "Schreibe Fuses" refuses and starts no run.
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "??");
  QTest::mouseClick(&f.Button_Write_Fuses(), Qt::LeftButton);
  EXPECT_FALSE(f.Steuerung().Laeuft());
  EXPECT_TRUE(Kindprozesse().empty());
  EXPECT_EQ(Meldungen(f).last(),
            "*** Fehler: es wurde nichts geschrieben - die Fuses dieses Controllers sind unbekannt, bitte zuerst "
            "\"Lese Fuses\" oder eine Voreinstellung waehlen");
  EXPECT_EQ(f.Edit_AVRDUDE().text(), "");
  EXPECT_EQ(peer.Zaehler().Fuses_geschrieben, 0);
  EXPECT_EQ(peer.Zustand().HFuse, 0xD9);

  Klicken_und_warten(f, f.Button_Read_Fuses());
  EXPECT_EQ(Meldungen(f).mid(Meldungen(f).size() - 2), (QStringList{"... FUSES gelesen", kErfolg}))
      << Alle(Meldungen(f));
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "D9");
  EXPECT_EQ(f.Edit_FUSE_Lfuse().text(), "62");
  // 0xD9: bits 5, 2 and 1 programmed.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(h.item(i)->checkState() == Qt::Checked, i == 2 || i == 5 || i == 6) << i;

  // EESAVE (bit 3) programmed, written and read back.
  Haken_klicken(h, 4);
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "D1");
  Klicken_und_warten(f, f.Button_Write_Fuses());
  EXPECT_EQ(peer.Zustand().HFuse, 0xD1);
  EXPECT_EQ(peer.Zustand().LFuse, 0x62);
  // "Ausfuerhren" runs the shown command once more: the chip, changed
  // meanwhile, gets the bytes again.
  peer.Fuses_setzen(0x62, 0xD9);
  Klicken_und_warten(f, f.Button_Send_Line());
  EXPECT_EQ(peer.Zustand().HFuse, 0xD1);
  Klicken_und_warten(f, f.Button_Read_Fuses());
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text(), "D1");
  EXPECT_EQ(h.item(4)->checkState(), Qt::Checked);

  // Preset D ("Quarz 16 MHz"): written, then read back into the lists.
  const TForm_Prommer::Preset_Elemente& d = f.Preset(1);
  EXPECT_EQ(d.Button->text(), "Quarz 16 MHz");
  EXPECT_EQ(d.Labels[0]->text(), "H=D9H  L=FFH");
  Klicken_und_warten(f, *d.Button);
  EXPECT_EQ(peer.Zustand().HFuse, 0xD9);
  EXPECT_EQ(peer.Zustand().LFuse, 0xFF);
  EXPECT_EQ(Meldungen(f).mid(Meldungen(f).size() - 2), (QStringList{"... FUSES gelesen", kErfolg}))
      << Alle(Meldungen(f));
  EXPECT_EQ(f.Edit_FUSE_Lfuse().text(), "FF");
  EXPECT_EQ(f.CheckListBox_LFuses().item(0)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(d.Button->isEnabled());
}

// Fuses read from the ATmega328P, then the ATmega8 selected in the device
// window: the bytes belong to the controller before and a write is refused,
// so the page shows no bit and no value of it: both hexadecimal edits "??",
// every box half set, and a click on a box changes nothing. A read of the
// newly selected controller shows its bytes again.
TEST_F(Programmer_mit_Avrdude, NachDemWechselDesControllersZeigtDieFuseSeiteKeineAltenWerte) {
  Stk500_Peer peer;
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FUSES);
  QListWidget& h = f.CheckListBox_HFuses();
  Fuse_Seite_unbekannt(f, "nach dem Start");

  Klicken_und_warten(f, f.Button_Read_Fuses());
  ASSERT_EQ(f.Edit_FUSE_Hfuse().text().toStdString(), "D9");
  ASSERT_EQ(h.item(2)->checkState(), Qt::Checked);

  TForm_Device& d = p_->Form_Device();
  d.Anzeigen();
  Auswaehlen(d.ComboBox_ATMEGA_Typ(), 0);
  ASSERT_EQ(f.Edit_ATMEGA_Typ().text().toStdString(), "ATMEGA8");
  Fuse_Seite_unbekannt(f, "nach dem Wechsel");
  const std::string unbekannte_fuses =
      "*** Fehler: die Fuses dieses Controllers sind unbekannt, bitte zuerst \"Lese Fuses\" oder eine "
      "Voreinstellung waehlen";
  Haken_klicken(h, 4);
  EXPECT_EQ(Meldungen(f).last().toStdString(), unbekannte_fuses);
  Fuse_Seite_unbekannt(f, "nach einem Klick");
  QTest::mouseClick(&f.Button_Write_Fuses(), Qt::LeftButton);
  EXPECT_FALSE(f.Steuerung().Laeuft());
  Fuse_Seite_unbekannt(f, "nach Schreibe Fuses");
  EXPECT_EQ(peer.Zaehler().Fuses_geschrieben, 0);

  Auswaehlen(d.ComboBox_ATMEGA_Typ(), 5);
  ASSERT_EQ(f.Edit_ATMEGA_Typ().text().toStdString(), "ATMEGA328P");
  Fuse_Seite_unbekannt(f, "zurueck beim ATmega328P");
  Klicken_und_warten(f, f.Button_Read_Fuses());
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text().toStdString(), "D9");
  EXPECT_EQ(f.Edit_FUSE_Lfuse().text().toStdString(), "62");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(h.item(i)->checkState() == Qt::Checked, i == 2 || i == 5 || i == 6) << i;
}

// "Lese Fuses" on the ATmega328P, then the ATmega168 chosen in the device
// window: the command line still reads the 328P's fuses, and "Ausfuerhren"
// refuses to run it, so the 168's page never shows the bytes of the 328P
// under its own bit texts, and "Schreibe Fuses" has nothing to write.
TEST_F(Programmer_mit_Avrdude, AusfuehrenWiederholtDasLesenDerFusesNichtFuerEinenAnderenController) {
  Stk500_Peer peer;
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FUSES);
  QListWidget& h = f.CheckListBox_HFuses();
  Klicken_und_warten(f, f.Button_Read_Fuses());
  ASSERT_EQ(f.Edit_FUSE_Hfuse().text().toStdString(), "D9");
  const QString lesen = f.Edit_AVRDUDE().text();
  ASSERT_TRUE(lesen.contains(" -p m328p ") && lesen.contains("hfuse:r:")) << lesen.toStdString();

  TForm_Device& d = p_->Form_Device();
  d.Anzeigen();
  Auswaehlen(d.ComboBox_ATMEGA_Typ(), 4);
  ASSERT_EQ(f.Edit_ATMEGA_Typ().text().toStdString(), "ATMEGA168");
  EXPECT_EQ(f.Edit_AVRDUDE().text(), lesen);
  EXPECT_EQ(h.item(7)->text().toStdString(), "BODLEVEL0 - Unterspannungsschwelle, Bit 0");
  Fuse_Seite_unbekannt(f, "nach dem Wechsel");

  QTest::mouseClick(&f.Button_Send_Line(), Qt::LeftButton);
  EXPECT_FALSE(f.Steuerung().Laeuft());
  EXPECT_TRUE(Kindprozesse().empty());
  EXPECT_EQ(Meldungen(f).last().toStdString(),
            "*** Fehler: der Fuse-Befehl wurde nicht ausgefuehrt - er wurde fuer den Controller <ATmega328P> "
            "erzeugt, gewaehlt ist jetzt <ATmega168>, bitte \"Lese Fuses\" oder \"Schreibe Fuses\" neu waehlen");
  Fuse_Seite_unbekannt(f, "nach Ausfuerhren");

  // No box can be ticked and no byte of the 168 is written.
  Haken_klicken(h, 7);
  Fuse_Seite_unbekannt(f, "nach einem Klick");
  QTest::mouseClick(&f.Button_Write_Fuses(), Qt::LeftButton);
  EXPECT_FALSE(f.Steuerung().Laeuft());
  EXPECT_EQ(Meldungen(f).last().toStdString(),
            "*** Fehler: es wurde nichts geschrieben - die Fuses dieses Controllers sind unbekannt, bitte zuerst "
            "\"Lese Fuses\" oder eine Voreinstellung waehlen");
  EXPECT_FALSE(f.Edit_AVRDUDE().text().contains("hfuse:w:")) << f.Edit_AVRDUDE().text().toStdString();
  QTest::mouseClick(&f.Button_Send_Line(), Qt::LeftButton);
  EXPECT_FALSE(f.Steuerung().Laeuft());
  Fuse_Seite_unbekannt(f, "nach Schreibe Fuses");
  EXPECT_EQ(peer.Zaehler().Fuses_geschrieben, 0);
  EXPECT_EQ(peer.Zustand().HFuse, 0xD9);
  EXPECT_EQ(peer.Zustand().LFuse, 0x62);

  // Back on the ATmega328P the read runs again.
  Auswaehlen(d.ComboBox_ATMEGA_Typ(), 5);
  EXPECT_EQ(f.Edit_AVRDUDE().text(), QString());
  Klicken_und_warten(f, f.Button_Read_Fuses());
  EXPECT_EQ(f.Edit_AVRDUDE().text(), lesen);
  Klicken_und_warten(f, f.Button_Send_Line());
  EXPECT_EQ(Meldungen(f).last(), kErfolg) << Alle(Meldungen(f));
  EXPECT_EQ(f.Edit_FUSE_Hfuse().text().toStdString(), "D9");
  EXPECT_EQ(f.Edit_FUSE_Lfuse().text().toStdString(), "62");
}

// "Schließen" (or the title bar) during a flash write only hides the
// window: the write goes on to its end, and the window shows how it ended
// when it is opened again. Leaving the program during a write asks first;
// "Nein" keeps program and write, "Ja" ends the tool.
TEST_F(Programmer_mit_Avrdude, SchliessenLaesstDenLaufWeiterlaufenNurDasBeendenDesProgrammsEndetIhn) {
  Stk500_Peer peer;
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FLASH, kSumme);
  const Uebersetzungs_Ergebnis e = p_->Form_TV().Compiler_starten();
  ASSERT_TRUE(e.Erfolgreich());
  p_->Programmer().Hex_Datei_setzen();
  const std::vector<uint8_t> bild = Abbild(e.HEX_Datei);

  // The board answers late: the write is still waiting when the window closes.
  for (const bool durch_rahmen : {false, true}) {
    SCOPED_TRACE(durch_rahmen ? "Rahmen" : "Schließen");
    peer.Flash_setzen({});
    peer.Schweigen(true);
    f.Anzeigen();
    QTest::mouseClick(&f.Button_Write_Flash(), Qt::LeftButton);
    ASSERT_TRUE(f.Steuerung().Laeuft());
    if (durch_rahmen) f.close();
    else QTest::mouseClick(&f.Button_Close(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    QTest::qWait(200);
    EXPECT_TRUE(f.Steuerung().Laeuft());
    EXPECT_FALSE(Kindprozesse().empty());

    peer.Schweigen(false);
    Ende_abwarten(f);
    EXPECT_TRUE(std::equal(bild.begin(), bild.end(), peer.Flash().begin()));
    f.Anzeigen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QStringList m = Meldungen(f);
    EXPECT_TRUE(m.contains(QString("avrdude: %1 bytes of flash verified").arg(bild.size()))) << Alle(m);
    EXPECT_EQ(m.last(), kErfolg) << Alle(m);
    EXPECT_TRUE(f.Button_Write_Flash().isEnabled());
  }

  // Leaving the program while the write waits for the board.
  TForm_TV& haupt = p_->Form_TV();
  p_->Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
  peer.Flash_setzen({});
  peer.Schweigen(true);
  QTest::mouseClick(&f.Button_Write_Flash(), Qt::LeftButton);
  ASSERT_TRUE(f.Steuerung().Laeuft());
  QWidget* beenden = haupt.ToolBar1().widgetForAction(haupt.Werkzeug(Werkzeugknopf::Beenden));
  beenden_antwort_ = false;
  QTest::mouseClick(beenden, Qt::LeftButton);
  ASSERT_EQ(beenden_fragen_.size(), 1u);
  EXPECT_EQ(beenden_fragen_[0],
            "avrdude schreibt gerade den Flash-Speicher des Controllers.\nWird TIVORA jetzt beendet, bricht der "
            "Schreibvorgang ab und der Controller bleibt halb beschrieben.\n\nTrotzdem beenden?");
  EXPECT_TRUE(haupt.isVisible());
  EXPECT_TRUE(f.Steuerung().Laeuft());
  EXPECT_FALSE(Kindprozesse().empty());

  beenden_antwort_ = true;
  QTest::mouseClick(beenden, Qt::LeftButton);
  EXPECT_EQ(beenden_fragen_.size(), 2u);
  EXPECT_FALSE(haupt.isVisible());
  Schliessen();
  EXPECT_TRUE(Kindprozesse().empty());
  EXPECT_EQ(peer.Zaehler().Seiten_geschrieben, 2 * static_cast<int>((bild.size() + 127) / 128));
}

// Compile and program as the main window does it: a compile through the
// main window, the ".hex" handed over, the programmer started through the
// entry point; the peer's image runs in the simulator.
TEST_F(Programmer_mit_Avrdude, KompilierenUndProgrammierenUeberDieEinstiegspunkte) {
  Stk500_Peer peer;
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FUSES, kSumme);
  Programm& p = *p_;
  TForm_Device& d = p.Form_Device();
  d.Anzeigen();
  Auswaehlen(d.ComboBox_ATMEGA_Typ(), 0);  // the user had the ATmega8
  ASSERT_EQ(p.Einstellungen().Device_Index, 0);

  Uebersetzungs_Optionen optionen;
  optionen.MAP_Datei = true;
  const Uebersetzungs_Ergebnis e = p.Form_TV().Compiler_starten(optionen);
  ASSERT_TRUE(e.Erfolgreich());
  EXPECT_EQ(e.DEFINE_Index, 5);
  p.Programmer().Hex_Datei_setzen();
  // The program's controller is shown everywhere; the stored choice stays.
  EXPECT_EQ(d.ComboBox_ATMEGA_Typ().currentText(), "ATmega328P (m328p)");
  EXPECT_EQ(Bild(d.Image_ATMEGA()),
            Bild_einpassen(programm_ / "tv_device" / "picture" / "atmega328p.png", d.Image_ATMEGA().size()).toImage());
  EXPECT_EQ(f.Edit_ATMEGA_Typ().text(), "ATMEGA328P");
  EXPECT_EQ(p.Einstellungen().Device_Index, 0);

  p.Einstellungen().PageControl_Index = 0;
  int fertig = 0;
  Programmier_Ergebnis ergebnis;
  const auto fertig_zaehlen = [&](const Programmier_Ergebnis& r) {
    ++fertig;
    ergebnis = r;
  };
  ASSERT_TRUE(p.Programmer().Programmer_starten(fertig_zaehlen));
  EXPECT_EQ(f.PageControl_Prommer().currentIndex(), TForm_Prommer::SEITE_FLASH);
  EXPECT_EQ(f.Edit_Flash_Quelle().text().toStdString(), e.HEX_Datei.string());
  EXPECT_FALSE(p.Programmer().Programmer_starten(fertig_zaehlen));  // one run at a time
  EXPECT_TRUE(QTest::qWaitFor([&] { return fertig > 0; }, kLaufGrenzeMs));
  QTest::qWait(50);
  EXPECT_EQ(fertig, 1);
  EXPECT_TRUE(ergebnis.Erfolgreich);
  EXPECT_EQ(ergebnis.Exit_Code, 0);
  EXPECT_EQ(peer.Zaehler().Chip_Erase, 1);
  EXPECT_EQ(Meldungen(f).filter("bytes of flash verified").size(), 1) << Alle(Meldungen(f));

  const fs::path aus_peer = ordner_ / "aus_peer.hex";
  Intel_Hex_schreiben(aus_peer.string(), peer.Flash());
  sim::Simulator s("ATMEGA328P");
  s.laden(aus_peer, "", p.Uebersetzung().Assembler().MAP_Datei());
  const sim::Laufergebnis lauf = s.bis_halt(5'000'000);
  ASSERT_EQ(lauf.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(lauf);
  EXPECT_EQ(s.wert("S", 2), 5050u);
}

// The same from the tool button "Kompilieren und Programmieren": one click
// compiles, writes the image through the real avrdude into the peer and
// reports the time of both.
TEST_F(Programmer_mit_Avrdude, KompilierenUndProgrammierenMitEinemKlick) {
  Stk500_Peer peer;
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FUSES, kSumme);
  Programm& p = *p_;
  TForm_TV& haupt = p.Form_TV();
  Uebersetzungs_Optionen mit_map;
  mit_map.MAP_Datei = true;
  haupt.Kompilier_Optionen_setzen(mit_map);

  QTest::mouseClick(haupt.ToolBar1().widgetForAction(haupt.Werkzeug(Werkzeugknopf::Compile_and_Run)),
                    Qt::LeftButton);
  const std::regex brenndauer("Brenndauer=[0-9]+,[0-9]{3} Sekunden");
  auto gemeldet = [&] {
    for (const std::string& z : p.Meldungen().Zeilen())
      if (std::regex_match(z, brenndauer)) return true;
    return false;
  };
  ASSERT_TRUE(QTest::qWaitFor(gemeldet, kLaufGrenzeMs)) << Alle(Meldungen(f));
  EXPECT_TRUE(std::regex_match(p.Meldungen().Zeilen().back(), brenndauer));
  EXPECT_EQ(haupt.Lampe().Compile_Status(), 3);
  EXPECT_EQ(f.PageControl_Prommer().currentIndex(), TForm_Prommer::SEITE_FLASH);
  EXPECT_EQ(p.Einstellungen().PageControl_Index, 0);
  EXPECT_EQ(peer.Zaehler().Chip_Erase, 1);

  const fs::path aus_peer = ordner_ / "aus_peer.hex";
  Intel_Hex_schreiben(aus_peer.string(), peer.Flash());
  sim::Simulator s("ATMEGA328P");
  s.laden(aus_peer, "", p.Uebersetzung().Assembler().MAP_Datei());
  const sim::Laufergebnis lauf = s.bis_halt(5'000'000);
  ASSERT_EQ(lauf.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(lauf);
  EXPECT_EQ(s.wert("S", 2), 5050u);
}

// A flash write that fails (an ATmega8 answers, the program is for the
// ATmega328P: avrdude refuses it) reports no burn time: the main window says
// that the programming failed, with avrdude's exit code.
TEST_F(Programmer_mit_Avrdude, KompilierenUndProgrammierenMeldetDenFehlschlagStattDerBrenndauer) {
  Stk500_Peer peer(Stk500_Controller::ATmega8());
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FLASH, kSumme);
  Programm& p = *p_;
  TForm_TV& haupt = p.Form_TV();
  QTest::mouseClick(haupt.ToolBar1().widgetForAction(haupt.Werkzeug(Werkzeugknopf::Compile_and_Run)),
                    Qt::LeftButton);
  const std::string fehlschlag = "*** Fehler: das Programmieren ist fehlgeschlagen (avrdude Fehlercode 1)";
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.Meldungen().Zeilen().back() == fehlschlag; }, kLaufGrenzeMs))
      << Alle(Meldungen(f)) << "\n" << p.Meldungen().Zeilen().back();
  EXPECT_EQ(p.Meldungen().Zeichenfarbe(p.Meldungen().Anzahl() - 1), FARBE_ROT);
  for (const std::string& z : p.Meldungen().Zeilen()) EXPECT_EQ(z.rfind("Brenndauer=", 0), std::string::npos) << z;
  EXPECT_EQ(Meldungen(f).last(), "*** Fehler: avrdude wurde mit dem Fehlercode 1 beendet");
  EXPECT_EQ(peer.Zaehler().Seiten_geschrieben, 0);
}

// The file descriptors of this process open on `pfad`.
int Offen_auf(const std::string& pfad) {
  int n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code fehler;
    if (fs::read_symlink(e.path(), fehler) == pfad) ++n;
  }
  return n;
}

// "Lese Signatur" waits for a board that does not answer, and the window is
// closed: the run goes on hidden. Meanwhile neither the debugger's
// "Verbinden" on the same port nor "Kompilieren und Programmieren" may
// interfere: both refuse, in German, and say why; nothing opens the port,
// nothing is written. Once the run has ended the debugger connects.
TEST_F(Programmer_mit_Avrdude, EinVerdeckterLaufWirdNichtGestoert) {
  Stk500_Peer peer;
  peer.Schweigen(true);
  TForm_Prommer& f = Programmer_zeigen(peer.Port(), TForm_Prommer::SEITE_FLASH, kSumme);
  Programm& p = *p_;
  QTest::mouseClick(&f.Button_Read_Signature(), Qt::LeftButton);
  ASSERT_TRUE(f.Steuerung().Laeuft());
  QTest::mouseClick(&f.Button_Close(), Qt::LeftButton);
  ASSERT_FALSE(f.isVisible());

  TForm_Debugger& d = p.Form_Debugger();
  std::vector<std::string> kaesten;
  d.Fehlermeldung_setzen([&](const QString& text) { kaesten.push_back(text.toStdString()); });
  d.Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QLineEdit& port = *d.ComboBoxPort().lineEdit();
  port.selectAll();
  QTest::keyClicks(&port, QString::fromStdString(peer.Port()));
  const int offen_vorher = Offen_auf(peer.Port());
  QTest::mouseClick(&d.Button_Connect(), Qt::LeftButton);
  const std::string grund = "der Port <" + peer.Port() +
                            "> ist vom Programmer belegt, avrdude laeuft dort noch - bitte warten, bis es beendet ist";
  EXPECT_EQ(kaesten, std::vector<std::string>{grund});
  ASSERT_GT(d.Terminal().count(), 0);
  EXPECT_EQ(d.Terminal().item(d.Terminal().count() - 1)->text().toStdString(), "*** Fehler: " + grund);
  EXPECT_FALSE(d.Logik().Port_verbunden());
  EXPECT_FALSE(d.Verbindung().Offen());
  EXPECT_EQ(d.Button_Connect().text().toStdString(), "Verbinden");
  EXPECT_EQ(Offen_auf(peer.Port()), offen_vorher);

  TForm_TV& haupt = p.Form_TV();
  QTest::mouseClick(haupt.ToolBar1().widgetForAction(haupt.Werkzeug(Werkzeugknopf::Compile_and_Run)),
                    Qt::LeftButton);
  const std::vector<std::string>& m = p.Meldungen().Zeilen();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(m.end() - 2, m.end()),
            (std::vector<std::string>{
                "*** Fehler: im Programmer-Fenster laeuft noch avrdude, bitte warten, bis es beendet ist",
                "*** Fehler: das Programmieren ist fehlgeschlagen, avrdude wurde nicht gestartet"}));
  EXPECT_EQ(p.Meldungen().Zeichenfarbe(p.Meldungen().Anzahl() - 2), FARBE_ROT);
  EXPECT_TRUE(f.Steuerung().Laeuft());
  EXPECT_EQ(f.Steuerung().Operation(), AVRDUDE_Operation::Signatur_lesen);
  EXPECT_EQ(peer.Zaehler().Chip_Erase, 0);

  peer.Schweigen(false);
  Ende_abwarten(f);
  EXPECT_EQ(f.Steuerung().Edit_Device_Signature(), "1e950f");
  QTest::mouseClick(&d.Button_Connect(), Qt::LeftButton);
  EXPECT_TRUE(d.Logik().Port_verbunden());
  EXPECT_EQ(d.Button_Connect().text(), "Trennen");
  QTest::mouseClick(&d.Button_Connect(), Qt::LeftButton);
  EXPECT_FALSE(d.Logik().Port_verbunden());
  EXPECT_EQ(kaesten.size(), 1u);
}

}  // namespace
}  // namespace tivora::test
