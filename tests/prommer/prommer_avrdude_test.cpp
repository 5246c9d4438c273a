// The programmer window's commands run the real avrdude against a programmer
// peer on a pseudo-terminal: flash write and verify, no start on an image
// that is missing or not whole, signature check and table search, fuse
// read, preset and bit edits, fuse writes only of known bytes, the read
// errors, a programmer that answers late and a tool that falls silent, the
// line that ends every run, the end of a run only when the program ends,
// and compile-and-program proven in the simulator.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "compiler/uebersetzung.h"
#include "tests/prommer/prommer_umgebung.h"
#include "tests/prommer/stk500_peer.h"
#include "tests/sim/simulator.h"
#include "tests/test_host.h"
#include "tools/debugger_schnittstellen.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Zeilen = std::vector<std::string>;

bool Enthaelt(const Zeilen& zeilen, const std::string& text) {
  return std::find(zeilen.begin(), zeilen.end(), text) != zeilen.end();
}

// The number of lines that contain `teil`.
std::size_t Anzahl_mit(const Zeilen& zeilen, const std::string& teil) {
  return static_cast<std::size_t>(std::count_if(
      zeilen.begin(), zeilen.end(), [&](const std::string& z) { return z.find(teil) != std::string::npos; }));
}

bool Enthaelt_Teil(const Zeilen& zeilen, const std::string& teil) { return Anzahl_mit(zeilen, teil) > 0; }

// The last `n` lines.
Zeilen Letzte(const Zeilen& zeilen, std::size_t n) {
  return Zeilen(zeilen.end() - static_cast<long>(std::min(n, zeilen.size())), zeilen.end());
}

const std::string kErfolg = "... avrdude wurde erfolgreich beendet (Exit-Code 0)";
const std::string kFehlercode1 = "*** Fehler: avrdude wurde mit dem Fehlercode 1 beendet";
const std::string kFusesUnbekannt =
    "*** Fehler: es wurde nichts geschrieben - die Fuses dieses Controllers sind unbekannt, bitte zuerst "
    "\"Lese Fuses\" oder eine Voreinstellung waehlen";

std::string Alle(const Zeilen& zeilen) {
  std::string t;
  for (const std::string& z : zeilen) t += z + "\n";
  return t;
}

// Every file below `ordner` with one of these names.
Zeilen Dateien_namens(const fs::path& ordner, const Zeilen& namen) {
  Zeilen gefunden;
  for (auto it = fs::recursive_directory_iterator(ordner, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_symlink()) it.disable_recursion_pending();
    if (Enthaelt(namen, it->path().filename().string())) gefunden.push_back(it->path());
  }
  return gefunden;
}

class ProgrammerMitAvrdude : public ::testing::Test {
 protected:
  Prommer_Umgebung u;
  const Zeilen werkzeugordner_vorher = {"picture", "prommer_array.txt"};

  void SetUp() override { u.Fenster_erzeugen(); }
  void TearDown() override {
    EXPECT_TRUE(Kindprozesse().empty()) << "avrdude laeuft noch";
    EXPECT_EQ(Ordnerinhalt(u.Werkzeugordner()), werkzeugordner_vorher);
  }
};

// A flash image of `n` bytes with a pattern that no two pages share.
std::vector<uint8_t> Abbild(std::size_t n) {
  std::vector<uint8_t> b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 7 + i / 256) & 0xFF);
  return b;
}

TEST_F(ProgrammerMitAvrdude, FlashAusOrdnerMitSonderzeichenWirdGeschriebenUndStartetNichts) {
  for (const std::string pid : {"stk500v1", "arduino"}) {
    SCOPED_TRACE(pid);
    Stk500_Peer peer;
    const fs::path projekt = u.Ordner() / ("mein \"Projekt\" $(touch PWNED) `touch PWNED2` 100% ü");
    fs::create_directories(projekt);
    const std::vector<uint8_t> bild = Abbild(1000);
    Intel_Hex_schreiben((projekt / "prog.hex").string(), bild);
    u.einstellungen.source_path = projekt;
    u.einstellungen.source_name = "prog";
    u.prommer->Hex_Datei_setzen();
    EXPECT_EQ(u.prommer->Edit_Flash_Quelle(), (projekt / "prog.hex").string());

    u.Waehlen(pid, "m328p", peer.Port());
    ASSERT_TRUE(u.prommer->Schreibe_Flash());
    EXPECT_FALSE(u.prommer->Befehle_aktiv());
    EXPECT_EQ(u.prommer->Edit_AVRDUDE(), "avrdude -p m328p -c " + pid + " -P " + peer.Port() +
                                             " -U flash:w:\"" + (projekt / "prog.hex").string() + "\":i");
    u.Lauf_abwarten();

    const Zeilen m = u.Meldungen();
    EXPECT_TRUE(Enthaelt(m, "avrdude: 1000 bytes of flash verified")) << Alle(m);
    const std::vector<uint8_t> flash = peer.Flash();
    EXPECT_TRUE(std::equal(bild.begin(), bild.end(), flash.begin()));
    EXPECT_TRUE(std::all_of(flash.begin() + 1000, flash.end(), [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(peer.Zaehler().Chip_Erase, 1);
    EXPECT_EQ(peer.Zaehler().Seiten_geschrieben, 8);  // 1000 bytes in pages of 128
    EXPECT_EQ(peer.Zaehler().Unbekannt, 0);
    const Zeilen verboten = {"PWNED", "PWNED2"};
    EXPECT_TRUE(Dateien_namens(u.Ordner(), verboten).empty());
    EXPECT_TRUE(Dateien_namens(fs::current_path(), verboten).empty());
    fs::remove_all(projekt);
  }
}

// A flash image in a folder whose name is so long that avrdude's output no
// longer fits: the lines naming the file ("reading input file ...",
// "verifying flash memory against ...") are nearly 4,000 characters each,
// and the last 4,000 characters begin inside the second of them. Those
// 4,000 characters are kept as they came, the cut line with "..." in
// front, so the lines on how the write ended are all there.
TEST_F(ProgrammerMitAvrdude, DasEndeEinerLangenAusgabeBleibtGanz) {
  Stk500_Peer peer;
  fs::path projekt = u.Ordner();
  while (projekt.string().size() < 3660) projekt /= std::string(200, 'o');
  projekt /= std::string(3879 - projekt.string().size(), 'p');
  fs::create_directories(projekt);
  const fs::path hex = projekt / "prog.hex";
  ASSERT_EQ(hex.string().size(), 3889u);
  const std::vector<uint8_t> bild = Abbild(750);
  Intel_Hex_schreiben(hex.string(), bild);
  u.Waehlen("stk500v1", "m328p", peer.Port());
  u.prommer->Flash_Quelle_setzen(hex.string());
  ASSERT_TRUE(u.prommer->Schreibe_Flash());
  u.Lauf_abwarten();
  EXPECT_TRUE(std::equal(bild.begin(), bild.end(), peer.Flash().begin()));

  const Zeilen m = u.Meldungen();
  ASSERT_EQ(m.back(), kErfolg) << Alle(m);
  const auto auslassung = std::find_if(m.begin(), m.end(), [](const std::string& z) {
    return z.rfind("... ", 0) == 0 && z.find(" Zeichen der Ausgabe ausgelassen ...") != std::string::npos;
  });
  ASSERT_NE(auslassung, m.end()) << Alle(m);
  const Zeilen ende(auslassung + 1, m.end() - 1);
  // Every line of the end with its line end: the last 4,000 characters.
  std::size_t zeichen = 0;
  for (const std::string& z : ende) zeichen += z.size() + 1;
  EXPECT_EQ(zeichen, Gekuerzte_Ausgabe::ENDE + 3) << Alle(ende);
  ASSERT_GT(ende.size(), 1u);
  const std::string pruefzeile = "avrdude: verifying flash memory against " + hex.string();
  EXPECT_EQ(ende[0].substr(0, 3), "...");
  EXPECT_GT(ende[0].size(), 3000u);
  EXPECT_TRUE(pruefzeile.ends_with(ende[0].substr(3))) << ende[0];
  EXPECT_TRUE(Enthaelt(ende, "avrdude: 750 bytes of flash verified")) << Alle(ende);
  EXPECT_TRUE(Enthaelt(ende, "avrdude done.  Thank you.")) << Alle(ende);
  fs::remove_all(u.Ordner() / std::string(200, 'o'));
}

// A tool ended by a signal from outside (here avrdude, waiting for a
// programmer that does not answer, killed) is reported as ended by that
// signal, not with an exit code of the shell's kind.
TEST_F(ProgrammerMitAvrdude, EinDurchEinSignalBeendetesWerkzeugWirdSoGemeldet) {
  Stk500_Peer peer;
  peer.Schweigen(true);
  u.Waehlen("stk500v1", "m328p", peer.Port());
  ASSERT_TRUE(u.prommer->Lese_Signatur());
  u.prommer->Warten(100ms);
  const std::vector<int> kinder = Kindprozesse();
  ASSERT_EQ(kinder.size(), 1u);
  ASSERT_EQ(::kill(kinder[0], SIGKILL), 0);
  u.Lauf_abwarten();
  const Zeilen m = u.Meldungen();
  EXPECT_EQ(m.back(), "*** Fehler: avrdude wurde durch das Signal 9 (SIGKILL) beendet") << Alle(m);
  EXPECT_EQ(u.prommer->Signal(), SIGKILL);
  EXPECT_FALSE(u.prommer->Lauf_erfolgreich());
}

TEST_F(ProgrammerMitAvrdude, SignaturRichtigFalschUndOhneAntwort) {
  // Right: the peer is the selected ATmega328P.
  {
    Stk500_Peer peer;
    u.Waehlen("stk500v1", "m328p", peer.Port());
    ASSERT_TRUE(u.prommer->Lese_Signatur());
    EXPECT_EQ(u.prommer->Edit_AVRDUDE(), "avrdude -p m328p -c stk500v1 -P " + peer.Port());
    u.Lauf_abwarten();
    const Zeilen m = u.Meldungen();
    EXPECT_TRUE(Enthaelt(m, "Device Signature =1e950f")) << Alle(m);
    EXPECT_TRUE(Enthaelt(m, "Device Signature ist richtig")) << Alle(m);
    EXPECT_EQ(m.back(), kErfolg);
    EXPECT_EQ(u.prommer->Edit_Device_Signature(), "1e950f");
    EXPECT_EQ(u.auswahl.Index(), u.Controller_Index("m328p"));
  }
  // Wrong: an ATmega8 answers. The table search selects it as the user
  // would; picture, name and fuse description follow.
  {
    Stk500_Peer peer(Stk500_Controller::ATmega8());
    u.Waehlen("stk500v1", "m328p", peer.Port());
    u.einstellungen.Device_Index = 5;
    ASSERT_TRUE(u.prommer->Lese_Signatur());
    u.Lauf_abwarten();
    const Zeilen m = u.Meldungen();
    EXPECT_TRUE(Enthaelt(m, "Device Signature =1e9307")) << Alle(m);
    EXPECT_TRUE(Enthaelt(m, "*** Fehler: die vorgegebene Device Signature <1E950F> stimmt nicht mit "
                            "der gelesenen Device Signature <1e9307> ueberein"))
        << Alle(m);
    EXPECT_TRUE(Enthaelt(m, "gelesene Signatur wird im Device-Array gesucht ..."));
    EXPECT_TRUE(Enthaelt(m, "ATMEGA-Device zur gelesenen Signatur gefunden: ATmega8")) << Alle(m);
    // avrdude itself refuses the wrong chip; the run says so last.
    EXPECT_EQ(m.back(), kFehlercode1) << Alle(m);
    const int32_t m8 = u.Controller_Index("m8");
    EXPECT_EQ(u.auswahl.Index(), m8);
    EXPECT_EQ(u.einstellungen.Device_Index, m8);
    EXPECT_EQ(u.device->Bild_Pfad().filename(), "atmega8.png");
    EXPECT_EQ(u.prommer->Edit_ATMEGA_Typ(), "ATMEGA8");
    EXPECT_EQ(u.prommer->Preset(0).L, 0xE1);  // the ATmega8's factory setting
  }
}

// A board whose bootloader starts late: avrdude reports one time-out after
// the other and tries again; the run goes on until the programmer answers
// and the signature is read.
TEST_F(ProgrammerMitAvrdude, EinProgrammerDerSpaetAntwortetWirdGelesen) {
  Stk500_Peer peer;
  peer.Schweigen(true);
  u.Waehlen("stk500v1", "m328p", peer.Port());
  ASSERT_TRUE(u.prommer->Lese_Signatur());
  const auto frist = std::chrono::steady_clock::now() + 60s;
  while (Anzahl_mit(u.Meldungen(), "programmer is not responding") < 4 && std::chrono::steady_clock::now() < frist)
    u.prommer->Warten(100ms);
  ASSERT_GE(Anzahl_mit(u.Meldungen(), "programmer is not responding"), 4u) << Alle(u.Meldungen());
  EXPECT_TRUE(u.prommer->Laeuft());
  peer.Schweigen(false);
  u.Lauf_abwarten();
  const Zeilen m = u.Meldungen();
  EXPECT_TRUE(Enthaelt(m, "Device Signature ist richtig")) << Alle(m);
  EXPECT_EQ(m.back(), kErfolg) << Alle(m);
  EXPECT_EQ(u.prommer->Edit_Device_Signature(), "1e950f");
}

// A clock the test moves by hand.
class Hand_Uhr : public Uhr {
 public:
  int64_t ms = 1'000'000;
  int64_t Jetzt_ms() override { return ms; }
};

// A tool that writes nothing at all hangs: it is ended once it has been
// silent for the limit the program uses, one minute, not a moment earlier,
// and says so. The signature of the read before is gone as soon as the new
// read starts. (The clock is moved by hand; avrdude, talking to a silent
// programmer, writes its first line only after five seconds.)
TEST_F(ProgrammerMitAvrdude, EinStummesWerkzeugWirdBeendetUndDieAlteSignaturBleibtNicht) {
  Stk500_Peer peer;
  u.Waehlen("stk500v1", "m328p", peer.Port());
  ASSERT_TRUE(u.prommer->Lese_Signatur());
  u.Lauf_abwarten();
  ASSERT_EQ(u.prommer->Edit_Device_Signature(), "1e950f");

  Hand_Uhr uhr;
  u.prommer->Uhr_setzen(&uhr);
  peer.Schweigen(true);
  ASSERT_TRUE(u.prommer->Lese_Signatur());
  EXPECT_EQ(u.prommer->Edit_Device_Signature(), "");
  uhr.ms += 59'999;
  u.prommer->Pruefen();
  ASSERT_TRUE(u.prommer->Laeuft()) << Alle(u.Meldungen());
  EXPECT_TRUE(u.Meldungen().empty()) << Alle(u.Meldungen());
  uhr.ms += 1;
  u.prommer->Pruefen();
  EXPECT_FALSE(u.prommer->Laeuft());
  const Zeilen m = u.Meldungen();
  EXPECT_EQ(m, (Zeilen{"*** Fehler: avrdude hat 60 Sekunden lang nichts ausgegeben und wurde beendet",
                       "*** Fehler: Device Signature konnte nicht gelesen werden",
                       "*** Fehler: avrdude wurde durch das Signal 15 (SIGTERM) beendet"}));
  EXPECT_EQ(u.prommer->Edit_Device_Signature(), "");
  EXPECT_FALSE(u.prommer->Lauf_erfolgreich());
  EXPECT_TRUE(Kindprozesse().empty());
  u.prommer->Uhr_setzen(nullptr);
}

// "Schreibe Flash" looks at the image its command names before avrdude
// starts: one that is missing (renamed, or removed by a failed compile), a
// folder, a pipe, empty or not whole is named with the reason, and avrdude
// is not started, so it never talks to the board. "Ausfuerhren" and compile
// and program are refused alike; once the file reads whole, "Ausfuerhren"
// writes it with the same command.
TEST_F(ProgrammerMitAvrdude, SchreibeFlashStartetAvrdudeNurMitEinemGanzenAbbild) {
  Stk500_Peer peer;
  u.Waehlen("stk500v1", "m328p", peer.Port());
  const fs::path projekt = u.Ordner() / "projekt";
  fs::create_directories(projekt);
  u.einstellungen.source_path = projekt;
  u.einstellungen.source_name = "prog4";
  const fs::path hex = projekt / "prog4.hex";
  const std::string datei = "Die Datei <" + hex.string() + ">";
  const std::string unvollstaendig = datei + " ist nicht vollstaendig geschrieben: ";
  const struct Fall {
    const char* was;
    std::function<void()> anlegen;
    std::string grund;
  } faelle[] = {
      {"missing", [] {}, datei + " ist nicht vorhanden"},
      {"a folder", [&] { fs::create_directory(hex); }, datei + " ist ein Ordner und keine Datei"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(hex.c_str(), 0600), 0); }, datei + " ist keine gewoehnliche Datei"},
      {"empty", [&] { std::ofstream{hex}; }, unvollstaendig + "sie ist leer"},
      {"cut in a record", [&] { std::ofstream(hex) << ":0400000001E0FECF4E\r\n:000000"; },
       unvollstaendig + "Zeile 2 ist abgeschnitten"},
      {"without its end record", [&] { std::ofstream(hex) << ":0400000001E0FECF4E\r\n"; },
       unvollstaendig + "der Endsatz fehlt"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    fs::remove_all(hex);
    f.anlegen();
    u.prommer->Hex_Datei_setzen();
    const std::string meldung = "*** Fehler: " + f.grund + " - avrdude wurde nicht gestartet";
    EXPECT_FALSE(u.prommer->Schreibe_Flash());
    EXPECT_EQ(Letzte(u.Meldungen(), 2), (Zeilen{"AVRDUDE Parameter wurden generiert ...", meldung}));
    EXPECT_EQ(u.prommer->Edit_AVRDUDE(),
              "avrdude -p m328p -c stk500v1 -P " + peer.Port() + " -U flash:w:\"" + hex.string() + "\":i");
    EXPECT_EQ(u.prommer->Lauffehler(), meldung);
    EXPECT_EQ(u.prommer->Exit_Code(), -1);
    EXPECT_FALSE(u.prommer->Laeuft());
    EXPECT_FALSE(u.prommer->Ausfuehren());
    EXPECT_EQ(Letzte(u.Meldungen(), 1), Zeilen{meldung});
    EXPECT_FALSE(u.prommer->Programmer_starten());
    EXPECT_EQ(Letzte(u.Meldungen(), 3),
              (Zeilen{"Programmer wurde gestartet ...", "AVRDUDE Parameter wurden generiert ...", meldung}));
    EXPECT_FALSE(u.prommer->Laeuft());
    EXPECT_TRUE(Kindprozesse().empty());
  }
  EXPECT_EQ(peer.Zaehler().Befehle, 0) << "avrdude talked to the board";

  fs::remove_all(hex);
  const std::vector<uint8_t> bild = Abbild(300);
  Intel_Hex_schreiben(hex.string(), bild);
  ASSERT_TRUE(u.prommer->Ausfuehren());
  u.Lauf_abwarten();
  EXPECT_EQ(Letzte(u.Meldungen(), 1), Zeilen{kErfolg}) << Alle(u.Meldungen());
  EXPECT_GT(peer.Zaehler().Befehle, 0);
  EXPECT_TRUE(std::equal(bild.begin(), bild.end(), peer.Flash().begin()));
  fs::remove_all(projekt);
}

// "Schreibe Fuses" writes only bytes known for the selected controller.
// Right after the start the bytes are $FF, never read: nothing may run.
// (The last line is compared as a list of lines: a run started by mistake
// empties the list, which then fails an expectation instead of the test.)
TEST_F(ProgrammerMitAvrdude, SchreibeFusesSchreibtNurGeleseneOderGewaehlteWerte) {
  Stk500_Peer peer;
  u.Waehlen("stk500v1", "m328p", peer.Port());
  u.prommer->Anzeigen();
  const auto verweigert = [&](const char* wann) {
    SCOPED_TRACE(wann);
    EXPECT_FALSE(u.prommer->Schreibe_Fuses());
    EXPECT_FALSE(u.prommer->Laeuft());
    EXPECT_TRUE(Kindprozesse().empty());
    EXPECT_EQ(Letzte(u.Meldungen(), 1), Zeilen{kFusesUnbekannt});
    // Nor can "Ausfuerhren" run a write instead.
    EXPECT_FALSE(u.prommer->Ausfuehren());
    EXPECT_FALSE(u.prommer->Laeuft());
    EXPECT_EQ(peer.Zaehler().Fuses_geschrieben, 0);
  };
  verweigert("nach dem Start");

  // A read that fails leaves $FF: still unknown.
  u.prommer->Port_eingegeben((u.Ordner() / "kein_port").string());
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  u.Lauf_abwarten();
  ASSERT_EQ(u.prommer->Fuse_H(), 0xFF);
  verweigert("nach einem Lesefehler");

  // Read from the chip, one bit changed (EESAVE): written.
  u.prommer->Port_eingegeben(peer.Port());
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  u.Lauf_abwarten();
  ASSERT_TRUE(u.prommer->Fuses_bekannt());
  ASSERT_TRUE(u.prommer->Fuse_Haken_setzen(Fuse_Liste::H, 4, true));
  ASSERT_TRUE(u.prommer->Schreibe_Fuses());
  u.Lauf_abwarten();
  EXPECT_GT(peer.Zaehler().Fuses_geschrieben, 0);
  EXPECT_EQ(peer.Zustand().HFuse, 0xD1);
  EXPECT_EQ(peer.Zustand().LFuse, 0x62);
  EXPECT_EQ(Letzte(u.Meldungen(), 1), Zeilen{kErfolg}) << Alle(u.Meldungen());

  // Another controller selected, and back again: what was read belongs to
  // the controller selected before.
  const int geschrieben = peer.Zaehler().Fuses_geschrieben;
  u.device->Controller_gewaehlt(u.Controller_Index("m8"));
  u.device->Controller_gewaehlt(u.Controller_Index("m328p"));
  EXPECT_FALSE(u.prommer->Fuses_bekannt());
  EXPECT_FALSE(u.prommer->Ausfuehren());  // the write built before
  EXPECT_EQ(Letzte(u.Meldungen(), 1), Zeilen{kFusesUnbekannt});
  EXPECT_FALSE(u.prommer->Schreibe_Fuses());
  EXPECT_EQ(Letzte(u.Meldungen(), 1), Zeilen{kFusesUnbekannt});
  EXPECT_FALSE(u.prommer->Laeuft());
  EXPECT_EQ(peer.Zaehler().Fuses_geschrieben, geschrieben);

  // A compile that names the controller already selected keeps them.
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  u.Lauf_abwarten();
  u.auswahl.DEFINE_Index_uebernehmen(u.Controller_Index("m328p"));
  EXPECT_TRUE(u.prommer->Fuses_bekannt());

  // Another controller selected while the read runs: the bytes belong to
  // the controller read, not to the one selected now.
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  u.device->Controller_gewaehlt(u.Controller_Index("m8"));
  u.Lauf_abwarten();
  EXPECT_FALSE(u.prommer->Fuses_bekannt());
  EXPECT_FALSE(u.prommer->Schreibe_Fuses());
  EXPECT_EQ(Letzte(u.Meldungen(), 1), Zeilen{kFusesUnbekannt});

  // Nor does "Ausfuerhren" repeat the read built for the controller before:
  // the bytes would be filed under the one selected now.
  u.device->Controller_gewaehlt(u.Controller_Index("m328p"));
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  u.Lauf_abwarten();
  ASSERT_TRUE(u.prommer->Fuses_bekannt());
  u.device->Controller_gewaehlt(u.Controller_Index("m8"));
  EXPECT_FALSE(u.prommer->Ausfuehren());
  EXPECT_FALSE(u.prommer->Laeuft());
  EXPECT_FALSE(u.prommer->Fuses_bekannt());
  const std::string anderer_controller =
      "*** Fehler: der Fuse-Befehl wurde nicht ausgefuehrt - er wurde fuer den Controller <ATmega328P> erzeugt, "
      "gewaehlt ist jetzt <ATmega8>, bitte \"Lese Fuses\" oder \"Schreibe Fuses\" neu waehlen";
  EXPECT_EQ(Letzte(u.Meldungen(), 1), Zeilen{anderer_controller});
  EXPECT_EQ(u.prommer->Lauffehler(), anderer_controller);
}

TEST_F(ProgrammerMitAvrdude, FusesLesenAuchUnterZehn) {
  Stk500_Peer peer;
  u.Waehlen("stk500v1", "m328p", peer.Port());
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  EXPECT_EQ(u.prommer->Edit_AVRDUDE(), "avrdude -p m328p -c stk500v1 -P " + peer.Port() +
                                           " -Uhfuse:r:temp_hfuse.txt:h -Ulfuse:r:temp_lfuse.txt:h");
  u.Lauf_abwarten();
  EXPECT_EQ(Letzte(u.Meldungen(), 2), (Zeilen{"... FUSES gelesen", kErfolg})) << Alle(u.Meldungen());
  EXPECT_EQ(u.prommer->Fuse_H(), 0xD9);
  EXPECT_EQ(u.prommer->Fuse_L(), 0x62);
  EXPECT_EQ(u.prommer->Edit_FUSE_Hfuse(), "D9");
  EXPECT_EQ(u.prommer->Edit_FUSE_Lfuse(), "62");
  EXPECT_EQ(u.prommer->Fuse_Liste_Haken(Fuse_Liste::H), Fuse_Byte_in_Liste(0xD9));

  // avrdude writes 0x09 as "0x9".
  peer.Fuses_setzen(0x0A, 0x09);
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  u.Lauf_abwarten();
  EXPECT_EQ(Letzte(u.Meldungen(), 2), (Zeilen{"... FUSES gelesen", kErfolg})) << Alle(u.Meldungen());
  EXPECT_EQ(u.prommer->Fuse_H(), 0x09);
  EXPECT_EQ(u.prommer->Fuse_L(), 0x0A);
  EXPECT_EQ(u.prommer->Edit_FUSE_Hfuse(), "09");
}

TEST_F(ProgrammerMitAvrdude, PresetWirdGeschriebenUndZurueckgelesen) {
  Stk500_Peer peer;
  u.Waehlen("stk500v1", "m328p", peer.Port());
  u.prommer->Anzeigen();
  ASSERT_TRUE(u.prommer->Gezeigte_Presets()[1]);
  const REC_Button_Fuses d = u.prommer->Preset(1);
  int enden = 0;
  u.prommer->Lauf_Ende_Beobachter_setzen([&] { ++enden; });
  ASSERT_TRUE(u.prommer->Preset_schreiben(1));
  EXPECT_EQ(u.prommer->Operation(), AVRDUDE_Operation::Fuses_schreiben);
  u.Lauf_abwarten();
  EXPECT_EQ(enden, 1);
  EXPECT_EQ(peer.Zustand().HFuse, d.H);
  EXPECT_EQ(peer.Zustand().LFuse, d.L);
  // The follow-up read shows what the controller now holds.
  EXPECT_EQ(u.prommer->Operation(), AVRDUDE_Operation::Fuses_lesen);
  EXPECT_EQ(Letzte(u.Meldungen(), 2), (Zeilen{"... FUSES gelesen", kErfolg})) << Alle(u.Meldungen());
  EXPECT_EQ(u.prommer->Fuse_H(), d.H);
  EXPECT_EQ(u.prommer->Fuse_L(), d.L);

  // The third button writes its preset the same way.
  ASSERT_TRUE(u.prommer->Gezeigte_Presets()[2]);
  const REC_Button_Fuses e = u.prommer->Preset(2);
  ASSERT_NE(e.H, d.H);
  ASSERT_TRUE(u.prommer->Preset_schreiben(2));
  u.Lauf_abwarten();
  EXPECT_EQ(enden, 2);
  EXPECT_EQ(peer.Zustand().HFuse, e.H);
  EXPECT_EQ(peer.Zustand().LFuse, e.L);
  EXPECT_EQ(u.prommer->Operation(), AVRDUDE_Operation::Fuses_lesen);
  EXPECT_EQ(u.prommer->Fuse_H(), e.H);
}

TEST_F(ProgrammerMitAvrdude, BitAenderungenWerdenGeschrieben) {
  Stk500_Peer peer;
  u.Waehlen("stk500v1", "m328p", peer.Port());
  u.prommer->Anzeigen();
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  u.Lauf_abwarten();
  ASSERT_EQ(u.prommer->Fuse_H(), 0xD9);
  // EESAVE (high byte, bit 3 = item 4) programmed, CKDIV8 (low byte, bit 7 =
  // item 0) unprogrammed.
  EXPECT_TRUE(u.prommer->Fuse_Haken_setzen(Fuse_Liste::H, 4, true));
  EXPECT_TRUE(u.prommer->Fuse_Haken_setzen(Fuse_Liste::L, 0, false));
  EXPECT_EQ(u.prommer->Edit_FUSE_Hfuse(), "D1");
  EXPECT_EQ(u.prommer->Edit_FUSE_Lfuse(), "E2");
  // An unused bit cannot be toggled.
  EXPECT_FALSE(u.prommer->Fuse_Haken_setzen(Fuse_Liste::E, 0, true));
  EXPECT_EQ(u.prommer->Fuse_E(), 0xFF);

  ASSERT_TRUE(u.prommer->Schreibe_Fuses());
  EXPECT_EQ(u.prommer->Edit_AVRDUDE(), "avrdude -p m328p -c stk500v1 -P " + peer.Port() +
                                           " -U \"hfuse:w:0xD1:m\" -U \"lfuse:w:0xE2:m\"");
  u.Lauf_abwarten();
  EXPECT_EQ(peer.Zustand().HFuse, 0xD1);
  EXPECT_EQ(peer.Zustand().LFuse, 0xE2);
  EXPECT_TRUE(Enthaelt(u.Meldungen(), "avrdude: 1 byte of hfuse verified")) << Alle(u.Meldungen());
}

TEST_F(ProgrammerMitAvrdude, AlteDateienOhneProgrammerGebenLesefehlerUndFF) {
  Stk500_Peer peer;
  u.Waehlen("stk500v1", "m328p", peer.Port());
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  u.Lauf_abwarten();
  ASSERT_EQ(u.prommer->Fuse_L(), 0x62);

  // Stale files from an earlier run, one of them still well-formed.
  for (const char* name : {"temp_hfuse.txt", "temp_lfuse.txt"}) {
    std::ofstream(u.Werkzeugordner() / name) << (std::string(name) == "temp_hfuse.txt" ? "0xD9\n" : "Muell");
  }
  u.prommer->Port_eingegeben((u.Ordner() / "kein_port").string());
  ASSERT_TRUE(u.prommer->Lese_Fuses());
  u.Lauf_abwarten();
  const Zeilen m = u.Meldungen();
  EXPECT_EQ(Letzte(m, 2), (Zeilen{"*** Fehler: FUSES konnten nicht gelesen werden", kFehlercode1})) << Alle(m);
  EXPECT_EQ(u.prommer->Fuse_H(), 0xFF);
  EXPECT_EQ(u.prommer->Fuse_L(), 0xFF);

  // "Ausfuerhren" repeats the command; well-formed stale files do not pass
  // for its result either.
  for (const char* name : {"temp_hfuse.txt", "temp_lfuse.txt"}) std::ofstream(u.Werkzeugordner() / name) << "0x11\n";
  ASSERT_TRUE(u.prommer->Ausfuehren());
  u.Lauf_abwarten();
  EXPECT_EQ(Letzte(u.Meldungen(), 2), (Zeilen{"*** Fehler: FUSES konnten nicht gelesen werden", kFehlercode1}))
      << Alle(u.Meldungen());
  EXPECT_EQ(u.prommer->Fuse_H(), 0xFF);
}

// Hiding the window lets the run go on; only leaving the program (and the
// object's end) ends the tool.
TEST_F(ProgrammerMitAvrdude, NurDasBeendenDesProgrammsBeendetDasWerkzeug) {
  Stk500_Peer peer;
  peer.Schweigen(true);
  u.Waehlen("stk500v1", "m328p", peer.Port());
  int enden = 0;
  u.prommer->Lauf_Ende_Beobachter_setzen([&] { ++enden; });
  ASSERT_TRUE(u.prommer->Lese_Signatur());
  u.prommer->Warten(300ms);
  EXPECT_TRUE(u.prommer->Laeuft());
  EXPECT_FALSE(Kindprozesse().empty());
  // Commands are refused while the tool runs.
  EXPECT_FALSE(u.prommer->Lese_Fuses());
  EXPECT_FALSE(u.prommer->Fuse_Haken_setzen(Fuse_Liste::H, 4, true));
  EXPECT_FALSE(u.prommer->Schreibt());
  EXPECT_EQ(u.prommer->Beenden_Frage(), "");
  u.prommer->Schliessen(1);
  EXPECT_EQ(u.einstellungen.PageControl_Index, 1);
  u.prommer->Warten(300ms);
  EXPECT_TRUE(u.prommer->Laeuft());
  EXPECT_FALSE(Kindprozesse().empty());
  EXPECT_EQ(enden, 0);

  u.prommer->Beenden(0);
  EXPECT_FALSE(u.prommer->Laeuft());
  EXPECT_EQ(u.einstellungen.PageControl_Index, 0);
  EXPECT_EQ(u.Meldungen().back(), "*** Fehler: avrdude wurde abgebrochen");
  EXPECT_EQ(enden, 1);
  EXPECT_TRUE(Kindprozesse().empty());

  // A write asks before the program is left.
  const fs::path hex = u.Ordner() / "prog.hex";
  Intel_Hex_schreiben(hex.string(), Abbild(1000));
  u.prommer->Flash_Quelle_setzen(hex.string());
  ASSERT_TRUE(u.prommer->Schreibe_Flash());
  EXPECT_TRUE(u.prommer->Schreibt());
  EXPECT_EQ(u.prommer->Beenden_Frage(),
            "avrdude schreibt gerade den Flash-Speicher des Controllers.\nWird TIVORA jetzt beendet, bricht der "
            "Schreibvorgang ab und der Controller bleibt halb beschrieben.\n\nTrotzdem beenden?");
  u.prommer->Warten(100ms);
  u.prommer.reset();
  EXPECT_TRUE(Kindprozesse().empty());
}

// The compile-and-program command without its window: the compile road
// builds the ".hex", the programmer writes it into the peer, and what the
// peer holds runs in the simulator with the program's result.
TEST_F(ProgrammerMitAvrdude, KompilierenUndProgrammierenLaeuftImSimulator) {
  const fs::path projekt = u.Ordner() / "projekt mit blank";
  fs::create_directories(projekt);
  std::ofstream(projekt / "summe.pas") << "PROGRAM Summe;\n"
                                          "DEVICE = ATMEGA328P;\n"
                                          "VAR I : BYTE; S : WORD;\n"
                                          "BEGIN\n"
                                          "  S := 0;\n"
                                          "  FOR I := 1 TO 100 DO\n"
                                          "    S := S + BYTETOWORD(I);\n"
                                          "  ENDFOR;\n"
                                          "END Summe.\n";
  u.einstellungen.source_path = projekt;
  u.einstellungen.source_name = "summe";
  // The program names another controller than the one selected.
  u.device->Controller_gewaehlt(u.Controller_Index("m8"));
  const int32_t device_index = u.einstellungen.Device_Index;

  Test_Host host;
  host.einstellungen.source_path = projekt;
  host.einstellungen.source_name = "summe";
  Uebersetzung strecke(host, u.tabelle);
  Uebersetzungs_Optionen optionen;
  optionen.MAP_Datei = true;
  const Uebersetzungs_Ergebnis e = strecke.Kompilieren(optionen);
  ASSERT_TRUE(e.Erfolgreich()) << strecke.Fehler().Fehlertext << Alle(host.texte());
  EXPECT_EQ(e.DEFINE_Index, u.Controller_Index("m328p"));
  u.auswahl.DEFINE_Index_uebernehmen(e.DEFINE_Index);
  EXPECT_EQ(u.auswahl.Index(), u.Controller_Index("m328p"));
  EXPECT_EQ(u.einstellungen.Device_Index, device_index);  // a program's choice is not stored
  EXPECT_EQ(u.device->Bild_Pfad().filename(), "atmega328p.png");
  EXPECT_EQ(u.prommer->Edit_ATMEGA_Typ(), "ATMEGA328P");

  Stk500_Peer peer;
  u.prommer->Prommer_gewaehlt(u.Prommer_Index("stk500v1"));
  u.prommer->Port_eingegeben(peer.Port());
  u.einstellungen.PageControl_Index = 0;
  int enden = 0;
  u.prommer->Lauf_Ende_Beobachter_setzen([&] { ++enden; });
  ASSERT_TRUE(u.prommer->Programmer_starten());
  EXPECT_EQ(u.prommer->Aktive_Seite(), 0);
  EXPECT_EQ(u.prommer->Edit_Flash_Quelle(), e.HEX_Datei.string());
  u.Lauf_abwarten();
  EXPECT_EQ(enden, 1);
  EXPECT_EQ(peer.Zaehler().Chip_Erase, 1);  // written exactly once
  EXPECT_TRUE(Enthaelt_Teil(u.Meldungen(), "bytes of flash verified")) << Alle(u.Meldungen());

  const fs::path aus_peer = projekt / "aus_peer.hex";
  Intel_Hex_schreiben(aus_peer.string(), peer.Flash());
  sim::Simulator s("ATMEGA328P");
  s.laden(aus_peer, "", strecke.Assembler().MAP_Datei());
  const sim::Laufergebnis lauf = s.bis_halt(5'000'000);
  ASSERT_EQ(lauf.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(lauf);
  EXPECT_EQ(s.wert("S", 2), 5050u);
}

}  // namespace
}  // namespace tivora::test
