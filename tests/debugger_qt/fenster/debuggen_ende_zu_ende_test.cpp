// Debugging a program on a board, end to end through the windows: stop
// points clicked into the main editor's gutter, the debug mode switched on
// with the debugger's button, a debug compile, the watched variables
// ticked in the list, the board's port typed into the port field,
// "Verbinden", two stops with their values in the main message list,
// "Weiter", "Trennen". The board is a simulated controller running in real
// time behind a pseudo-terminal that Qt SerialPort opens like a real port.
//
// Run in a real X server with TIVORA_DEBUGGER_FOTO naming a PNG file, the
// test Debugger_im_X_Server also photographs the windows at the first stop.
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "tests/debug_pruefstand/debug_kompilat.h"
#include "tests/debugger_qt/fenster/debugger_fenster.h"
#include "ide/compile_lampe.h"
#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/meldungsliste_ansicht.h"
#include "tests/sim/pty_bruecke.h"
#include "tests/ide/zeilenende.h"
#include "tests/sim/simulator.h"
#include "tools/debugger.h"
#include "tools/fenster/form_debugger.h"

namespace tivora::test {
namespace {

using namespace std::chrono_literals;

std::string Gross(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

class Debug_Sitzung : public Debugger_Fenster {
 protected:
  // The whole session of the test program on `controller`;
  // `beim_ersten_halt` runs while the windows show the first stop.
  void Ablauf(const std::string& controller, const std::function<void()>& beim_ersten_halt = {}) {
    Ablauf(Debug_Testprogramm(controller), controller, beim_ersten_halt);
  }
  // The session of `t`; a program with one stop (stopp2 0) is left there,
  // disconnected.
  void Ablauf(const Testprogramm& t, const std::string& controller, const std::function<void()>& beim_ersten_halt) {
    Mit_Programm(t.quelle, 910, 0, 5);
    TForm_TV& f = p_->Form_TV();
    Editor& e = f.SynEdit_PAS();
    Debugger_oeffnen();
    TForm_Debugger& d = D();

    // Stop points and debug mode.
    std::vector<int32_t> stopps = {t.stopp1};
    if (t.stopp2 > 0) stopps.push_back(t.stopp2);
    for (int32_t stopp : stopps) Rand_klicken(e, stopp);
    const std::string& marken = p_->Marken().Debug_Zeilen;
    ASSERT_EQ(marken.size(), static_cast<std::size_t>(e.Zeilenanzahl()));
    ASSERT_EQ(std::count(marken.begin(), marken.end(), 'c'), static_cast<std::ptrdiff_t>(stopps.size()));
    for (int32_t stopp : stopps) ASSERT_EQ(marken[static_cast<std::size_t>(stopp - 1)], 'c');
    Klicken(d.Button_dbg_aktiv());
    ASSERT_TRUE(p_->Marken().DBG_aktiv);

    // The debug compile: a click on the tool button "Kompilieren".
    TForm_TV& haupt = p_->Form_TV();
    Uebersetzungs_Optionen mit_map;
    mit_map.MAP_Datei = true;
    haupt.Kompilier_Optionen_setzen(mit_map);
    QTest::mouseClick(haupt.ToolBar1().widgetForAction(haupt.Werkzeug(Werkzeugknopf::Compilieren)),
                      Qt::LeftButton);
    ASSERT_EQ(haupt.Lampe().Compile_Status(), 3) << p_->Meldungen().Zeilen().back();
    const std::filesystem::path hex = p_->Einstellungen().source_path / (p_->Einstellungen().source_name + ".hex");
    ASSERT_TRUE(std::filesystem::exists(hex));

    // The watched variables, ticked in the list.
    Seite_waehlen(TForm_Debugger::SEITE_VARIABLEN);
    std::vector<std::string> beobachtet;
    for (const std::string& n : t.beobachtet) beobachtet.push_back(Gross(n));
    std::sort(beobachtet.begin(), beobachtet.end());
    QListWidget& liste = d.CheckListBox1();
    ASSERT_GT(liste.count(), 0);
    for (int i = 0; i < liste.count(); ++i) {
      const std::string name = liste.item(i)->text().toStdString();
      if (std::binary_search(beobachtet.begin(), beobachtet.end(), name.substr(0, name.find(' '))))
        Haken_klicken(liste, i);
    }
    std::vector<std::string> haken = Haken();
    std::sort(haken.begin(), haken.end());
    ASSERT_EQ(haken, beobachtet);
    EXPECT_EQ(Checked_Liste(), beobachtet);
    Seite_waehlen(TForm_Debugger::SEITE_TERMINAL);

    // The board, and the connection to it.
    sim::Simulator sim(controller);
    sim.laden(hex, {}, p_->Uebersetzung().Assembler().MAP_Datei());
    sim::Pty_Bruecke brett(sim);
    Tippen(d.ComboBoxPort(), QString::fromStdString(brett.Pfad()));
    Klicken(d.Button_Connect());
    ASSERT_EQ(d.Button_Connect().text(), "Trennen") << fehlermeldungen_.size();
    ASSERT_TRUE(brett.Warten_bis_geoeffnet(2s));
    brett.Starten();

    // First stop.
    ASSERT_TRUE(Warten_bis([&] { return Meldungen_mit_Farbcode() == t.werte1 || !brett.Fehler().empty(); }))
        << brett.Fehler() << " " << Meldungen_mit_Farbcode().size();
    EXPECT_EQ(f.PageControl1().currentIndex(), TForm_TV::TAB_PAS);
    EXPECT_EQ(Markierte_Zeile(), t.stopp1 - 1);
    EXPECT_EQ(Terminal_Zeilen(), (std::vector<std::string>{">> RESET von der Hardware empfangen",
                                                          "<< Datei=1 Zeile=" + std::to_string(t.stopp1)}));
    // The message list shows each value in the colour of its type.
    const QAbstractItemModel* ansicht = f.ListBox_Meldungen().model();
    ASSERT_EQ(ansicht->rowCount(), static_cast<int>(t.werte1.size()));
    for (int i = 0; i < ansicht->rowCount(); ++i) {
      const auto& [text, code] = t.werte1[static_cast<std::size_t>(i)];
      EXPECT_EQ(ansicht->index(i, 0).data().toString().toStdString(), text);
      EXPECT_EQ(ansicht->index(i, 0).data(Qt::ForegroundRole).value<QColor>(),
                Meldungsliste_Ansicht::Farbe(Palettenfarbe(code)));
    }
    if (beim_ersten_halt) beim_ersten_halt();
    if (t.stopp2 == 0) {
      Klicken(d.Button_Connect());
      EXPECT_EQ(d.Button_Connect().text(), "Verbinden");
      brett.Anhalten();
      EXPECT_EQ(brett.Fehler(), "");
      return;
    }

    // "Weiter": the second stop with the changed values.
    Klicken(d.BitBtn_Weiter());
    ASSERT_TRUE(Warten_bis([&] { return Meldungen_mit_Farbcode() == t.werte2 || !brett.Fehler().empty(); }))
        << brett.Fehler() << " " << Meldungen_mit_Farbcode().size();
    EXPECT_EQ(Markierte_Zeile(), t.stopp2 - 1);
    const std::vector<std::string> terminal = Terminal_Zeilen();
    ASSERT_GE(terminal.size(), 2u);
    EXPECT_EQ(terminal[terminal.size() - 2], ">> D");
    EXPECT_EQ(terminal.back(), "<< Datei=1 Zeile=" + std::to_string(t.stopp2));

    // "Weiter" once more: the program runs to its end.
    Klicken(d.BitBtn_Weiter());
    EXPECT_TRUE(Warten_bis([&] {
      uint64_t zahl = 0;
      brett.Im_Takt([&] { zahl = sim.wert("ZAHL"); });
      return zahl == 7;
    }, 5s));

    Klicken(d.Button_Connect());
    EXPECT_EQ(d.Button_Connect().text(), "Verbinden");
    EXPECT_FALSE(d.Verbindung().Offen());
    EXPECT_EQ(Terminal_Zeilen().back(), "--- Port wurde getrennt");
    brett.Anhalten();
    EXPECT_EQ(brett.Fehler(), "");
    EXPECT_EQ(brett.Verlorene_Bytes(), 0u);
    EXPECT_TRUE(fehlermeldungen_.empty());
  }
};

class Debuggen_im_Fenster : public Debug_Sitzung, public ::testing::WithParamInterface<const char*> {};

TEST_P(Debuggen_im_Fenster, StopsAtBothMarksWithTheAssignedValues) { ASSERT_NO_FATAL_FAILURE(Ablauf(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Controller, Debuggen_im_Fenster, ::testing::Values("ATMEGA328P", "ATMEGA8", "ATMEGA2560"),
                         [](const auto& info) { return std::string(info.param); });

// A watched STRING[254] at a stop: its value line in the main message list
// can be read to its end, the list scrolling sideways as far as the line is
// long, although the value lines after it are short.
TEST_F(Debug_Sitzung, ALongStringValueCanBeReadToItsEndInTheMessageList) {
  ASSERT_NO_FATAL_FAILURE(Ablauf(Debug_Flutprogramm("ATMEGA328P"), "ATMEGA328P", [&] {
    Meldungsliste_Ansicht& liste = p_->Form_TV().ListBox_Meldungen();
    const QAbstractItemModel& zeilen = *liste.model();
    ASSERT_EQ(zeilen.index(0, 0).data().toString().toStdString(), "VAR - S=" + Flut_Zeichenkette() + " (String)");
    EXPECT_TRUE(Zeilenende_lesbar(liste, 0));
  }));
}

// Only in a real X server (tests/debugger_qt/fenster/xvfb_debugger_halt.sh).
class Debugger_im_X_Server : public Debug_Sitzung {
 protected:
  static constexpr int RAND = 12;  // background around the windows
};

TEST_F(Debugger_im_X_Server, PhotographsTheWindowsAtAStop) {
  const char* ziel = std::getenv("TIVORA_DEBUGGER_FOTO");
  if (ziel == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "nur in einem X-Server mit TIVORA_DEBUGGER_FOTO";
  ASSERT_NO_FATAL_FAILURE(Ablauf("ATMEGA328P", [&] {
    // Both windows painted as they stand, on a plain background.
    QTest::qWait(500);
    const QWidget* fenster[] = {&p_->Form_TV(), &D()};
    QRect bereich;
    for (const QWidget* w : fenster) bereich = bereich.united(w->frameGeometry());
    bereich.adjust(-RAND, -RAND, RAND, RAND);
    QPixmap bild(bereich.size());
    bild.fill(QColor(72, 84, 96));
    QPainter maler(&bild);
    for (const QWidget* w : fenster) {
      const QRect r = w->frameGeometry();
      maler.drawPixmap(r.topLeft() - bereich.topLeft(),
                       QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()));
    }
    maler.end();
    ASSERT_TRUE(bild.save(QString::fromLocal8Bit(ziel), "PNG")) << ziel;
  }));
}

}  // namespace
}  // namespace tivora::test
