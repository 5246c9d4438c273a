// Journey 2: a new program for the Arduino Uno from the new-program dialog,
// compiled to the green lamp, the device window showing its controller,
// the programmer chosen in the programmer window, then "Kompilieren und
// Programmieren": the real avrdude writes the image into the STK500 peer
// and the main window reports "Brenndauer=". The image the peer holds runs
// on a simulated ATmega328P and blinks the LED as the board's template
// says: PB5 changes every 30 timer ticks.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <regex>

#include "ide/editor.h"
#include "ide/form_neu.h"
#include "ide/kern/meldungsliste.h"
#include "ide/kern/neue_datei.h"
#include "tests/sim/intel_hex.h"
#include "tests/reisen/reise.h"
#include "tests/sim/simulator.h"
#include "tests/prommer/stk500_peer.h"
#include "tools/fenster/form_device.h"
#include "tools/fenster/form_prommer.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

// A Timer 0 overflow at 16 MHz with the prescaler 1024, and the ticks the
// template waits between two changes of the LED.
constexpr uint64_t kTick = 256 * 1024;
constexpr uint64_t kTicks_je_Umschalten = 30;

TEST_F(Reise, R2_NewBoardProgramCompiledProgrammedThroughAvrdudeAndBlinkingOnTheBoard) {
  Stk500_Peer peer;  // an ATmega328P on the serial line
  const fs::path alt = Datei("p/test.pas", "PROGRAM Test;\nDEVICE = ATMEGA8;\nBEGIN\nEND Test.\n");
  Einstellungsdatei("[SYSTEM]\nsource_path=" + alt.parent_path().string() +
                    "\nsource_name=test\n[IDE]\nLeft=0\nTop=0\nWidth=1106\nHeight=801\n");
  Starten_und_zeigen();
  TForm_TV& f = Haupt();

  // --- "Datei Neu": the folder picked in the folder dialog and a new
  // subfolder typed behind it, the name, the board; "Datei erzeugen".
  const fs::path projekte = ordner_ / "projekte";
  fs::create_directories(projekte);
  const fs::path ordner = projekte / "Blinker";
  Neu_Antworten& antworten = neu_antworten_;
  antworten.ordner = projekte;
  TForm_Neu& d = p_->Form_Neu();
  Werkzeug_klicken(Werkzeugknopf::Datei_neu);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.Edit_Neu_Pfad().text().toStdString(), alt.parent_path().string());
  Klicken(d.Button_Neu_Name());
  EXPECT_EQ(antworten.ordner_dialoge, 1);
  EXPECT_EQ(d.Edit_Neu_Pfad().text().toStdString(), projekte.string());
  QTest::mouseClick(&d.Edit_Neu_Pfad(), Qt::LeftButton);
  QTest::keyClick(&d.Edit_Neu_Pfad(), Qt::Key_End);
  QTest::keyClicks(&d.Edit_Neu_Pfad(), "/Blinker");
  EXPECT_EQ(d.Edit_Neu_Pfad().text().toStdString(), ordner.string());
  Tippen(d.Edit_Neu_Name(), "Blinker");
  Waehlen(d.ComboBox_Board(), QStringLiteral("Arduino Uno R3 (ATmega328P, 16 MHz)"));
  EXPECT_EQ(d.ComboBox_uC_Typ().currentText(), "ATmega328P (m328p)");
  EXPECT_FALSE(d.ComboBox_uC_Typ().isEnabled());
  EXPECT_FALSE(d.Image_Board_Device().pixmap().isNull());
  Foto(d, "reise2_01_neue_datei");

  Klicken(d.Button_Datei_erzeugen());
  const fs::path vorlagen = fs::path(TV_QUELLORDNER) / "data";
  const std::string muster = Lesen(vorlagen / "tv_templates" / "blink_uno.pas");
  const Meldungsliste& neu = d.Dialog().Meldungen();
  std::string dialog_meldungen;
  for (const std::string& z : neu.Zeilen()) dialog_meldungen += z + "\n";
  EXPECT_NE(dialog_meldungen.find("Ordner " + ordner.string() + " wurde erzeugt\n"), std::string::npos)
      << dialog_meldungen;
  ASSERT_TRUE(Lesen(ordner / "Blinker.pas") == muster) << dialog_meldungen;
  EXPECT_TRUE(Lesen(ordner / "SYSTEM.INC") == Lesen(vorlagen / "tv_templates" / "SYSTEM.INC"));
  EXPECT_TRUE(Lesen(ordner / "m328p.reg") == Lesen(vorlagen / "tv_register" / "m328p.reg"));
  EXPECT_TRUE(antworten.fragen.empty());
  EXPECT_EQ(f.windowTitle().toStdString(), "TIVORA64 - Version 1.7 - Blinker.pas");
  EXPECT_TRUE(std::string(f.SynEdit_PAS().Text()) == muster);
  EXPECT_EQ(p_->Einstellungen().Board_Index, 1);
  Foto(d, "reise2_02_datei_erzeugt");
  Klicken(d.Button_Schliessen());
  EXPECT_FALSE(d.isVisible());

  // --- "Kompilieren": the green lamp, the include files in their tabs,
  // the assembler text in its tab.
  Werkzeug_klicken(Werkzeugknopf::Compilieren);
  ASSERT_EQ(Lampe(), 3) << Meldungen();
  const fs::path hex = ordner / "Blinker.hex";
  ASSERT_TRUE(fs::exists(hex));
  QTabWidget& tabs = f.PageControl1();
  EXPECT_TRUE(tabs.isTabVisible(1));
  EXPECT_EQ(tabs.tabText(1), "SYSTEM.INC");
  EXPECT_TRUE(tabs.isTabVisible(2));
  EXPECT_EQ(tabs.tabText(2), "m328p.reg");
  EXPECT_EQ(std::string(f.SynEdit_ASM().Text()), Lesen(ordner / "Blinker.asm"));
  EXPECT_EQ(tabs.currentIndex(), TForm_TV::TAB_PAS);
  Foto(f, "reise2_03_kompiliert");

  // --- "Device": the compiled program's controller is shown.
  Werkzeug_klicken(Werkzeugknopf::Device);
  TForm_Device& device = p_->Form_Device();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&device));
  EXPECT_EQ(device.ComboBox_ATMEGA_Typ().currentText(), "ATmega328P (m328p)");
  EXPECT_FALSE(device.Image_ATMEGA().pixmap().isNull());
  Foto(device, "reise2_04_device");
  Klicken(device.Button_Close());
  EXPECT_FALSE(device.isVisible());

  // --- "Prommer": the STK500 on the peer's port.
  TForm_Prommer& prommer = Programmer_einrichten(peer.Port());
  EXPECT_EQ(prommer.Edit_ATMEGA_Typ().text(), "ATMEGA328P");
  EXPECT_EQ(prommer.Edit_Flash_Quelle().text().toStdString(), hex.string());

  // --- "Kompilieren und Programmieren": compiled, written, timed.
  Werkzeug_klicken(Werkzeugknopf::Compile_and_Run);
  const std::regex brenndauer("Brenndauer=[0-9]+,[0-9]{3} Sekunden");
  ASSERT_TRUE(Warten_bis([&] {
    const auto& z = p_->Meldungen().Zeilen();
    return !z.empty() && std::regex_match(z.back(), brenndauer);
  })) << Meldungen() << Prommer_Meldungen().join('\n').toStdString();
  EXPECT_FALSE(prommer.Steuerung().Laeuft());
  EXPECT_EQ(Lampe(), 3);
  EXPECT_EQ(p_->Einstellungen().PageControl_Index, 0);
  EXPECT_EQ(prommer.PageControl_Prommer().currentIndex(), TForm_Prommer::SEITE_FLASH);
  EXPECT_EQ(prommer.Edit_AVRDUDE().text().toStdString(),
            "avrdude -p m328p -c stk500v1 -P " + peer.Port() + " -U flash:w:\"" + hex.string() + "\":i");
  std::vector<uint8_t> bild;
  std::size_t bytes = 0;
  for (const sim::Hex_Block& b : sim::Hex_lesen(hex)) {
    bytes += b.daten.size();
    if (bild.size() < b.adresse + b.daten.size()) bild.resize(b.adresse + b.daten.size(), 0xFF);
    std::copy(b.daten.begin(), b.daten.end(), bild.begin() + b.adresse);
  }
  EXPECT_TRUE(Prommer_Meldungen().contains(QString("avrdude: %1 bytes of flash verified").arg(bytes)))
      << Prommer_Meldungen().join('\n').toStdString();
  const std::vector<uint8_t> flash = peer.Flash();
  ASSERT_GE(flash.size(), bild.size());
  EXPECT_TRUE(std::equal(bild.begin(), bild.end(), flash.begin()));
  EXPECT_EQ(peer.Zaehler().Chip_Erase, 1);
  Foto(prommer, "reise2_05_programmiert");
  Foto(f, "reise2_06_brenndauer");

  // --- The board: what the peer holds makes the LED blink.
  sim::Simulator brett("ATMEGA328P");
  brett.hex_laden(Peer_Abbild(flash, "aus_dem_peer.hex"));
  brett.pin_beobachten('B', 5);
  const sim::Laufergebnis lauf = brett.zyklen_laufen(3 * kTicks_je_Umschalten * kTick + kTick);
  ASSERT_FALSE(lauf.abgestuerzt()) << sim::Beschreibung(lauf);
  const std::vector<sim::Pinwechsel>& led = brett.pinwechsel('B', 5);
  ASSERT_GE(led.size(), 3u);
  for (std::size_t i = 1; i < led.size(); ++i) {
    EXPECT_NE(led[i].pegel, led[i - 1].pegel) << i;
    EXPECT_NEAR(static_cast<double>(led[i].zyklus - led[i - 1].zyklus),
                static_cast<double>(kTicks_je_Umschalten * kTick), 2000.0)
        << i;
  }
}

}  // namespace
}  // namespace tivora::test
