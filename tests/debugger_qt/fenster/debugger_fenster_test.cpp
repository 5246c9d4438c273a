// The debugger window driven through its controls: the debug mode switch,
// the port list with "ohne USB" and "mit USB", connecting over Qt
// SerialPort to a pseudo-terminal (and losing it when it is unplugged),
// stops the editor cannot show, the watched variables across debug
// compiles, and closing the window.
#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "tests/debugger_qt/fenster/debugger_fenster.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "platform/textdatei.h"
#include "tools/debugger.h"
#include "tools/debugger_variablen.h"
#include "tools/fenster/form_debugger.h"
#include "tests/ide/zeilenende.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kKurz =
    "PROGRAM Kurz;\n"      // 1
    "DEVICE = ATMEGA8;\n"  // 2
    "VAR a : BYTE;\n"      // 3
    "BEGIN\n"              // 4
    "\n"                   // 5
    "  a := 1;\n"          // 6
    "END Kurz.\n";         // 7

// Builds an ATMEGA328P program that includes SYSTEM.INC and calls DBG_Init. The variable lines are
// spliced between "VAR\n" and "BEGIN", so each one must bring its own indentation and newline.
std::string Listenprogramm(const std::string& variablen) {
  return "PROGRAM Liste;\nDEVICE = ATMEGA328P;\n{$I SYSTEM.INC}\nVAR\n" + variablen +
         "BEGIN\n  DBG_Init;\n\nEND Liste.\n";
}

// Item texts in list order, so a comparison with a vector also checks the order.
std::vector<std::string> Eintraege(QComboBox& c) {
  std::vector<std::string> e;
  for (int i = 0; i < c.count(); ++i) e.push_back(c.itemText(i).toStdString());
  return e;
}

// Same as the combo box overload: row texts top to bottom, so order counts.
std::vector<std::string> Eintraege(QListWidget& l) {
  std::vector<std::string> e;
  for (int i = 0; i < l.count(); ++i) e.push_back(l.item(i)->text().toStdString());
  return e;
}

using Debuggerfenster = Debugger_Fenster;

// Mit_Programm's numbers are the window position and the baud index: the checks below find the
// window at (250, 0), and index 5 selects "  9600". The string is the stored port.
TEST_F(Debuggerfenster, AsCreatedAndTheDebugModeOnOffOnListsEachPortOnce) {
  Mit_Programm(kKurz, 250, 0, 5, "/dev/ttyUSB0");
  // The port enumeration is replaced by a fixed list, so what the port combo offers does not
  // depend on the machine's serial devices.
  D().Verbindung().Auflistung_setzen([] { return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"}; });
  Debugger_oeffnen();
  TForm_Debugger& d = D();

  EXPECT_EQ(d.windowTitle(), "Debugger");
  EXPECT_EQ(d.pos(), QPoint(250, 0));
  EXPECT_EQ(d.minimumSize(), d.maximumSize());  // a fixed border
  EXPECT_EQ(d.Button_dbg_aktiv().text(), "DBG aktivieren");
  EXPECT_EQ(d.Button_Connect().text(), "Verbinden");
  EXPECT_EQ(d.Button_ohne_USB().text(), "ohne USB");
  EXPECT_EQ(d.Button_mit_USB().text(), "mit USB");
  EXPECT_EQ(d.Button_SaveList().text(), "Liste speichern");
  EXPECT_EQ(d.BitBtn_Weiter().text(), "Weiter");
  EXPECT_EQ(d.BitBtn_Close().text(), "Debugger schliessen");
  EXPECT_TRUE(d.Image_da_rt().isVisible() && !d.Image_da_gn().isVisible());
  EXPECT_TRUE(d.Image_con_rt().isVisible() && !d.Image_con_gn().isVisible());
  // Rates are right-aligned to six characters, and these padded texts are what the terminal
  // messages later print.
  EXPECT_EQ(Eintraege(d.ComboBoxBauds()),
            (std::vector<std::string>{"   300", "   600", "  1200", "  2400", "  4800", "  9600", " 19200", " 38400",
                                      " 57600", "115200", "128000", "230400", "256000", "460800", "921600"}));
  EXPECT_EQ(d.ComboBoxBauds().currentText(), "  9600");
  EXPECT_EQ(d.ComboBoxPort().currentText(), "/dev/ttyUSB0");
  EXPECT_EQ(d.PageControl1().tabText(TForm_Debugger::SEITE_VARIABLEN), "DEF_VAR_List");
  EXPECT_EQ(d.PageControl1().tabText(TForm_Debugger::SEITE_TERMINAL), "Terminal");
  EXPECT_EQ(d.PageControl1().currentIndex(), TForm_Debugger::SEITE_TERMINAL);
  EXPECT_EQ(d.CheckListBox1().font().pointSize(), 11);
  EXPECT_EQ(d.CheckListBox1().count(), 0);
  EXPECT_EQ(d.Terminal().count(), 0);
  EXPECT_FALSE(d.Timer1().isActive());
  EXPECT_EQ(d.Timer1().interval(), 20);
  EXPECT_FALSE(p_->Marken().DBG_aktiv);

  // On, off, on leaves the mode on with the ports listed twice over. The list checked after the
  // loop holds each port once, so listing again replaces the entries rather than appending.
  for (const bool an : {true, false, true}) {
    Klicken(d.Button_dbg_aktiv());
    EXPECT_EQ(p_->Marken().DBG_aktiv, an);
    EXPECT_EQ(d.Button_dbg_aktiv().text(), an ? "DBG deaktivieren" : "DBG aktivieren");
    EXPECT_EQ(d.Image_da_gn().isVisible(), an);
    EXPECT_EQ(d.Image_da_rt().isVisible(), !an);
  }
  EXPECT_EQ(Eintraege(d.ComboBoxPort()), (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"}));
  // The stored port is selected again.
  EXPECT_EQ(d.ComboBoxPort().currentIndex(), 1);
  EXPECT_EQ(d.ComboBoxPort().currentText(), "/dev/ttyUSB0");
}

// "ohne USB" records the ports present now; "mit USB" lists again and picks the one port that
// record does not hold.
TEST_F(Debuggerfenster, OhneUsbThenMitUsbSelectsTheAdaptersPort) {
  Mit_Programm(kKurz, 910, 0, 5, "/dev/ttyS0");
  std::vector<std::string> vorhanden{"/dev/ttyS0", "/dev/ttyS1"};
  // The lambda captures vorhanden by reference, so reassigning it changes what the next listing
  // returns.
  D().Verbindung().Auflistung_setzen([&] { return vorhanden; });
  Debugger_oeffnen();
  TForm_Debugger& d = D();

  Klicken(d.Button_ohne_USB());
  EXPECT_EQ(d.Logik().Ports_ohne_USB(), vorhanden);
  // Recording the ports clears the selection to -1.
  EXPECT_EQ(d.ComboBoxPort().currentIndex(), -1);

  // The adapter is plugged in: its port lies between the others.
  vorhanden = {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1"};
  Klicken(d.Button_mit_USB());
  EXPECT_EQ(Eintraege(d.ComboBoxPort()), vorhanden);
  EXPECT_EQ(d.ComboBoxPort().currentText(), "/dev/ttyACM0");
  // Detection writes the found port into Port_Name only. ComPort keeps "/dev/ttyS0" until the user
  // picks from the list, as the last block shows.
  EXPECT_EQ(Terminal_Zeilen().back(), "... COM-Port:/dev/ttyACM0 gefunden");
  EXPECT_EQ(p_->Einstellungen().Port_Name, "/dev/ttyACM0");
  EXPECT_EQ(p_->Einstellungen().ComPort, "/dev/ttyS0");

  // Nothing new: no port selected, and connecting then opens nothing.
  Klicken(d.Button_ohne_USB());
  // The second "ohne USB" already recorded all three ports, so "mit USB" finds nothing new and
  // clears the field. Connecting then only raises "kein COM-Port ausgewaehlt".
  Klicken(d.Button_mit_USB());
  EXPECT_EQ(Terminal_Zeilen().back(), "*** kein neuer COM-Port gefunden");
  EXPECT_EQ(d.ComboBoxPort().currentIndex(), -1);
  EXPECT_EQ(d.ComboBoxPort().currentText(), "");
  Klicken(d.Button_Connect());
  EXPECT_EQ(fehlermeldungen_, (std::vector<QString>{"kein COM-Port ausgewaehlt"}));
  EXPECT_EQ(d.Button_Connect().text(), "Verbinden");
  EXPECT_FALSE(d.Verbindung().Offen());

  // A port picked from the list is the one used and stored.
  Eintrag_waehlen(d.ComboBoxPort(), 2);
  EXPECT_EQ(d.ComboBoxPort().currentText(), "/dev/ttyS1");
  EXPECT_EQ(d.Logik().DBG_COM_Port(), "/dev/ttyS1");
  EXPECT_EQ(p_->Einstellungen().ComPort, "/dev/ttyS1");
}

// Two rounds of connect and disconnect on one pseudo-terminal show that disconnecting releases
// everything a new connection needs.
TEST_F(Debuggerfenster, ConnectDisconnectAndReconnectThroughTheButtons) {
  Pty_Gegenstelle pty;
  Mit_Programm(kKurz, 910, 0, 0);
  Debugger_oeffnen();
  TForm_Debugger& d = D();
  // Baud index 0 passed to Mit_Programm gives "   300".
  EXPECT_EQ(d.ComboBoxBauds().currentText(), "   300");

  Eintrag_waehlen(d.ComboBoxBauds(), 5);
  EXPECT_EQ(d.ComboBoxBauds().currentText(), "  9600");
  // The rate picked here is used for connecting, while the stored Index_BaudRate stays 0. The
  // restart test shows this again through the settings file.
  EXPECT_EQ(p_->Einstellungen().Index_BaudRate, 0);  // used, not stored
  // A typed path is written to ComPort straight away.
  Tippen(d.ComboBoxPort(), QString::fromStdString(pty.Pfad()));
  EXPECT_EQ(p_->Einstellungen().ComPort, pty.Pfad());

  for (int runde = 0; runde < 2; ++runde) {
    Klicken(d.Button_Connect());
    EXPECT_EQ(d.Button_Connect().text(), "Trennen");
    EXPECT_TRUE(d.Image_con_gn().isVisible() && !d.Image_con_rt().isVisible());
    // The message prints the combo's padded text, hence three spaces before 9600.
    EXPECT_EQ(Terminal_Zeilen().back(), "--- Port " + pty.Pfad() + " ist mit einer Baudrate von   9600 verbunden");
    // Baudrate reads the setting on the board's end, proving the picked rate reached the line.
    EXPECT_EQ(pty.Baudrate(), 9600);
    EXPECT_TRUE(d.Timer1().isActive());
    // While connected, the debugger reports the path as held. Disconnecting must clear this, as
    // checked at the end of the round.
    EXPECT_TRUE(p_->Debugger().Port_belegt(pty.Pfad()));

    // "Weiter" before the board reported a stop: one "D" with a notice
    // (the board may stand at a mark it reached before); a second click,
    // and a second one at a stop: a notice, and nothing on the line.
    const std::string nicht_gesendet =
        "*** Hinweis: das Programm haelt an keiner Marke, \"Weiter\" wurde nicht gesendet";
    // With no stop reported since connecting, the first "Weiter" still sends "D" once, with a
    // notice before the echoed ">> D".
    Klicken(d.BitBtn_Weiter());
    EXPECT_TRUE(Warten_bis([&] { return pty.Lesen() == "D"; }, 2s));
    const std::vector<std::string> t = Terminal_Zeilen();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2],
              "*** Hinweis: seit dem Verbinden hat das Programm keinen Halt gemeldet, sein Zustand ist unbekannt; "
              "\"Weiter\" wurde einmal gesendet");
    EXPECT_EQ(t.back(), ">> D");
    Klicken(d.BitBtn_Weiter());
    EXPECT_EQ(Terminal_Zeilen().back(), nicht_gesendet);
    pty.Schreiben("d00010005\r\n");
    ASSERT_TRUE(Warten_bis([&] { return Terminal_Zeilen().back() == "<< Datei=1 Zeile=5"; }, 5s));
    // A reported stop alone puts nothing on the line.
    EXPECT_EQ(pty.Lesen(), "");
    Klicken(d.BitBtn_Weiter());
    // After a reported stop, "Weiter" sends "D" again; the click after that, with no new stop,
    // sends nothing.
    EXPECT_TRUE(Warten_bis([&] { return pty.Lesen() == "D"; }, 2s));
    EXPECT_EQ(Terminal_Zeilen().back(), ">> D");
    // The logic keeps terminal lines with their "\r\n", while the widget shows them without.
    EXPECT_EQ(d.Logik().Terminal().back(), ">> D\r\n");
    Klicken(d.BitBtn_Weiter());
    EXPECT_EQ(Terminal_Zeilen().back(), nicht_gesendet);
    // The pause gives a wrongly sent byte time to reach the pseudo-terminal before it is read as
    // empty.
    QTest::qWait(50);
    EXPECT_EQ(pty.Lesen(), "");

    Klicken(d.Button_Connect());
    EXPECT_EQ(d.Button_Connect().text(), "Verbinden");
    EXPECT_TRUE(d.Image_con_rt().isVisible() && !d.Image_con_gn().isVisible());
    EXPECT_EQ(Terminal_Zeilen().back(), "--- Port wurde getrennt");
    // Disconnecting stops Timer1 as well as closing the port.
    EXPECT_FALSE(d.Timer1().isActive());
    EXPECT_FALSE(d.Verbindung().Offen());
    EXPECT_FALSE(p_->Debugger().Port_belegt(pty.Pfad()));
  }
  EXPECT_TRUE(fehlermeldungen_.empty());

  // Once disconnected, "Weiter" only reports the error and writes nothing.
  Klicken(d.BitBtn_Weiter());
  EXPECT_EQ(Terminal_Zeilen().back(), "*** Fehler: Port ist nicht verbunden");
  EXPECT_EQ(pty.Lesen(), "");
}

// The adapter unplugged while connected (the board's end of the
// pseudo-terminal closes, and its device node goes): the link error in
// German, without the system's English text, in the terminal and in a box;
// the disconnected state with its lamps and caption,
// the timer off and the event loop idle again; once the port exists again,
// "Verbinden" works as before.
TEST_F(Debuggerfenster, AnUnpluggedPortIsReportedDisconnectsAndConnectsAgainLater) {
  // Held by pointer so that reset() closes the board's end mid-run, as unplugging the adapter
  // would.
  auto pty = std::make_unique<Pty_Gegenstelle>();
  const std::string pfad = pty->Pfad();
  Mit_Programm(kKurz);
  Debugger_oeffnen();
  TForm_Debugger& d = D();
  Tippen(d.ComboBoxPort(), QString::fromStdString(pfad));
  Klicken(d.Button_Connect());
  ASSERT_TRUE(d.Logik().Port_verbunden());
  // A "y" line is shown as "*** " plus its text. Waiting for it proves the link works before the
  // unplug.
  pty->Schreiben("yhallo\r\n");
  ASSERT_TRUE(Warten_bis([&] { return Terminal_Zeilen().back() == "*** hallo"; }, 5s));

  pty.reset();
  // The loss is noticed asynchronously, so the state is polled for up to 5 seconds.
  ASSERT_TRUE(Warten_bis([&] { return !d.Logik().Port_verbunden(); }, 5s));
  ASSERT_EQ(fehlermeldungen_.size(), 1u);
  const std::string grund = fehlermeldungen_[0].toStdString();
  // The exact text proves the message carries no system error string.
  EXPECT_EQ(grund, "die Verbindung ist abgebrochen: Port " + pfad +
                       " ist nicht mehr erreichbar - wurde das Geraet entfernt?");
  const std::vector<std::string> t = Terminal_Zeilen();
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[t.size() - 2], "*** Fehler: " + grund);
  EXPECT_EQ(t.back(), "--- Port wurde getrennt");
  EXPECT_EQ(d.Button_Connect().text(), "Verbinden");
  EXPECT_TRUE(d.Image_con_rt().isVisible() && !d.Image_con_gn().isVisible());
  EXPECT_FALSE(d.Timer1().isActive());
  EXPECT_FALSE(d.Verbindung().Offen());
  EXPECT_FALSE(p_->Debugger().Port_belegt(pfad));
  EXPECT_TRUE(d.Button_Connect().isEnabled());

  // Idle: a port left open on a vanished device would wake the event loop
  // without pause.
  int geweckt = 0;
  // Counts how often the event loop wakes over 500 ms. Under 200 allows about one wake per 2.5 ms,
  // far below a loop spinning on a dead descriptor.
  const auto verbindung = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                           [&] { ++geweckt; });
  QTest::qWait(500);
  QObject::disconnect(verbindung);
  EXPECT_LT(geweckt, 200);
  // Still one message: the loss is reported once, not on every wake.
  EXPECT_EQ(fehlermeldungen_.size(), 1u);

  Klicken(d.BitBtn_Weiter());
  EXPECT_EQ(Terminal_Zeilen().back(), "*** Fehler: Port ist nicht verbunden");

  // Plugged in again (a new pseudo-terminal, most likely under the same
  // name): the user connects once more.
  Pty_Gegenstelle neu;
  // Cleared so that only failures of the new connection count.
  fehlermeldungen_.clear();
  Tippen(d.ComboBoxPort(), QString::fromStdString(neu.Pfad()));
  Klicken(d.Button_Connect());
  EXPECT_TRUE(fehlermeldungen_.empty()) << fehlermeldungen_[0].toStdString();
  ASSERT_TRUE(d.Logik().Port_verbunden());
  EXPECT_EQ(d.Button_Connect().text(), "Trennen");
  EXPECT_TRUE(d.Timer1().isActive());
  neu.Schreiben("d00010005\r\n");
  EXPECT_TRUE(Warten_bis([&] { return Terminal_Zeilen().back() == "<< Datei=1 Zeile=5"; }, 5s));
  Klicken(d.BitBtn_Weiter());
  EXPECT_TRUE(Warten_bis([&] { return neu.Lesen() == "D"; }, 2s));
  Klicken(d.Button_Connect());
  EXPECT_FALSE(d.Verbindung().Offen());
  EXPECT_TRUE(fehlermeldungen_.empty());
}

TEST_F(Debuggerfenster, AMissingPortIsShownAndLeavesNothingOpen) {
  Mit_Programm(kKurz);
  Debugger_oeffnen();
  TForm_Debugger& d = D();
  // Open descriptors before the failures; each failed open must leave this count unchanged.
  const std::size_t vorher = Offene_Dateien();

  // A name of its own: Qt locks ports by their file name.
  const std::string fehlt = (ordner_ / "fehlt" / ordner_.filename()).string();
  const std::string kein_port = Datei("kein_port", "x").string();
  const struct {
    std::string pfad;
    // For the plain file the reason is not fixed; the case checks only that one message came and
    // that the terminal repeats it.
    std::string meldung;  // empty: any reason
  } faelle[] = {{fehlt, "Port " + fehlt + " nicht gefunden"}, {kein_port, ""}};
  for (const auto& f : faelle) {
    fehlermeldungen_.clear();
    Tippen(d.ComboBoxPort(), QString::fromStdString(f.pfad));
    Klicken(d.Button_Connect());
    ASSERT_EQ(fehlermeldungen_.size(), 1u) << f.pfad;
    if (!f.meldung.empty()) {
      EXPECT_EQ(fehlermeldungen_[0].toStdString(), f.meldung);
    }
    EXPECT_EQ(Terminal_Zeilen().back(), "*** Fehler: " + fehlermeldungen_[0].toStdString());
    EXPECT_EQ(d.Button_Connect().text(), "Verbinden");
    EXPECT_TRUE(d.Image_con_rt().isVisible());
    EXPECT_FALSE(d.Timer1().isActive());
    EXPECT_FALSE(d.Verbindung().Offen());
    EXPECT_EQ(Offene_Dateien(), vorher) << f.pfad;
  }
}

TEST_F(Debuggerfenster, AStopTheEditorHasNoLineForLeavesItWhereItIs) {
  Pty_Gegenstelle pty;
  Mit_Programm(kKurz);
  Debugger_oeffnen();
  TForm_Debugger& d = D();
  TForm_TV& f = p_->Form_TV();
  Tippen(d.ComboBoxPort(), QString::fromStdString(pty.Pfad()));
  Klicken(d.Button_Connect());
  ASSERT_TRUE(d.Logik().Port_verbunden());

  f.SynEdit_PAS().Caret_setzen(1, 3);
  f.PageControl1().setCurrentIndex(TForm_TV::TAB_ASM);
  const struct {
    const char* antwort;
    const char* halt;
    const char* fehler;
  } faelle[] = {
      {"d00010000\r\n", "<< Datei=1 Zeile=0", "*** Fehler: Zeile 0 der Datei 1 gibt es im Editor nicht"},
      {"d00010008\r\n", "<< Datei=1 Zeile=8", "*** Fehler: Zeile 8 der Datei 1 gibt es im Editor nicht"},
      {"d0001FFFF\r\n", "<< Datei=1 Zeile=65535", "*** Fehler: Zeile 65535 der Datei 1 gibt es im Editor nicht"},
      {"d00020001\r\n", "<< Datei=2 Zeile=1", "*** Fehler: Zeile 1 der Datei 2 gibt es im Editor nicht"},
      {"d001B0001\r\n", "<< Datei=27 Zeile=1", "*** Fehler: Zeile 1 der Datei 27 gibt es im Editor nicht"},
  };
  for (const auto& fall : faelle) {
    // The message list gets an entry before each stop. Its count of zero afterwards shows that the
    // unshowable stop still cleared it.
    p_->Meldungen().Zeile_hinzufuegen("alt");
    pty.Schreiben(fall.antwort);
    const auto gemeldet = [&] {
      const std::vector<std::string> t = Terminal_Zeilen();
      // rfind at position 0 is a prefix test: the error line may go on after the given text.
      return t.size() >= 2 && t.back().rfind(fall.fehler, 0) == 0;
    };
    ASSERT_TRUE(Warten_bis(gemeldet, 5s)) << fall.antwort << " " << Terminal_Zeilen().back();
    EXPECT_EQ(Terminal_Zeilen()[Terminal_Zeilen().size() - 2], fall.halt);
    EXPECT_EQ(f.PageControl1().currentIndex(), TForm_TV::TAB_ASM) << fall.antwort;
    EXPECT_EQ(f.SynEdit_PAS().Caret_Zeile(), 3) << fall.antwort;
    EXPECT_FALSE(f.SynEdit_PAS().hasSelectedText()) << fall.antwort;
    EXPECT_EQ(p_->Meldungen().Anzahl(), 0u) << fall.antwort;
  }

  // The last line of the source is shown.
  pty.Schreiben("d00010007\r\n");
  ASSERT_TRUE(Warten_bis([&] { return Terminal_Zeilen().back() == "<< Datei=1 Zeile=7"; }, 5s));
  EXPECT_EQ(f.PageControl1().currentIndex(), TForm_TV::TAB_PAS);
  EXPECT_EQ(Markierte_Zeile(), 6);
  EXPECT_EQ(f.SynEdit_PAS().selectedText(), "END Kurz.\n");
  // Disconnect before the pseudo-terminal is destroyed at the end of scope.
  Klicken(d.Button_Connect());
}

TEST_F(Debuggerfenster, DebuggerSchliessenTurnsTheDebugModeOffTheTitleBarLeavesItOn) {
  Pty_Gegenstelle pty;
  Mit_Programm(kKurz, 240, 40);
  Debugger_oeffnen();
  TForm_Debugger& d = D();
  EXPECT_EQ(d.pos(), QPoint(240, 40));

  Klicken(d.Button_dbg_aktiv());
  Tippen(d.ComboBoxPort(), QString::fromStdString(pty.Pfad()));
  Klicken(d.Button_Connect());
  ASSERT_TRUE(d.Verbindung().Offen());
  // Moving before the close shows that the stored position is taken at close time, not at opening.
  d.move(200, 150);
  // The window's own close button turns the debug mode off, closes the port, stops the timer and
  // stores the position.
  Klicken(d.BitBtn_Close());
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(p_->Marken().DBG_aktiv);
  EXPECT_FALSE(d.Verbindung().Offen());
  EXPECT_FALSE(d.Timer1().isActive());
  EXPECT_EQ(p_->Einstellungen().Debugger_Left, 200);
  EXPECT_EQ(p_->Einstellungen().Debugger_Top, 150);

  // Shown again where it was closed; the title bar's close keeps the mode.
  Debugger_oeffnen();
  EXPECT_EQ(d.pos(), QPoint(200, 150));
  EXPECT_EQ(d.Button_dbg_aktiv().text(), "DBG aktivieren");
  Klicken(d.Button_dbg_aktiv());
  d.move(320, 210);
  EXPECT_TRUE(d.close());
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(p_->Marken().DBG_aktiv);
  EXPECT_EQ(p_->Einstellungen().Debugger_Left, 320);
  EXPECT_EQ(p_->Einstellungen().Debugger_Top, 210);

  // The settings file keeps the position at exit.
  Schliessen();
  const std::string ini = Lesen(programm_ / "TIVORA.ini");
  EXPECT_NE(ini.find("[Debugger]\nLeft=320\nTop=210\n"), std::string::npos) << ini;
}

// A port path typed (one the list does not hold) is in the settings file
// at exit and comes back as it was at the next start, also once the debug
// mode lists the ports. The baud rate picked serves the connections of
// that run only: the settings file keeps its own.
TEST_F(Debuggerfenster, ATypedPortComesBackAfterARestartTheBaudRatePickedDoesNot) {
  Pty_Gegenstelle pty;
  const auto ports = [] { return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS1"}; };
  // No stored port. Enabling the debug mode then selects the list's first entry, "/dev/ttyS0".
  Mit_Programm(kKurz, 910, 0, 5, "");
  D().Verbindung().Auflistung_setzen(ports);
  Debugger_oeffnen();
  Klicken(D().Button_dbg_aktiv());
  EXPECT_EQ(D().ComboBoxPort().currentText(), "/dev/ttyS0");
  // Index 7 is " 38400", printed with its one leading space.
  Eintrag_waehlen(D().ComboBoxBauds(), 7);
  Tippen(D().ComboBoxPort(), QString::fromStdString(pty.Pfad()));
  Klicken(D().Button_Connect());
  EXPECT_EQ(Terminal_Zeilen().back(), "--- Port " + pty.Pfad() + " ist mit einer Baudrate von  38400 verbunden");
  EXPECT_EQ(pty.Baudrate(), 38400);
  Klicken(D().Button_Connect());
  Schliessen();
  const std::string ini = Lesen(programm_ / "TIVORA.ini");
  // The file keeps the baud index 5 passed to Mit_Programm but the typed pty path as ComPort.
  EXPECT_NE(ini.find("Index_BaudRate=5\nComPort=" + pty.Pfad() + "\n"), std::string::npos) << ini;

  // Starts again from the same program folder. Error boxes are routed into fehlermeldungen_ before
  // the main window is shown.
  Programm& p = Starten();
  p.Form_Debugger().Fehlermeldung_setzen([this](const QString& text) { fehlermeldungen_.push_back(text); });
  p.Anzeigen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
  D().Verbindung().Auflistung_setzen(ports);
  Debugger_oeffnen();
  TForm_Debugger& d = D();
  // The baud box comes back at the stored index 5, not the 38400 picked in the last run.
  EXPECT_EQ(d.ComboBoxBauds().currentText(), "  9600");
  EXPECT_EQ(d.ComboBoxPort().currentText(), QString::fromStdString(pty.Pfad()));
  Klicken(d.Button_dbg_aktiv());
  EXPECT_EQ(Eintraege(d.ComboBoxPort()), ports());
  // The typed path is not among the listed ports, so no index is selected, yet the field keeps the
  // path as its text.
  EXPECT_EQ(d.ComboBoxPort().currentIndex(), -1);
  EXPECT_EQ(d.ComboBoxPort().currentText(), QString::fromStdString(pty.Pfad()));

  // Connecting uses the field's text at 9600 and opens the pty.
  Klicken(d.Button_Connect());
  EXPECT_TRUE(fehlermeldungen_.empty());
  EXPECT_EQ(Terminal_Zeilen().back(), "--- Port " + pty.Pfad() + " ist mit einer Baudrate von   9600 verbunden");
  EXPECT_EQ(pty.Baudrate(), 9600);
  Klicken(d.Button_Connect());
}

// A settings file that holds no port for the debugger, and a damaged one:
// the port field falls back to "COM1", which the list does not hold; the
// debug mode then selects the list's first port, and connecting opens it.
TEST_F(Debuggerfenster, WithoutAStoredPortTheFirstPortOfTheListIsSelected) {
  Pty_Gegenstelle pty;
  // Points the settings at p/prog.pas, the source each case writes.
  const std::string ordner_zeile = "source_path=" + (ordner_ / "p").string() + "\nsource_name=prog\n";
  const struct {
    const char* name;
    std::string ini;
  } faelle[] = {
      {"ohne ComPort", "[SYSTEM]\n" + ordner_zeile + "[IDE]\nLeft=0\nTop=0\nWidth=900\nHeight=700\n"
                       "[Debugger]\nLeft=910\nTop=0\nIndex_BaudRate=5\n"},
      {"beschaedigt", "[SYSTEM]\n" + ordner_zeile + "[Debugger]\nComPort=/dev/ttyS1\n\x01\x02"},
  };
  // Each case writes fresh files, starts the program and closes it at the end, so the cases do not
  // share state.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Datei("p/prog.pas", kKurz);
    Datei("bin/TIVORA.ini", f.ini);
    Programm& p = Starten();
    p.Form_Debugger().Fehlermeldung_setzen([this](const QString& text) { fehlermeldungen_.push_back(text); });
    p.Anzeigen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.Form_TV()));
    // Captures pty by reference; its path comes first so that connecting to the selected entry
    // succeeds.
    const auto ports = [&] { return std::vector<std::string>{pty.Pfad(), "/dev/ttyS1"}; };
    D().Verbindung().Auflistung_setzen(ports);
    Debugger_oeffnen();
    TForm_Debugger& d = D();
    // Both cases end with "COM1", even the damaged file that carries a ComPort line.
    EXPECT_EQ(p.Einstellungen().ComPort, "COM1");
    Klicken(d.Button_dbg_aktiv());
    EXPECT_EQ(Eintraege(d.ComboBoxPort()), ports());
    // "COM1" is not in the list, so the debug mode selects index 0.
    EXPECT_EQ(d.ComboBoxPort().currentIndex(), 0);
    EXPECT_EQ(d.ComboBoxPort().currentText(), QString::fromStdString(pty.Pfad()));
    Klicken(d.Button_Connect());
    EXPECT_TRUE(fehlermeldungen_.empty());
    EXPECT_EQ(d.Logik().DBG_COM_Port(), pty.Pfad());
    EXPECT_TRUE(d.Verbindung().Offen());
    Klicken(d.Button_Connect());
    Schliessen();
  }
}

TEST_F(Debuggerfenster, AWindowNeverShownKeepsTheStoredPosition) {
  // The window is never opened. Exit still writes the loaded position back unchanged.
  Mit_Programm(kKurz, 640, 40);
  Schliessen();
  const std::string ini = Lesen(programm_ / "TIVORA.ini");
  EXPECT_NE(ini.find("[Debugger]\nLeft=640\nTop=40\n"), std::string::npos) << ini;
}

TEST_F(Debuggerfenster, WatchedVariablesFollowTheirNamesAcrossTwoDebugCompiles) {
  Mit_Programm(Listenprogramm("  Alpha : BYTE;\n  Beta : WORD;\n  Gamma : CHAR;\n"));
  Debugger_oeffnen();
  TForm_Debugger& d = D();
  TForm_TV& f = p_->Form_TV();
  Klicken(d.Button_dbg_aktiv());
  // Compiling in debug mode with the assembler step off is enough to fill the variable list.
  Uebersetzungs_Optionen nur_asm;
  nur_asm.Assembler = false;
  ASSERT_TRUE(Kompilieren(nur_asm));

  Seite_waehlen(TForm_Debugger::SEITE_VARIABLEN);
  EXPECT_EQ(d.PageControl1().currentIndex(), TForm_Debugger::SEITE_VARIABLEN);
  // Names in upper case with the type in parentheses, in declaration order.
  EXPECT_EQ(Eintraege(d.CheckListBox1()), (std::vector<std::string>{"ALPHA (Byte)", "BETA (Word)", "GAMMA (Char)"}));
  EXPECT_EQ(d.CheckListBox1().visualItemRect(d.CheckListBox1().item(0)).height(), 22);
  EXPECT_TRUE(Haken().empty());
  // Ticked GAMMA first, then ALPHA. Haken and the saved file still list them in list order, and
  // each tick click rewrites the file.
  Haken_klicken(d.CheckListBox1(), 2);
  Haken_klicken(d.CheckListBox1(), 0);
  EXPECT_EQ(Haken(), (std::vector<std::string>{"ALPHA", "GAMMA"}));
  EXPECT_EQ(Checked_Liste(), (std::vector<std::string>{"ALPHA", "GAMMA"}));
  Haken_klicken(d.CheckListBox1(), 0);
  EXPECT_EQ(Checked_Liste(), (std::vector<std::string>{"GAMMA"}));
  // ALPHA ticked again, so the file holds ALPHA and GAMMA when the source changes.
  Haken_klicken(d.CheckListBox1(), 0);

  // Renamed and reordered: the marks follow the names still there; a name
  // that is gone leaves the file at the next save.
  f.SynEdit_PAS().setText(QString::fromStdString(
      Listenprogramm("  Neu : DWORD;\n  Gamma : CHAR;\n  Beta : WORD;\n  Alpha2 : BYTE;\n")));
  ASSERT_TRUE(f.SynEdit_PAS().Speichern(f.PAS_Datei_Pfad()));
  ASSERT_TRUE(Kompilieren(nur_asm));
  EXPECT_EQ(Eintraege(d.CheckListBox1()),
            (std::vector<std::string>{"NEU (Dword)", "GAMMA (Char)", "BETA (Word)", "ALPHA2 (Byte)"}));
  EXPECT_EQ(Haken(), (std::vector<std::string>{"GAMMA"}));
  EXPECT_EQ(Checked_Liste(), (std::vector<std::string>{"ALPHA", "GAMMA"}));
  Klicken(d.Button_SaveList());
  EXPECT_EQ(Checked_Liste(), (std::vector<std::string>{"GAMMA"}));

  // A click beside the items saves too.
  Checked_Liste_schreiben(Checked_Liste_Pfad(p_->Einstellungen().Programmverzeichnis), {"BETA"});
  Neben_die_Eintraege_klicken(d.CheckListBox1());
  EXPECT_EQ(Checked_Liste(), (std::vector<std::string>{"GAMMA"}));
}

TEST_F(Debuggerfenster, ASessionWithoutADebugCompileLeavesTheWatchedListAlone) {
  // The file is written before the program starts, so the session begins with ALPHA and GAMMA
  // watched.
  const fs::path liste = Checked_Liste_Pfad(programm_);
  ASSERT_TRUE(Checked_Liste_schreiben(liste, {"ALPHA", "GAMMA"}));
  Mit_Programm(Listenprogramm("  Alpha : BYTE;\n  Gamma : CHAR;\n"));
  Debugger_oeffnen();
  TForm_Debugger& d = D();

  // Every way of saving, and a compile without the debug mode.
  Seite_waehlen(TForm_Debugger::SEITE_VARIABLEN);
  Neben_die_Eintraege_klicken(d.CheckListBox1());
  Klicken(d.Button_SaveList());
  Uebersetzungs_Optionen nur_asm;
  nur_asm.Assembler = false;
  ASSERT_TRUE(Kompilieren(nur_asm));
  // Without the debug mode the compile leaves the list empty. Saving an empty list must still not
  // touch the file, as checked at exit.
  EXPECT_EQ(d.CheckListBox1().count(), 0);
  d.close();
  Debugger_oeffnen();
  Klicken(d.BitBtn_Close());
  Schliessen();
  std::vector<std::string> namen;
  ASSERT_TRUE(plattform::Textdatei_lesen(liste, namen));
  EXPECT_EQ(namen, (std::vector<std::string>{"ALPHA", "GAMMA"}));
}

// Lines longer than the window is wide, with short ones after them: a
// variable with a long name in the variable list and a long text from the
// board in the terminal can each be read to their end.
TEST_F(Debuggerfenster, LongLinesOfTheVariableListAndTheTerminalCanBeReadToTheirEnd) {
  // A 117-character name, "ZAEHLER_FUER_DIE_" plus 100 L, wider than the list.
  const std::string name = "ZAEHLER_FUER_DIE_" + std::string(100, 'L');
  Pty_Gegenstelle pty;
  Mit_Programm(Listenprogramm("  " + name + " : BYTE;\n  B : BYTE;\n"));
  Debugger_oeffnen();
  TForm_Debugger& d = D();
  Klicken(d.Button_dbg_aktiv());
  Uebersetzungs_Optionen nur_asm;
  nur_asm.Assembler = false;
  ASSERT_TRUE(Kompilieren(nur_asm));
  Seite_waehlen(TForm_Debugger::SEITE_VARIABLEN);
  ASSERT_EQ(Eintraege(d.CheckListBox1()), (std::vector<std::string>{name + " (Byte)", "B (Byte)"}));
  EXPECT_TRUE(Zeilenende_lesbar(d.CheckListBox1(), 0));

  Seite_waehlen(TForm_Debugger::SEITE_TERMINAL);
  Tippen(d.ComboBoxPort(), QString::fromStdString(pty.Pfad()));
  Klicken(d.Button_Connect());
  // A 222-character text followed by "kurz". Waiting for the short line ensures the long one
  // arrived first.
  const std::string text = "Messwerte_der_Kanaele_" + std::string(200, '7');
  pty.Schreiben("y" + text + "\r\nykurz\r\n");
  ASSERT_TRUE(Warten_bis([&] { return Terminal_Zeilen().back() == "*** kurz"; }, 5s));
  const std::vector<std::string> zeilen = Terminal_Zeilen();
  const auto lang = std::find(zeilen.begin(), zeilen.end(), "*** " + text);
  ASSERT_NE(lang, zeilen.end());
  // The long line's index in Terminal_Zeilen is taken as its widget row.
  EXPECT_TRUE(Zeilenende_lesbar(d.Terminal(), static_cast<int>(lang - zeilen.begin())));
  // Disconnect before the pseudo-terminal goes out of scope.
  Klicken(d.Button_Connect());
}

}  // namespace
}  // namespace tivora::test
