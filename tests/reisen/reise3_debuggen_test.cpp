// Journey 3: debugging on a board. The debugger window is opened from the
// tool bar, two empty lines are marked in the main editor's gutter, the
// debug mode is switched on, "Kompilieren" makes the debug build, the
// watched variables are ticked, the programmer window writes the image
// through the real avrdude into the STK500 peer. The image the peer holds
// then runs on a simulated ATmega328P behind a pseudo-terminal, which the
// debugger opens like a serial port: "Verbinden", the stop at the first
// mark with the watched values in the message list, "Weiter" to the
// second, "Weiter" to the end, "Trennen".
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cctype>

#include "tests/debug_pruefstand/debug_kompilat.h"
#include "ide/editor.h"
#include "ide/kern/meldungsliste.h"
#include "ide/meldungsliste_ansicht.h"
#include "tests/sim/pty_bruecke.h"
#include "tests/reisen/reise.h"
#include "tests/sim/simulator.h"
#include "tests/prommer/stk500_peer.h"
#include "tools/debugger.h"
#include "tools/fenster/form_debugger.h"
#include "tools/fenster/form_prommer.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Gross(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

class Reise_Debuggen : public Reise {
 protected:
  // The main message list, each line with the palette code of its colour.
  std::vector<std::pair<std::string, int32_t>> Werte() const {
    const Meldungsliste& m = p_->Meldungen();
    std::vector<std::pair<std::string, int32_t>> w;
    for (std::size_t i = 0; i < m.Anzahl(); ++i) {
      int32_t code = 0;
      for (int32_t c = 1; c <= 12; ++c)
        if (Palettenfarbe(c) == m.Zeichenfarbe(i)) code = c;
      w.emplace_back(m.Zeile(i), code);
    }
    return w;
  }
  std::vector<std::string> Terminal() {
    std::vector<std::string> z;
    QListWidget& t = p_->Form_Debugger().Terminal();
    for (int i = 0; i < t.count(); ++i) z.push_back(t.item(i)->text().toStdString());
    return z;
  }
  // The line (0-based) where the main editor's selection starts.
  int Markierte_Zeile() {
    int von_zeile = -1, von_spalte = -1, bis_zeile = -1, bis_spalte = -1;
    Haupt().SynEdit_PAS().getSelection(&von_zeile, &von_spalte, &bis_zeile, &bis_spalte);
    return von_zeile;
  }
};

TEST_F(Reise_Debuggen, R3_TwoMarksDebugCompileProgramConnectStopContinueDisconnect) {
  Stk500_Peer peer;
  const Testprogramm t = Debug_Testprogramm("ATMEGA328P");
  const fs::path pas = Datei("p/prog.pas", t.quelle);
  const std::string system_inc = Lesen(fs::path(TV_QUELLORDNER) / "data" / "tv_templates" / "SYSTEM.INC");
  ASSERT_FALSE(system_inc.empty());
  Datei("p/SYSTEM.INC", system_inc);
  Einstellungsdatei("[SYSTEM]\nsource_path=" + pas.parent_path().string() +
                    "\nsource_name=prog\n[IDE]\nLeft=0\nTop=0\nWidth=900\nHeight=700\n[Device]\nDevice_Index=5\n"
                    "[Debugger]\nLeft=910\nTop=0\nIndex_BaudRate=5\nComPort=/dev/ttyS0\n");
  Starten_und_zeigen();
  TForm_Debugger& d = p_->Form_Debugger();
  TForm_TV& f = Haupt();
  Editor& e = f.SynEdit_PAS();

  // --- The debugger window, the two marks, the debug mode.
  Werkzeug_klicken(Werkzeugknopf::Debugger);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.pos(), QPoint(910, 0));
  EXPECT_EQ(d.ComboBoxBauds().currentText().trimmed(), "9600");
  Rand_klicken(e, t.stopp1);
  Rand_klicken(e, t.stopp2);
  const std::string& marken = p_->Marken().Debug_Zeilen;
  ASSERT_EQ(marken.size(), static_cast<std::size_t>(e.Zeilenanzahl()));
  EXPECT_EQ(std::count(marken.begin(), marken.end(), 'c'), 2);
  EXPECT_EQ(marken[static_cast<std::size_t>(t.stopp1 - 1)], 'c');
  EXPECT_EQ(marken[static_cast<std::size_t>(t.stopp2 - 1)], 'c');
  EXPECT_EQ(e.Marken(t.stopp1), 1u << Editor::MARKE_MARKIERT);
  EXPECT_EQ(p_->Meldungen().Zeilen().back(), "... Zeile markiert");
  Klicken(d.Button_dbg_aktiv());
  ASSERT_TRUE(p_->Marken().DBG_aktiv);

  // --- The debug compile; the assembler's symbol map is kept for the
  // test's look at the board's memory at the end.
  Uebersetzungs_Optionen mit_map;
  mit_map.MAP_Datei = true;
  f.Kompilier_Optionen_setzen(mit_map);
  Werkzeug_klicken(Werkzeugknopf::Compilieren);
  ASSERT_EQ(Lampe(), 3) << Meldungen();
  const fs::path hex = pas.parent_path() / "prog.hex";
  ASSERT_TRUE(fs::exists(hex));
  EXPECT_NE(f.SynEdit_ASM().Text().find("dbg"), std::string_view::npos);

  // --- The watched variables, ticked in the list.
  Tab_waehlen(d.PageControl1(), TForm_Debugger::SEITE_VARIABLEN);
  std::vector<std::string> beobachtet;
  for (const std::string& n : t.beobachtet) beobachtet.push_back(Gross(n));
  std::sort(beobachtet.begin(), beobachtet.end());
  QListWidget& liste = d.CheckListBox1();
  ASSERT_GT(liste.count(), 0);
  std::vector<std::string> angehakt;
  for (int i = 0; i < liste.count(); ++i) {
    const std::string name = liste.item(i)->text().toStdString();
    if (std::binary_search(beobachtet.begin(), beobachtet.end(), name.substr(0, name.find(' ')))) Haken(liste, i);
    if (liste.item(i)->checkState() == Qt::Checked) angehakt.push_back(name.substr(0, name.find(' ')));
  }
  std::sort(angehakt.begin(), angehakt.end());
  ASSERT_EQ(angehakt, beobachtet);
  Foto({&f, &d}, "reise3_01_marken_und_variablen");
  Tab_waehlen(d.PageControl1(), TForm_Debugger::SEITE_TERMINAL);

  // --- "Prommer": the compile handed its ".hex" over; "Schreibe Flash".
  TForm_Prommer& prommer = Programmer_einrichten(peer.Port());
  EXPECT_EQ(prommer.Edit_Flash_Quelle().text().toStdString(), hex.string());
  if (prommer.PageControl_Prommer().currentIndex() != TForm_Prommer::SEITE_FLASH)
    Tab_waehlen(prommer.PageControl_Prommer(), TForm_Prommer::SEITE_FLASH);
  Prommer_Befehl(prommer.Button_Write_Flash());
  EXPECT_FALSE(Prommer_Meldungen().filter("bytes of flash verified").isEmpty())
      << Prommer_Meldungen().join('\n').toStdString();
  EXPECT_EQ(peer.Zaehler().Chip_Erase, 1);
  Foto(prommer, "reise3_02_programmiert");
  Klicken(prommer.Button_Close());
  EXPECT_FALSE(prommer.isVisible());

  // --- The board runs what the peer holds; its serial line is a
  // pseudo-terminal, whose path the user types as the port.
  sim::Simulator sim("ATMEGA328P");
  sim.laden(Peer_Abbild(peer.Flash(), "brett.hex"), {}, p_->Uebersetzung().Assembler().MAP_Datei());
  sim::Pty_Bruecke brett(sim);
  QLineEdit& port = *d.ComboBoxPort().lineEdit();
  Tippen(port, QString::fromStdString(brett.Pfad()));
  Klicken(d.Button_Connect());
  ASSERT_EQ(d.Button_Connect().text(), "Trennen") << debugger_meldungen_.size();
  ASSERT_TRUE(brett.Warten_bis_geoeffnet(10s));
  brett.Starten();

  // First stop: the line selected, the watched values in their colours.
  ASSERT_TRUE(Warten_bis([&] { return Werte() == t.werte1 || !brett.Fehler().empty(); }))
      << brett.Fehler() << "\n" << Meldungen();
  EXPECT_EQ(brett.Fehler(), "");
  EXPECT_EQ(f.PageControl1().currentIndex(), TForm_TV::TAB_PAS);
  EXPECT_EQ(Markierte_Zeile(), t.stopp1 - 1);
  EXPECT_EQ(Terminal(), (std::vector<std::string>{">> RESET von der Hardware empfangen",
                                                 "<< Datei=1 Zeile=" + std::to_string(t.stopp1)}));
  const QAbstractItemModel* ansicht = f.ListBox_Meldungen().model();
  ASSERT_EQ(ansicht->rowCount(), static_cast<int>(t.werte1.size()));
  for (int i = 0; i < ansicht->rowCount(); ++i)
    EXPECT_EQ(ansicht->index(i, 0).data(Qt::ForegroundRole).value<QColor>(),
              Meldungsliste_Ansicht::Farbe(Palettenfarbe(t.werte1[static_cast<std::size_t>(i)].second)));
  Foto({&f, &d}, "reise3_03_erster_halt");

  // "Weiter": the second stop with the changed values.
  Klicken(d.BitBtn_Weiter());
  ASSERT_TRUE(Warten_bis([&] { return Werte() == t.werte2 || !brett.Fehler().empty(); }))
      << brett.Fehler() << "\n" << Meldungen();
  EXPECT_EQ(Markierte_Zeile(), t.stopp2 - 1);
  std::vector<std::string> terminal = Terminal();
  ASSERT_GE(terminal.size(), 2u);
  EXPECT_EQ(terminal[terminal.size() - 2], ">> D");
  EXPECT_EQ(terminal.back(), "<< Datei=1 Zeile=" + std::to_string(t.stopp2));
  Foto({&f, &d}, "reise3_04_zweiter_halt");

  // "Weiter" once more: the program runs to its end.
  Klicken(d.BitBtn_Weiter());
  EXPECT_TRUE(Warten_bis([&] {
    uint64_t zahl = 0;
    brett.Im_Takt([&] { zahl = sim.wert("ZAHL"); });
    return zahl == 7;
  }));

  // "Trennen".
  Klicken(d.Button_Connect());
  EXPECT_EQ(d.Button_Connect().text(), "Verbinden");
  EXPECT_FALSE(d.Verbindung().Offen());
  EXPECT_EQ(Terminal().back(), "--- Port wurde getrennt");
  Foto(d, "reise3_05_getrennt");
  brett.Anhalten();
  EXPECT_EQ(brett.Fehler(), "");
  EXPECT_EQ(brett.Verlorene_Bytes(), 0u);
  EXPECT_TRUE(debugger_meldungen_.empty());
}

}  // namespace
}  // namespace tivora::test
