// The debugger as a user runs it, without the window: the program is
// compiled in debug mode, runs on a simulated board in real time behind a
// pseudo-terminal, and the debugger talks to it through Qt SerialPort,
// polled every 20 ms like the window's timer does it.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/textdatei.h"
#include "tests/debug_pruefstand/debug_kompilat.h"
#include "tests/sim/pty_bruecke.h"
#include "tests/sim/simulator.h"
#include "tools/debugger.h"
#include "tools/fenster/serielle_verbindung.h"

namespace tivora::test {
namespace {

using namespace std::chrono_literals;

struct Echtes_Brett {
  Debug_Ordner ordner;
  Einstellungen einstellungen;
  Debug_Marken marken;
  Meldungsliste meldungen;
  Aufzeichnende_Anzeige anzeige;
  Qt_Serielle_Verbindung port;
  Echtzeit_Uhr uhr;
  std::unique_ptr<Debugger> dbg;
  sim::Simulator sim;
  std::unique_ptr<sim::Pty_Bruecke> pty;
  Testprogramm programm;

  sim::Empfangsmodell modell = sim::Empfangsmodell::Flusssteuerung;

  explicit Echtes_Brett(const std::string& controller) : Echtes_Brett(controller, Debug_Testprogramm(controller)) {}
  Echtes_Brett(const std::string& controller, Testprogramm p) : sim(controller), programm(std::move(p)) {
    einstellungen.Programmverzeichnis = ordner.pfad();
    einstellungen.Index_BaudRate = 5;  // "  9600"
    dbg = std::make_unique<Debugger>(einstellungen, marken, meldungen, anzeige, port, uhr);
  }

  // Compiles the test program in debug mode and puts it on the board.
  ::testing::AssertionResult Programmieren() {
    if (!Checked_Liste_schreiben(Checked_Liste_Pfad(ordner.pfad()), programm.beobachtet))
      return ::testing::AssertionFailure() << "checked_Liste.txt nicht geschrieben";
    anzeige.zeilen = plattform::Text_in_Zeilen(programm.quelle);
    dbg->Button_dbg_aktiv_Click();
    std::vector<int32_t> stopps{programm.stopp1};
    if (programm.stopp2 > 0) stopps.push_back(programm.stopp2);
    const Debug_Kompilat k = Debug_kompilieren(ordner.pfad(), programm.quelle, stopps, *dbg, marken);
    if (!k.ok) return ::testing::AssertionFailure() << k.bericht;
    sim.laden(k.hex, k.eep, k.map);
    pty = std::make_unique<sim::Pty_Bruecke>(sim, modell);
    return ::testing::AssertionSuccess();
  }

  // The window's timer: every 20 ms one tick, until `fertig` holds.
  template <typename F>
  bool Ticks_bis(F fertig, std::chrono::milliseconds frist = 20s) {
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!fertig()) {
      if (std::chrono::steady_clock::now() > ende || !pty->Fehler().empty()) return false;
      QCoreApplication::processEvents();
      if (dbg->Timer_aktiv()) dbg->Timer1Timer();
      std::this_thread::sleep_for(std::chrono::milliseconds(TIMER_INTERVALL_MS));
    }
    return true;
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

  bool Halt_mit_Werten(std::size_t halte, const std::vector<std::pair<std::string, int32_t>>& werte) {
    return Ticks_bis([&] { return anzeige.aufrufe.size() == halte && meldungen.Anzahl() == werte.size(); });
  }
};

std::size_t Offene_Dateien() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

class Debuggen_ueber_QSerialPort : public ::testing::TestWithParam<const char*> {};

TEST_P(Debuggen_ueber_QSerialPort, HaeltAnBeidenMarkenMitDenZugewiesenenWerten) {
  Echtes_Brett b(GetParam());
  ASSERT_TRUE(b.Programmieren());
  const Testprogramm& t = b.programm;

  b.dbg->ComboBoxPort_Change(b.pty->Pfad());
  ASSERT_EQ(b.dbg->Button_Connect_Click(), "");
  ASSERT_TRUE(b.pty->Warten_bis_geoeffnet(2s));
  b.pty->Starten();

  ASSERT_TRUE(b.Halt_mit_Werten(1, t.werte1)) << b.pty->Fehler() << " " << b.Werte().size();
  EXPECT_EQ(b.anzeige.aufrufe.back(), (std::pair<int32_t, int32_t>{1, t.stopp1 - 1}));
  EXPECT_EQ(b.Werte(), t.werte1);
  EXPECT_EQ(b.dbg->Terminal(), (std::vector<std::string>{">> RESET von der Hardware empfangen",
                                                        "<< Datei=1 Zeile=" + std::to_string(t.stopp1)}));

  b.dbg->BitBtn_Weiter_Click();
  ASSERT_TRUE(b.Halt_mit_Werten(2, t.werte2)) << b.pty->Fehler();
  EXPECT_EQ(b.anzeige.aufrufe.back(), (std::pair<int32_t, int32_t>{1, t.stopp2 - 1}));
  EXPECT_EQ(b.Werte(), t.werte2);

  b.dbg->BitBtn_Weiter_Click();
  b.Ticks_bis([&] { return false; }, 200ms);
  b.pty->Anhalten();
  EXPECT_EQ(b.pty->Fehler(), "");
  EXPECT_EQ(b.sim.wert("ZAHL"), 7u);
  EXPECT_EQ(b.pty->Verlorene_Bytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Controller, Debuggen_ueber_QSerialPort,
                         ::testing::Values("ATMEGA328P", "ATMEGA8", "ATMEGA2560"),
                         [](const auto& info) { return std::string(info.param); });

// The watched STRING[254] beside 30 BYTEs in real time, the board's
// receiver as on a chip (a byte that finds it full is lost): the debugger
// asks one variable after another as the replies come, so nothing is lost,
// nothing refused, and every value arrives.
TEST(Flut_ueber_QSerialPort, JedeAnfrageWartetAufDieAntwortDavor) {
  Echtes_Brett b("ATMEGA328P", Debug_Flutprogramm("ATMEGA328P"));
  b.modell = sim::Empfangsmodell::Echter_Chip;
  ASSERT_TRUE(b.Programmieren());
  b.dbg->ComboBoxPort_Change(b.pty->Pfad());
  ASSERT_EQ(b.dbg->Button_Connect_Click(), "");
  ASSERT_TRUE(b.pty->Warten_bis_geoeffnet(2s));
  b.pty->Starten();

  ASSERT_TRUE(b.Halt_mit_Werten(1, b.programm.werte1)) << b.pty->Fehler() << " " << b.Werte().size();
  EXPECT_EQ(b.Werte(), b.programm.werte1);
  EXPECT_EQ(b.dbg->Terminal().back(), "<< Datei=1 Zeile=" + std::to_string(b.programm.stopp1));
  b.dbg->BitBtn_Weiter_Click();
  b.Ticks_bis([&] { return false; }, 200ms);
  b.pty->Anhalten();
  EXPECT_EQ(b.pty->Fehler(), "");
  EXPECT_EQ(b.pty->Verlorene_Bytes(), 0u);
  EXPECT_EQ(b.sim.wert("B1"), 0u);
}

TEST(Verbindung_ueber_QSerialPort, TrennenUndWiederVerbindenMittenImHalt) {
  Echtes_Brett b("ATMEGA328P");
  ASSERT_TRUE(b.Programmieren());
  b.dbg->ComboBoxPort_Change(b.pty->Pfad());
  ASSERT_EQ(b.dbg->Button_Connect_Click(), "");
  ASSERT_TRUE(b.pty->Warten_bis_geoeffnet(2s));
  b.pty->Starten();
  ASSERT_TRUE(b.Halt_mit_Werten(1, b.programm.werte1)) << b.pty->Fehler();

  b.dbg->Button_Connect_Click();
  EXPECT_FALSE(b.port.Offen());
  EXPECT_EQ(b.dbg->Terminal().back(), "--- Port wurde getrennt");
  // The port is free again: another program (the programmer) could open it.
  {
    Qt_Serielle_Verbindung andere;
    EXPECT_EQ(andere.Oeffnen(b.pty->Pfad(), 9600), std::nullopt);
  }

  ASSERT_EQ(b.dbg->Button_Connect_Click(), "");
  EXPECT_TRUE(b.dbg->Port_verbunden());
  EXPECT_EQ(b.dbg->Empfangs_Puffer(), "");
  b.dbg->BitBtn_Weiter_Click();
  ASSERT_TRUE(b.Halt_mit_Werten(2, b.programm.werte2)) << b.pty->Fehler();
  EXPECT_EQ(b.Werte(), b.programm.werte2);
  b.pty->Anhalten();
}

TEST(Verbindung_ueber_QSerialPort, EinFehlenderPfadMeldetSichUndLaesstNichtsOffen) {
  Echtes_Brett b("ATMEGA328P");
  const std::size_t vorher = Offene_Dateien();
  // A name of its own: Qt locks ports by their file name.
  const std::string fehlt = (b.ordner.pfad() / ("fehlt_" + b.ordner.pfad().filename().string())).string();
  b.dbg->ComboBoxPort_Change(fehlt);
  const std::string fehler = b.dbg->Button_Connect_Click();
  EXPECT_EQ(fehler, "Port " + fehlt + " nicht gefunden");
  EXPECT_EQ(b.dbg->Terminal().back(), "*** Fehler: " + fehler);
  EXPECT_FALSE(b.dbg->Port_verbunden());
  EXPECT_FALSE(b.port.Offen());
  EXPECT_EQ(Offene_Dateien(), vorher);

  // A path that is no serial port at all.
  const auto datei = b.ordner.schreiben("kein_port", "x");
  b.dbg->ComboBoxPort_Change(datei.string());
  EXPECT_NE(b.dbg->Button_Connect_Click(), "");
  EXPECT_FALSE(b.dbg->Port_verbunden());
  EXPECT_EQ(Offene_Dateien(), vorher);
}

// Every kind of error the serial layer reports has its German reason; the
// system's own (English) text follows, in parentheses at the end, only
// where the kind says little.
TEST(Verbindung_ueber_QSerialPort, JedeFehlerartHatIhrenDeutschenGrund) {
  const std::string p = "/dev/ttyUSB0";
  const struct {
    QSerialPort::SerialPortError art;
    std::string systemtext;
    std::string grund;
  } faelle[] = {
      {QSerialPort::DeviceNotFoundError, "No such file or directory", "Port " + p + " nicht gefunden"},
      {QSerialPort::PermissionError, "Permission denied",
       "kein Zugriff auf Port " + p + " (von einem anderen Programm belegt oder keine Berechtigung)"},
      {QSerialPort::OpenError, "Device is already open", "Port " + p + " ist schon geoeffnet"},
      {QSerialPort::ResourceError, "Resource temporarily unavailable",
       "Port " + p + " ist nicht mehr erreichbar - wurde das Geraet entfernt?"},
      {QSerialPort::TimeoutError, "Operation timed out", "Port " + p + " antwortet nicht (Zeitueberschreitung)"},
      {QSerialPort::UnsupportedOperationError, "Invalid argument", "Port " + p + " laesst sich so nicht einstellen"},
      {QSerialPort::ReadError, "Input/output error", "von Port " + p + " kann nicht gelesen werden (Input/output error)"},
      {QSerialPort::WriteError, "", "auf Port " + p + " kann nicht geschrieben werden"},
      {QSerialPort::UnknownError, "Inappropriate ioctl for device",
       "Port " + p + " konnte nicht benutzt werden (Inappropriate ioctl for device)"},
      {QSerialPort::NotOpenError, "", "Port " + p + " konnte nicht benutzt werden"},
  };
  for (const auto& f : faelle) EXPECT_EQ(Port_Fehlergrund(f.art, p, f.systemtext), f.grund) << f.art;
}

}  // namespace
}  // namespace tivora::test
