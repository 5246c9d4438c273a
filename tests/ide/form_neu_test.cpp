// The new-program dialog "neue Datei erzeugen", opened from the tool bar and
// driven with real clicks and keys: its layout and lists, a new program
// from every shipped board and from board 0 with every controller (the main
// window loads it, compiles it to a green lamp, and the image runs in the
// simulator), a board program stopping at its marked line on a simulated
// board, and the faults on the real file system. The overwrite question and
// the folder dialog are answered by the test.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "compiler/frontend/host.h"
#include "tests/debug_pruefstand/debug_kompilat.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/form_neu.h"
#include "ide/hauptfenster.h"
#include "ide/kern/board_tabelle.h"
#include "ide/kern/neue_datei.h"
#include "ide/meldungsliste_ansicht.h"
#include "tests/ide/ide_fixture.h"
#include "tests/debug_pruefstand/sim_verbindung.h"
#include "tests/sim/simulator.h"
#include "tools/controller_tabelle.h"
#include "tools/debugger.h"
#include "tests/sim/uart_bruecke.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramm =
    "PROGRAM Test;\n"
    "DEVICE = ATMEGA8;\n"
    "\n"
    "VAR a : BYTE;\n"
    "BEGIN\n"
    "  a := 1;\n"
    "END Test.\n";

// A Timer 0 overflow at 16 MHz with the prescaler 1024, and the ticks the
// board programs wait between two changes of the LED.
constexpr uint64_t kTick = 256 * 1024;
constexpr uint64_t kTicks_je_Umschalten = 30;

// The boards of the shipped table: index, ready program, controller and the
// LED's bit of port B.
struct Board {
  int32_t index;
  const char* dat;
  const char* pas;
  const char* reg;
  int led_bit;
};

constexpr Board kBoards[] = {
    {1, "blink_uno.pas", "ATMEGA328P", "m328p.reg", 5},      {2, "blink_nano.pas", "ATMEGA328P", "m328p.reg", 5},
    {3, "blink_promini.pas", "ATMEGA328P", "m328p.reg", 5},  {4, "blink_diecimila.pas", "ATMEGA168", "m168.reg", 5},
    {5, "blink_ng.pas", "ATMEGA8", "m8.reg", 5},             {6, "blink_mega2560.pas", "ATMEGA2560", "m2560.reg", 7},
    {7, "blink_mega1280.pas", "ATMEGA1280", "m1280.reg", 7},
};

void PrintTo(const Board& b, std::ostream* os) { *os << b.dat; }

std::string Board_Name(const ::testing::TestParamInfo<Board>& info) {
  const std::string dat = info.param.dat;
  return dat.substr(0, dat.find('.'));
}

const fs::path& Quelldaten() {
  static const fs::path p = fs::path(TV_QUELLORDNER) / "data";
  return p;
}

const Controller_Tabelle& Controller() {
  static const Controller_Tabelle t = [] {
    Controller_Tabelle c;
    std::vector<std::string> m;
    c.ATMEGA_Array_einlesen(Quelldaten(), m);
    return c;
  }();
  return t;
}

// The answers a user gives to the question box and the folder dialog.
class Antworten : public Neu_Rueckfragen {
 public:
  bool ja = false;
  std::optional<fs::path> ordner;
  std::vector<std::string> fragen;
  int ordner_dialoge = 0;

  bool Ueberschreiben_bestaetigen(const std::string& frage) override {
    fragen.push_back(frage);
    return ja;
  }
  std::optional<fs::path> Ordner_waehlen(const fs::path&) override {
    ++ordner_dialoge;
    return ordner;
  }
};

class Neues_Programm : public IDE_Test {
 protected:
  void TearDown() override {
    if (dialog_ != nullptr) dialog_->Rueckfragen_setzen(nullptr);
    IDE_Test::TearDown();
  }

  // Starts with p/test.pas as the main source, shows the main window and
  // opens the dialog with the tool button "Datei Neu".
  TForm_Neu& Oeffnen(const std::string& device_zeilen = "") {
    const fs::path pas = Datei("p/test.pas", kProgramm);
    Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                                "\nsource_name=test\n[IDE]\nLeft=100\nTop=50\nWidth=1100\nHeight=760\n" +
                                (device_zeilen.empty() ? "" : "[Device]\n" + device_zeilen));
    Programm& p = Starten();
    p.Anzeigen();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
    dialog_ = &p.Form_Neu();
    dialog_->Rueckfragen_setzen(&antworten_);
    TForm_TV& f = p.Form_TV();
    QTest::mouseClick(f.ToolBar1().widgetForAction(f.Werkzeug(Werkzeugknopf::Datei_neu)), Qt::LeftButton);
    EXPECT_TRUE(dialog_->isVisible());
    return *dialog_;
  }

  static void Klicken(QPushButton& knopf) { QTest::mouseClick(&knopf, Qt::LeftButton); }

  // Replaces the edit's text as a user does: everything selected, then typed.
  static void Tippen(QLineEdit& edit, const std::string& text) {
    QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, QString::fromStdString(text));
  }

  // Opens the combo box's list with a click, walks to entry `index` with the
  // arrow keys and takes it with Return. (A click into the list is ignored
  // when it follows the opening click too fast, so the keys keep the test
  // independent of the machine's speed.)
  static void Waehlen(QComboBox& box, int index) {
    ASSERT_TRUE(box.isEnabled());
    QTest::mouseClick(&box, Qt::LeftButton);
    QAbstractItemView* liste = box.view();
    ASSERT_TRUE(liste->isVisible());
    QTest::keyClick(liste, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_FALSE(liste->isVisible());
    ASSERT_EQ(box.currentIndex(), index);
  }

  // Folder (through "auswählen"), name, board and, for board 0, controller;
  // then "Datei erzeugen".
  void Erzeugen(const fs::path& ordner, const std::string& name, int32_t board, int32_t controller = -1) {
    TForm_Neu& d = *dialog_;
    antworten_.ordner = ordner;
    Klicken(d.Button_Neu_Name());
    Tippen(d.Edit_Neu_Name(), name);
    Waehlen(d.ComboBox_Board(), board);
    if (controller >= 0) Waehlen(d.ComboBox_uC_Typ(), controller);
    Klicken(d.Button_Datei_erzeugen());
  }

  // The dialog's own list.
  const Meldungsliste& Liste() const { return dialog_->Dialog().Meldungen(); }
  bool Gemeldet(const std::string& text, uint32_t farbe) const {
    for (std::size_t i = 0; i < Liste().Anzahl(); ++i)
      if (Liste().Zeile(i) == text && Liste().Zeichenfarbe(i) == farbe) return true;
    return false;
  }
  std::string Meldungen() const {
    std::string s;
    for (const std::string& z : Liste().Zeilen()) s += z + "\n";
    return s;
  }

  // The main window still holds p/test.pas.
  void Hauptfenster_unveraendert() {
    EXPECT_EQ(p_->Einstellungen().source_path, ordner_ / "p");
    EXPECT_EQ(p_->Einstellungen().source_name, "test");
    EXPECT_EQ(p_->Form_TV().windowTitle(), "TIVORA64 - Version 1.7 - test.pas");
    EXPECT_EQ(p_->Form_TV().SynEdit_PAS().Zeile(0), "PROGRAM Test;");
  }

  // Compiles through the main window; the lamp must be green.
  Uebersetzungs_Ergebnis Kompilieren() {
    Uebersetzungs_Optionen optionen;
    optionen.MAP_Datei = true;
    const Uebersetzungs_Ergebnis e = p_->Form_TV().Compiler_starten(optionen);
    std::string bericht;
    for (const std::string& z : p_->Meldungen().Zeilen()) bericht += z + "\n";
    EXPECT_TRUE(e.Erfolgreich() && e.Assembler_erfolgreich) << bericht;
    EXPECT_EQ(p_->Form_TV().Lampe().Compile_Status(), 3) << bericht;
    return e;
  }

  Antworten antworten_;
  TForm_Neu* dialog_ = nullptr;
};

TEST_F(Neues_Programm, ShowingFillsTheDialogAndTheListsFollowTheUsersChoice) {
  TForm_Neu& d = Oeffnen("Board_Index=1\nDevice_Index=2\n");
  TForm_TV& f = p_->Form_TV();
  EXPECT_EQ(d.windowTitle(), "neue Datei erzeugen");
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  // Centred over the main window, but kept on the screen: the offscreen
  // screen (800 wide) is narrower than the dialog (928 x 450), which
  // therefore takes the screen's width; the picture gives up the width
  // that is missing, so nothing needs to scroll.
  const QRect platz = f.screen()->availableGeometry();
  ASSERT_LT(platz.width(), 928);
  EXPECT_TRUE(platz.contains(d.frameGeometry()));
  EXPECT_EQ(d.frameGeometry().width(), platz.width());
  EXPECT_EQ(d.height(), 450);
  EXPECT_EQ(d.Rollbereich().horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(d.Rollbereich().verticalScrollBar()->maximum(), 0);
  EXPECT_LT(d.Image_Board_Device().width(), 600);
  EXPECT_GE(d.Image_Board_Device().width(), 300);
  EXPECT_EQ(d.Image_Board_Device().height(), 260);
  EXPECT_EQ(d.y(), f.y() + (f.height() - d.height()) / 2);
  const std::pair<const char*, const char*> beschriftungen[] = {
      {"Label1", "Dateipfad:"}, {"Label2", "Dateiname:"}, {"Label3", "Controller:"}, {"Label4", "Board:"}};
  for (const auto& [name, text] : beschriftungen) {
    const auto* l = d.findChild<QLabel*>(name);
    ASSERT_NE(l, nullptr) << name;
    EXPECT_EQ(l->text().toStdString(), text);
  }
  EXPECT_EQ(d.Button_Neu_Name().text(), "auswählen");
  EXPECT_EQ(d.Button_Datei_erzeugen().text(), "Datei erzeugen");
  EXPECT_EQ(d.Button_Schliessen().text(), "Schliessen");
  EXPECT_EQ(d.ListBox_Bemerkung().size(), QSize(288, 80));

  // Fields and lists from the settings and the two tables.
  EXPECT_EQ(d.Edit_Neu_Pfad().text().toStdString(), (ordner_ / "p").string());
  EXPECT_EQ(d.Edit_Neu_Name().text(), "test");
  EXPECT_EQ(Liste().Zeile(0), "Formular geoeffnet ...");
  EXPECT_EQ(Liste().Zeichenfarbe(0), FARBE_GRUEN);
  EXPECT_EQ(Liste().Zeile(1), "... es wurden 8 Boards eingelesen");
  ASSERT_EQ(d.ComboBox_Board().count(), 8);
  EXPECT_EQ(d.ComboBox_Board().itemText(0), "kein Board - Controller frei waehlen");
  EXPECT_EQ(d.ComboBox_Board().itemText(6), "Arduino Mega 2560 (ATmega2560, 16 MHz)");
  ASSERT_EQ(d.ComboBox_uC_Typ().count(), Controller().ATMEGA_Anzahl);
  EXPECT_EQ(d.ComboBox_uC_Typ().itemText(0), "ATmega8 (m8)");

  // Board 1 fixes its controller; the stored controller choice stays.
  EXPECT_EQ(d.ComboBox_Board().currentIndex(), 1);
  EXPECT_FALSE(d.ComboBox_uC_Typ().isEnabled());
  EXPECT_EQ(d.ComboBox_uC_Typ().currentText(), "ATmega328P (m328p)");
  EXPECT_EQ(p_->Einstellungen().Device_Index, 2);
  ASSERT_EQ(d.ListBox_Bemerkung().count(), 1);
  EXPECT_EQ(d.ListBox_Bemerkung().item(0)->text(), "Arduino Uno R3 (ATmega328P, 16 MHz)");
  EXPECT_FALSE(d.Image_Board_Device().pixmap().isNull());
  const QImage uno = d.Image_Board_Device().pixmap().toImage();

  // Board 0 frees the controller list and stores its selection; the user's
  // pick is stored too and shows the controller's picture, scaled into the
  // area.
  Waehlen(d.ComboBox_Board(), 0);
  EXPECT_TRUE(d.ComboBox_uC_Typ().isEnabled());
  EXPECT_EQ(p_->Einstellungen().Board_Index, 0);
  EXPECT_EQ(d.ComboBox_uC_Typ().currentIndex(), 5);
  EXPECT_EQ(p_->Einstellungen().Device_Index, 5);
  Waehlen(d.ComboBox_uC_Typ(), 9);
  EXPECT_EQ(p_->Einstellungen().Device_Index, 9);
  const QPixmap bild = d.Image_Board_Device().pixmap();
  EXPECT_NE(bild.toImage(), uno);
  EXPECT_LE(bild.width(), 600);
  EXPECT_EQ(bild.height(), 260);
  EXPECT_EQ(d.ListBox_Bemerkung().item(0)->text(), "kein Board - Controller frei waehlen");

  // Another board: its controller, the stored controller choice untouched.
  Waehlen(d.ComboBox_Board(), 6);
  EXPECT_EQ(d.ComboBox_uC_Typ().currentText(), "ATmega2560 (m2560)");
  EXPECT_FALSE(d.ComboBox_uC_Typ().isEnabled());
  EXPECT_EQ(p_->Einstellungen().Board_Index, 6);
  EXPECT_EQ(p_->Einstellungen().Device_Index, 9);

  // Typing goes into the dialog's fields; "Schliessen" only hides it, and
  // showing it again starts afresh from the settings.
  Tippen(d.Edit_Neu_Name(), "Lampe");
  EXPECT_EQ(d.Dialog().Name_Text(), "Lampe");
  Klicken(d.Button_Schliessen());
  EXPECT_FALSE(d.isVisible());
  QTest::mouseClick(f.ToolBar1().widgetForAction(f.Werkzeug(Werkzeugknopf::Datei_neu)), Qt::LeftButton);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Edit_Neu_Name().text(), "test");
  EXPECT_EQ(d.ComboBox_Board().currentIndex(), 6);
  EXPECT_EQ(Liste().Anzahl(), 2u) << Meldungen();
}

// A new program from every board: the template, SYSTEM.INC and the register
// file land in a fresh folder, the main window loads and compiles it, and
// on the simulated board the LED changes every 30 timer ticks.
class Board_Programm : public Neues_Programm, public ::testing::WithParamInterface<Board> {};

TEST_P(Board_Programm, IsCreatedLoadedCompiledGreenAndBlinksInTheSimulator) {
  const Board& b = GetParam();
  Oeffnen();
  const fs::path ordner = ordner_ / "projekte" / "neu";
  fs::create_directories(ordner.parent_path());
  Erzeugen(ordner, "Blinker", b.index);

  const std::string muster = Lesen(Quelldaten() / "tv_templates" / b.dat);
  ASSERT_EQ(Lesen(ordner / "Blinker.pas"), muster) << Meldungen();
  EXPECT_EQ(Lesen(ordner / "SYSTEM.INC"), Lesen(Quelldaten() / "tv_templates" / "SYSTEM.INC"));
  EXPECT_EQ(Lesen(ordner / b.reg), Lesen(Quelldaten() / "tv_register" / b.reg));
  EXPECT_TRUE(Gemeldet("Datei:" + (ordner / "Blinker.pas").string() + " wurde kopiert", FARBE_SCHWARZ)) << Meldungen();
  EXPECT_TRUE(antworten_.fragen.empty());

  TForm_TV& f = p_->Form_TV();
  EXPECT_EQ(p_->Einstellungen().source_path, ordner);
  EXPECT_EQ(p_->Einstellungen().source_name, "Blinker");
  EXPECT_EQ(f.windowTitle(), "TIVORA64 - Version 1.7 - Blinker.pas");
  EXPECT_EQ(f.SynEdit_PAS().text().toStdString(), muster);

  const Uebersetzungs_Ergebnis e = Kompilieren();
  sim::Simulator s(b.pas);
  s.laden(e.HEX_Datei, e.EEP_Datei, {});
  s.pin_beobachten('B', b.led_bit);
  const sim::Laufergebnis lauf = s.zyklen_laufen(3 * kTicks_je_Umschalten * kTick + kTick);
  ASSERT_FALSE(lauf.abgestuerzt()) << sim::Beschreibung(lauf);
  const std::vector<sim::Pinwechsel>& w = s.pinwechsel('B', b.led_bit);
  ASSERT_GE(w.size(), 3u);
  for (std::size_t i = 1; i < w.size(); ++i) {
    EXPECT_NE(w[i].pegel, w[i - 1].pegel);
    const uint64_t abstand = w[i].zyklus - w[i - 1].zyklus;
    EXPECT_NEAR(static_cast<double>(abstand), static_cast<double>(kTicks_je_Umschalten * kTick), 2000.0) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, Board_Programm, ::testing::ValuesIn(kBoards), Board_Name);

TEST_F(Neues_Programm, TheTestCoversEveryBoardOfTheShippedTable) {
  Board_Tabelle t;
  std::vector<std::string> m;
  t.Boards_einlesen(Quelldaten(), m);
  ASSERT_EQ(t.Board_Anzahl, 1 + static_cast<int32_t>(std::size(kBoards)));
  for (const Board& b : kBoards) {
    EXPECT_EQ(t.Board_Array[b.index].DAT, b.dat);
    EXPECT_EQ(t.Board_Array[b.index].PAS, b.pas);
  }
}

// Board 0 with every controller: the skeleton compiles and runs to its end.
class Programmgeruest : public Neues_Programm, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Programmgeruest, IsCreatedLoadedCompiledGreenAndRunsToItsEnd) {
  const int32_t index = GetParam();
  const ATMEGA_Array_Record& c = Controller().ATMEGA_Array[static_cast<std::size_t>(index) + 1];
  Oeffnen();
  const fs::path ordner = ordner_ / "leer";
  Erzeugen(ordner, "Leer.alt", 0, index);

  EXPECT_EQ(Lesen(ordner / "Leer.pas"),
            "PROGRAM Leer;\n\nDEVICE = " + c.PAS + ";\n\n{$I " + c.REG + "}\n\nBEGIN\n\nEND Leer.\n")
      << Meldungen();
  EXPECT_TRUE(Gemeldet("Ordner " + ordner.string() + " wurde erzeugt", FARBE_GRUEN)) << Meldungen();
  EXPECT_TRUE(fs::exists(ordner / c.REG));
  EXPECT_TRUE(fs::exists(ordner / "SYSTEM.INC"));
  EXPECT_EQ(dialog_->Edit_Neu_Name().text(), "Leer");
  EXPECT_EQ(p_->Einstellungen().Device_Index, index);
  EXPECT_EQ(p_->Form_TV().SynEdit_PAS().Zeile(2), "DEVICE = " + c.PAS + ";");

  const Uebersetzungs_Ergebnis e = Kompilieren();
  sim::Simulator s(c.PAS);
  s.laden(e.HEX_Datei, e.EEP_Datei, {});
  const sim::Laufergebnis lauf = s.bis_halt(100000);
  EXPECT_EQ(lauf.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(lauf);
}

INSTANTIATE_TEST_SUITE_P(Controller, Programmgeruest, ::testing::Range(0, Controller().ATMEGA_Anzahl),
                         [](const auto& info) {
                           return Controller().ATMEGA_Array[static_cast<std::size_t>(info.param) + 1].PAS;
                         });

// A board program in debug mode: its empty line in the main loop, marked in
// the gutter, stops the simulated board at every change of the LED, and the
// board stays there until the debugger says "Weiter".
class Board_im_Debugger : public Neues_Programm, public ::testing::WithParamInterface<Board> {
 protected:
  // The one empty line between LOOP and ENDLOOP (1-based).
  static int32_t Leerzeile_der_Hauptschleife(Editor& e) {
    int32_t loop = -1, leer = -1, anzahl = 0;
    for (int32_t i = 0; i < e.Zeilenanzahl(); ++i) {
      const QString z = QString::fromStdString(e.Zeile(i)).trimmed();
      if (z == "LOOP") loop = i;
      if (z == "ENDLOOP;") break;
      if (loop >= 0 && z.isEmpty()) {
        leer = i + 1;
        ++anzahl;
      }
    }
    EXPECT_EQ(anzahl, 1);
    return leer;
  }

  // A real click on the marks margin beside line `zeile` (1-based).
  static void Rand_klicken(Editor& e, int32_t zeile) {
    e.ensureLineVisible(zeile - 1);
    const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(zeile - 1));
    const int y = static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) +
                  static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL)) / 2;
    const int x = e.marginWidth(Editor::RAND_ZEILENNUMMERN) + e.marginWidth(Editor::RAND_MARKEN) / 2;
    QTest::mouseClick(e.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  }
};

TEST_P(Board_im_Debugger, StopsAtTheMarkedLineOfItsMainLoop) {
  const Board& b = GetParam();
  Oeffnen();
  const fs::path ordner = ordner_ / "dbg";
  Erzeugen(ordner, "Fehlersuche", b.index);
  TForm_TV& f = p_->Form_TV();
  ASSERT_EQ(p_->Einstellungen().source_name, "Fehlersuche") << Meldungen();

  // What the debugger window does when it is shown, then the user's mark.
  f.Debug_Zeilen_eintragen();
  const int32_t zeile = Leerzeile_der_Hauptschleife(f.SynEdit_PAS());
  Rand_klicken(f.SynEdit_PAS(), zeile);
  ASSERT_EQ(p_->Marken().Debug_Zeilen.at(static_cast<std::size_t>(zeile) - 1), 'c');
  p_->Marken().DBG_aktiv = true;
  const Uebersetzungs_Ergebnis e = Kompilieren();

  // The board and the debugger's side of the serial link, in simulated time.
  sim::Simulator s(b.pas);
  sim::Uart_Bruecke bruecke(s, sim::Empfangsmodell::Echter_Chip, 2);
  Sim_Verbindung port(s, bruecke);
  Einstellungen einstellungen;
  einstellungen.Programmverzeichnis = ordner_;
  einstellungen.Index_BaudRate = 5;  // "  9600", as SYSTEM.INC sets it
  einstellungen.ComPort = "sim0";
  Debug_Marken marken;
  Meldungsliste meldungen;
  Aufzeichnende_Anzeige anzeige;  // the main editor as the debugger sees it
  anzeige.zeilen = f.SynEdit_PAS().Zeilen();
  Debugger debugger(einstellungen, marken, meldungen, anzeige, port, port);
  s.laden(e.HEX_Datei, e.EEP_Datei, {});
  s.pin_beobachten('B', b.led_bit);
  ASSERT_EQ(debugger.Button_Connect_Click(), "");
  const auto ticks_bis = [&](std::size_t stopps) {
    for (int i = 0; i < 100 && anzeige.aufrufe.size() < stopps; ++i) {
      port.Laufen(TIMER_INTERVALL_MS);
      debugger.Timer1Timer();
    }
    return anzeige.aufrufe.size() == stopps;
  };

  const auto bericht = [&] {
    std::string t;
    for (const std::string& z : debugger.Terminal()) t += z + "\n";
    for (const std::string& z : p_->Meldungen().Zeilen()) t += z + "\n";
    return t + "Pinwechsel: " + std::to_string(s.pinwechsel('B', b.led_bit).size());
  };
  ASSERT_TRUE(ticks_bis(1)) << bericht();
  EXPECT_EQ(anzeige.aufrufe.front(), (std::pair<int32_t, int32_t>{1, zeile - 1}));
  EXPECT_EQ(debugger.Terminal().back(), "<< Datei=1 Zeile=" + std::to_string(zeile));
  EXPECT_EQ(s.pinwechsel('B', b.led_bit).size(), 1u);  // the LED went on, then the stop

  // Stopped: a second later the LED and the line are as they were.
  port.Laufen(1000);
  debugger.Timer1Timer();
  EXPECT_EQ(anzeige.aufrufe.size(), 1u);
  EXPECT_EQ(s.pinwechsel('B', b.led_bit).size(), 1u);

  // "Weiter": the LED goes off, and the board stops at the line again.
  debugger.BitBtn_Weiter_Click();
  ASSERT_TRUE(ticks_bis(2));
  EXPECT_EQ(anzeige.aufrufe.back(), (std::pair<int32_t, int32_t>{1, zeile - 1}));
  EXPECT_EQ(s.pinwechsel('B', b.led_bit).size(), 2u);
  EXPECT_EQ(bruecke.Verlorene_Bytes(), 0u);
}

// Every board, so each serial family is met: the ATmega8's USART, USART0 of
// the ATmega168/328P and USART0 of the ATmega1280/2560.
INSTANTIATE_TEST_SUITE_P(Boards, Board_im_Debugger, ::testing::ValuesIn(kBoards), Board_Name);

// "Abbrechen" leaves an existing program, its SYSTEM.INC and register file
// and the main window's names as they were; "Ja" replaces the program only.
TEST_F(Neues_Programm, CancelLeavesAnExistingProgramAndTheNamesAsTheyWereYesReplacesIt) {
  TForm_Neu& d = Oeffnen();
  const fs::path ordner = ordner_ / "vorhanden";
  const fs::path pas = Datei("vorhanden/Neu.pas", "PROGRAM Eigen;\n");
  Datei("vorhanden/SYSTEM.INC", "{ eigenes dbg }\n");
  Datei("vorhanden/m328p.reg", "{ eigene Register }\n");
  const auto vorher = fs::last_write_time(pas);

  antworten_.ja = false;
  Erzeugen(ordner, "Neu", 1);
  EXPECT_EQ(antworten_.fragen,
            std::vector<std::string>{"Die Datei:" + pas.string() + " existiert bereits.\r\n\u00dcberschreiben?"});
  EXPECT_EQ(Lesen(pas), "PROGRAM Eigen;\n");
  EXPECT_EQ(fs::last_write_time(pas), vorher);
  EXPECT_EQ(Lesen(ordner / "SYSTEM.INC"), "{ eigenes dbg }\n");
  EXPECT_EQ(Lesen(ordner / "m328p.reg"), "{ eigene Register }\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 3);
  Hauptfenster_unveraendert();

  antworten_.ja = true;
  Klicken(d.Button_Datei_erzeugen());
  EXPECT_EQ(antworten_.fragen.size(), 2u);
  EXPECT_EQ(Lesen(pas), Lesen(Quelldaten() / "tv_templates" / "blink_uno.pas"));
  EXPECT_EQ(Lesen(ordner / "SYSTEM.INC"), "{ eigenes dbg }\n");
  EXPECT_EQ(p_->Einstellungen().source_name, "Neu");
  EXPECT_EQ(p_->Form_TV().SynEdit_PAS().Zeile(0), "{ Blinklicht fuer den Arduino Uno R3 (ATmega328P, 16 MHz)");
}

// The program shown so far keeps the edits typed into it: it is saved
// before the new program replaces it in the main editor. The green lamp of
// its compile turns grey: the new program is not assembled yet.
TEST_F(Neues_Programm, TheProgramShownSoFarIsSavedBeforeTheNewOneIsLoaded) {
  Oeffnen();
  Kompilieren();
  Editor& alt = p_->Form_TV().SynEdit_PAS();
  alt.setCursorPosition(0, 0);
  QTest::keyClicks(&alt, "{ neu } ");
  Erzeugen(ordner_ / "zweites", "Zweites", 1);

  EXPECT_EQ(p_->Einstellungen().source_name, "Zweites") << Meldungen();
  EXPECT_EQ(Lesen(ordner_ / "p" / "test.pas").rfind("{ neu } PROGRAM Test;", 0), 0u);
  EXPECT_EQ(p_->Form_TV().Lampe().Compile_Status(), 1);
}

// A new program written over the one shown, after the user said yes to
// overwriting it: the new file is the environment's own write, so the old
// editor is not saved over it and nothing asks about a change.
TEST_F(Neues_Programm, ANewProgramOverTheShownOneReplacesItWithoutFurtherQuestions) {
  Oeffnen();
  Editor& alt = p_->Form_TV().SynEdit_PAS();
  alt.setCursorPosition(0, 0);
  QTest::keyClicks(&alt, "{ alt } ");
  antworten_.ja = true;
  Erzeugen(ordner_ / "p", "test", 1);

  EXPECT_EQ(antworten_.fragen.size(), 1u);
  EXPECT_TRUE(speichern_.fragen.empty()) << speichern_.fragen.front().text;
  const std::string muster = Lesen(Quelldaten() / "tv_templates" / "blink_uno.pas");
  EXPECT_EQ(Lesen(ordner_ / "p" / "test.pas"), muster);
  EXPECT_EQ(std::string(alt.Text()), muster);
  EXPECT_FALSE(alt.isModified());
}

// Without the board's template the main window keeps its program, and a
// compile afterwards writes nothing under the new name.
TEST_F(Neues_Programm, MissingTemplateKeepsTheNamesAndALaterCompileWritesNothingThere) {
  fs::remove(programm_ / "tv_templates");
  fs::create_directory(programm_ / "tv_templates");
  fs::copy_file(Quelldaten() / "tv_templates" / "SYSTEM.INC", programm_ / "tv_templates" / "SYSTEM.INC");
  Oeffnen();
  const fs::path ordner = ordner_ / "ohne_muster";
  Erzeugen(ordner, "Neu", 1);

  EXPECT_TRUE(Gemeldet("*** Fehler: Musterdatei:blink_uno.pas konnte nicht gefunden werden", FARBE_SCHWARZ))
      << Meldungen();
  Hauptfenster_unveraendert();
  EXPECT_FALSE(fs::exists(ordner / "Neu.pas"));

  Kompilieren();
  EXPECT_TRUE(fs::exists(ordner_ / "p" / "test.hex"));
  for (const auto& e : fs::directory_iterator(ordner)) EXPECT_NE(e.path().stem(), "Neu") << e.path();
}

// Folder and name typed by the user that cannot make a program: a red
// message, no question, nothing written, the main window unchanged.
struct Eingabe {
  const char* name;
  std::string ordner;  // "@" stands for a folder of the test
  std::string datei;
  std::string meldung;
};

void PrintTo(const Eingabe& e, std::ostream* os) { *os << e.name; }

class Falsche_Eingabe : public Neues_Programm, public ::testing::WithParamInterface<Eingabe> {};

TEST_P(Falsche_Eingabe, IsRefusedAndTouchesNothing) {
  const Eingabe& e = GetParam();
  TForm_Neu& d = Oeffnen();
  const fs::path benutzer = ordner_ / "benutzer";
  fs::create_directory(benutzer);
  Tippen(d.Edit_Neu_Pfad(), e.ordner == "@" ? benutzer.string() : e.ordner);
  Tippen(d.Edit_Neu_Name(), e.datei);
  Waehlen(d.ComboBox_Board(), 1);
  Klicken(d.Button_Datei_erzeugen());

  EXPECT_TRUE(Gemeldet(e.meldung, FARBE_ROT)) << Meldungen();
  // The list draws the line in red.
  const QAbstractItemModel& zeilen = *d.ListBox_Meldungen().model();
  ASSERT_EQ(zeilen.rowCount(), static_cast<int>(Liste().Anzahl()));
  const QModelIndex letzte = zeilen.index(zeilen.rowCount() - 1, 0);
  EXPECT_EQ(zeilen.data(letzte, Qt::DisplayRole).toString().toStdString(), e.meldung);
  EXPECT_EQ(zeilen.data(letzte, Qt::ForegroundRole).value<QColor>(), QColor(202, 0, 0));
  EXPECT_TRUE(antworten_.fragen.empty());
  EXPECT_TRUE(fs::is_empty(benutzer));
  if (e.ordner != "@" && !e.ordner.empty()) {
    EXPECT_FALSE(fs::exists(programm_ / e.ordner)) << "a relative folder was created in the current folder";
  }
  Hauptfenster_unveraendert();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Falsche_Eingabe,
    ::testing::Values(Eingabe{"EmptyFolder", "", "neu", "*** Fehler: es wurde kein Ordner angegeben"},
                      Eingabe{"RelativeFolder", "relativ", "neu",
                              "*** Fehler: der Ordner <relativ> ist kein vollstaendiger Pfad"},
                      Eingabe{"EmptyName", "@", "", "*** Fehler: es wurde kein Dateiname angegeben"},
                      Eingabe{"NameWithFolder", "@", "../neu",
                              "*** Fehler: der Dateiname <../neu> darf keinen Ordner enthalten"},
                      Eingabe{"NameWithBlank", "@", "mein programm.pas",
                              "*** Fehler: der Programmname <mein programm> darf nur die Buchstaben A bis Z (ohne "
                              "Umlaute), Ziffern und \"_\" enthalten"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tivora::test
