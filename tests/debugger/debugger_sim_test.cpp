// The whole debug road in simulated time: a program with a variable of each
// type and two marked lines is compiled in debug mode as the windows do
// it, runs on a simulated board, and the debugger, connected through the
// simulated-time link, stops at both lines with the values the program
// assigned. On one controller of each UART family and the largest one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/textdatei.h"
#include "tests/debug_pruefstand/debug_kompilat.h"
#include "tests/debug_pruefstand/sim_verbindung.h"
#include "tests/sim/simulator.h"
#include "tests/sim/uart_bruecke.h"
#include "tools/debugger.h"

namespace tivora::test {
namespace {

struct Simuliertes_Brett {
  Debug_Ordner ordner;
  Einstellungen einstellungen;
  Debug_Marken marken;
  Meldungsliste meldungen;
  Aufzeichnende_Anzeige anzeige;
  sim::Simulator sim;
  // Bytes arrive at wire speed into a receiver of two bytes, as on a chip.
  sim::Uart_Bruecke bruecke{sim, sim::Empfangsmodell::Echter_Chip, 2};
  Sim_Verbindung port{sim, bruecke};
  std::unique_ptr<Debugger> dbg;

  explicit Simuliertes_Brett(const std::string& controller) : sim(controller) {
    einstellungen.Programmverzeichnis = ordner.pfad();
    einstellungen.Index_BaudRate = 5;  // "  9600", as SYSTEM.INC sets it
    einstellungen.ComPort = "sim0";
    dbg = std::make_unique<Debugger>(einstellungen, marken, meldungen, anzeige, port, port);
  }

  // Runs board and debugger in 20 ms steps until `fertig` holds; false when
  // two simulated seconds were not enough.
  template <typename F>
  bool Ticks_bis(F fertig) {
    for (int i = 0; i < 100; ++i) {
      if (fertig()) return true;
      port.Laufen(TIMER_INTERVALL_MS);
      dbg->Timer1Timer();
    }
    return fertig();
  }

  // The user's watched names in "checked_Liste.txt", the debug mode on, the
  // program compiled with marks on `stopps` and, when that worked, loaded
  // into the board.
  Debug_Kompilat Programmieren(const std::string& quelle, const std::vector<std::string>& beobachtet,
                               const std::vector<int32_t>& stopps) {
    EXPECT_TRUE(Checked_Liste_schreiben(Checked_Liste_Pfad(ordner.pfad()), beobachtet));
    anzeige.zeilen = plattform::Text_in_Zeilen(quelle);
    dbg->Button_dbg_aktiv_Click();
    Debug_Kompilat k = Debug_kompilieren(ordner.pfad(), quelle, stopps, *dbg, marken);
    if (k.ok) sim.laden(k.hex, k.eep, k.map);
    return k;
  }

  std::vector<std::pair<std::string, int32_t>> Werte() const {
    std::vector<std::pair<std::string, int32_t>> w;
    for (std::size_t i = 0; i < meldungen.Anzahl(); ++i) {
      int32_t code = 0;
      for (int32_t c = 1; c <= 12; ++c)
        if (Palettenfarbe(c) == meldungen.Gespeicherte_Farbe(i)) code = c;
      w.emplace_back(meldungen.Zeile(i), code);
    }
    return w;
  }
};

class Debuggen_simuliert : public ::testing::TestWithParam<const char*> {};

TEST_P(Debuggen_simuliert, HaeltAnBeidenMarkenMitDenZugewiesenenWerten) {
  const Testprogramm t = Debug_Testprogramm(GetParam());
  Simuliertes_Brett b(GetParam());
  const Debug_Kompilat k = b.Programmieren(t.quelle, t.beobachtet, {t.stopp1, t.stopp2});
  ASSERT_TRUE(k.ok) << k.bericht;
  ASSERT_EQ(b.dbg->Variablen().Anzahl(), 11);  // no I/O register, no BIT
  EXPECT_EQ(b.dbg->Variablen().Eintrag_Text(10), "TEXT (String)");

  ASSERT_EQ(b.dbg->Port_Text(), "sim0");
  ASSERT_EQ(b.dbg->Button_Connect_Click(), "");

  ASSERT_TRUE(b.Ticks_bis([&] { return b.meldungen.Anzahl() == t.werte1.size(); })) << b.Werte().size();
  EXPECT_EQ(b.anzeige.aufrufe, (std::vector<std::pair<int32_t, int32_t>>{{1, t.stopp1 - 1}}));
  EXPECT_EQ(b.Werte(), t.werte1);
  EXPECT_EQ(b.dbg->Terminal(), (std::vector<std::string>{">> RESET von der Hardware empfangen",
                                                        "<< Datei=1 Zeile=" + std::to_string(t.stopp1)}));
  // One request per watched variable that has a letter, in list order.
  EXPECT_EQ(b.port.gesendet, (std::vector<std::string>{"B000000", "W010001", "E020003", "C030007", "O040008",
                                                       "S0A0015"}));

  b.dbg->BitBtn_Weiter_Click();
  ASSERT_TRUE(b.Ticks_bis([&] { return b.anzeige.aufrufe.size() == 2 && b.meldungen.Anzahl() == t.werte2.size(); }));
  EXPECT_EQ(b.anzeige.aufrufe.back(), (std::pair<int32_t, int32_t>{1, t.stopp2 - 1}));
  EXPECT_EQ(b.Werte(), t.werte2);
  EXPECT_EQ(b.dbg->Terminal().back(), "<< Datei=1 Zeile=" + std::to_string(t.stopp2));

  // The program runs on to its end with its own values.
  b.dbg->BitBtn_Weiter_Click();
  b.port.Laufen(50);
  EXPECT_EQ(b.sim.bis_halt(1'000'000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(b.sim.wert("ZAHL"), 7u);
  EXPECT_EQ(b.sim.wert("FREI1"), 2u);
  EXPECT_EQ(b.sim.wert("GELD", 8), 125000u);
  EXPECT_EQ(b.bruecke.Verlorene_Bytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Controller, Debuggen_simuliert, ::testing::Values("ATMEGA328P", "ATMEGA8", "ATMEGA2560"),
                         [](const auto& info) { return std::string(info.param); });

// A board without an automatic reset reaches its first mark before
// "Verbinden": its stop report went nowhere. One click on "Weiter" lets it
// go on (with a notice that its state was not known) to the next mark,
// which it reports as usual; the click before that report sends nothing.
TEST(Debuggen_simuliert_Weiter, EinVorDemVerbindenAngehaltenesBrettLaeuftMitEinemKlickWeiter) {
  const Testprogramm t = Debug_Testprogramm("ATMEGA328P");
  Simuliertes_Brett b("ATMEGA328P");
  const Debug_Kompilat k = b.Programmieren(t.quelle, t.beobachtet, {t.stopp1, t.stopp2});
  ASSERT_TRUE(k.ok) << k.bericht;

  // Half a second with the port closed: the board stands in dbg at the
  // first mark.
  b.port.Laufen(500);
  const uint32_t pc = b.sim.pc();
  EXPECT_GE(pc, b.sim.adresse("DBG") * 2);
  EXPECT_LT(pc, b.sim.adresse("RESET") * 2);
  EXPECT_EQ(b.sim.wert("ZAHL"), 31u);

  ASSERT_EQ(b.dbg->Button_Connect_Click(), "");
  b.Ticks_bis([] { return false; });  // nothing comes
  EXPECT_EQ(b.dbg->Terminal(), (std::vector<std::string>{"--- Port sim0 ist mit einer Baudrate von   9600 verbunden"}));
  EXPECT_EQ(b.sim.pc(), pc);

  b.dbg->BitBtn_Weiter_Click();
  b.dbg->BitBtn_Weiter_Click();  // before the next report: nothing
  EXPECT_EQ(b.port.gesendet, std::vector<std::string>{"D"});
  ASSERT_TRUE(b.Ticks_bis([&] { return b.anzeige.aufrufe.size() == 1 && b.meldungen.Anzahl() == t.werte2.size(); }));
  EXPECT_EQ(b.anzeige.aufrufe.back(), (std::pair<int32_t, int32_t>{1, t.stopp2 - 1}));
  EXPECT_EQ(b.Werte(), t.werte2);
  const std::vector<std::string>& term = b.dbg->Terminal();
  ASSERT_EQ(term.size(), 5u);
  EXPECT_EQ(term[1], "*** Hinweis: seit dem Verbinden hat das Programm keinen Halt gemeldet, sein Zustand ist "
                     "unbekannt; \"Weiter\" wurde einmal gesendet");
  EXPECT_EQ(term[2], ">> D\r\n");
  EXPECT_EQ(term[3], "*** Hinweis: das Programm haelt an keiner Marke, \"Weiter\" wurde nicht gesendet");
  EXPECT_EQ(term[4], "<< Datei=1 Zeile=" + std::to_string(t.stopp2));

  b.dbg->BitBtn_Weiter_Click();
  b.port.Laufen(50);
  EXPECT_EQ(b.sim.bis_halt(1'000'000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(b.sim.wert("ZAHL"), 7u);
}

// Marks in a procedure's and a function's statement part stop there as in
// the main program, in the order the program runs through them; the
// watched value shows what the program did up to each stop.
TEST(Debuggen_simuliert_Routinen, HaeltInProzedurFunktionUndHauptprogramm) {
  const std::string quelle =
      "PROGRAM Routinen;\n"        // 1
      "DEVICE = ATMEGA328P;\n"     // 2
      "{$I SYSTEM.INC}\n"          // 3
      "VAR\n"                      // 4
      "  Zahl : BYTE;\n"           // 5
      "PROCEDURE Setzen;\n"        // 6
      "BEGIN\n"                    // 7
      "  Zahl := 5;\n"             // 8
      "\n"                         // 9  stop in the procedure
      "END Setzen;\n"              // 10
      "FUNCTION Doppelt : BYTE;\n" // 11
      "BEGIN\n"                    // 12
      "  Zahl := Zahl + Zahl;\n"   // 13
      "\n"                         // 14 stop in the function
      "  RESULT := Zahl;\n"        // 15
      "END Doppelt;\n"             // 16
      "BEGIN\n"                    // 17
      "  DBG_Init;\n"              // 18
      "  Setzen;\n"                // 19
      "  Zahl := Doppelt + 1;\n"   // 20
      "\n"                         // 21 stop in the main program
      "END Routinen.\n";
  Simuliertes_Brett b("ATMEGA328P");
  const Debug_Kompilat k = b.Programmieren(quelle, {"ZAHL"}, {9, 14, 21});
  ASSERT_TRUE(k.ok) << k.bericht;
  EXPECT_EQ(b.marken.Debug_Zeilen.substr(8, 1) + b.marken.Debug_Zeilen.substr(13, 1) +
                b.marken.Debug_Zeilen.substr(20, 1),
            "ccc");
  ASSERT_EQ(b.dbg->Button_Connect_Click(), "");

  const std::pair<int32_t, const char*> halte[] = {
      {9, "VAR - ZAHL=05H =5 (Byte)"}, {14, "VAR - ZAHL=0AH =10 (Byte)"}, {21, "VAR - ZAHL=0BH =11 (Byte)"}};
  for (std::size_t h = 0; h < std::size(halte); ++h) {
    if (h > 0) b.dbg->BitBtn_Weiter_Click();
    ASSERT_TRUE(b.Ticks_bis([&] { return b.anzeige.aufrufe.size() == h + 1 && b.meldungen.Anzahl() == 1; })) << h;
    EXPECT_EQ(b.anzeige.aufrufe.back(), (std::pair<int32_t, int32_t>{1, halte[h].first - 1}));
    EXPECT_EQ(b.meldungen.Zeile(0), halte[h].second);
  }
}

// A watched STRING[254] beside 30 watched BYTEs: the debugger sends each
// request when the reply before it has come, so the board's receive buffer
// never overflows, no request is refused, and every value arrives right;
// "Weiter" then lets the program run to its end.
class Debuggen_Flut : public ::testing::TestWithParam<const char*> {};

TEST_P(Debuggen_Flut, JedeAnfrageWartetAufDieAntwortDavor) {
  const Testprogramm t = Debug_Flutprogramm(GetParam());
  Simuliertes_Brett b(GetParam());
  const Debug_Kompilat k = b.Programmieren(t.quelle, t.beobachtet, {t.stopp1});
  ASSERT_TRUE(k.ok) << k.bericht;
  ASSERT_EQ(b.dbg->Button_Connect_Click(), "");

  ASSERT_TRUE(b.Ticks_bis([&] { return b.meldungen.Anzahl() == t.werte1.size(); })) << b.Werte().size();
  EXPECT_EQ(b.Werte(), t.werte1);
  EXPECT_EQ(b.dbg->Offene_Anfragen(), 0u);
  EXPECT_EQ(b.port.gesendet.size(), t.werte1.size());
  EXPECT_EQ(b.dbg->Terminal(), (std::vector<std::string>{">> RESET von der Hardware empfangen",
                                                        "<< Datei=1 Zeile=" + std::to_string(t.stopp1)}));
  EXPECT_EQ(b.bruecke.Verlorene_Bytes(), 0u);

  b.dbg->BitBtn_Weiter_Click();
  b.port.Laufen(50);
  EXPECT_EQ(b.sim.bis_halt(1'000'000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(b.sim.wert("B1"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Controller, Debuggen_Flut, ::testing::Values("ATMEGA328P", "ATMEGA8"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tivora::test
