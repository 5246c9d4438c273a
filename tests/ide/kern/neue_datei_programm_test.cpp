// A new program without a board, for every controller of the shipped table:
// the dialog writes the skeleton and copies the shipped register file beside
// it; the program compiles through the whole road, assembles and runs to its
// halt loop in the simulator.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compiler/uebersetzung.h"
#include "ide/kern/einstellungen.h"
#include "ide/kern/neue_datei.h"
#include "platform/pfade.h"
#include "platform/programmverzeichnis.h"
#include "tests/kompilieren.h"
#include "tests/sim/simulator.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;

class Hauptfenster : public Neu_Hauptfenster {
 public:
  Einstellungen e;
  Controller_Tabelle tabelle;
  int geladen = 0;

  Einstellungen& Einstellungsfelder() override { return e; }
  bool Hauptquelle_wechseln(const std::filesystem::path& pas) override {
    e.source_path = pas.parent_path();
    e.source_name = plattform::Name_ohne_Endung(pas);
    ++geladen;
    return true;
  }
  void ATMEGA_Array_einlesen() override {
    std::vector<std::string> m;
    tabelle.ATMEGA_Array_einlesen(plattform::Programmverzeichnis(), m);
  }
};

class Keine_Rueckfragen : public Neu_Rueckfragen {
 public:
  bool Ueberschreiben_bestaetigen(const std::string&) override { return false; }
  std::optional<fs::path> Ordner_waehlen(const fs::path&) override { return std::nullopt; }
};

class Programmgeruest : public ::testing::TestWithParam<int32_t> {};

TEST_P(Programmgeruest, CompilesAndRunsToTheHaltLoop) {
  const int32_t index = GetParam();
  const ATMEGA_Array_Record& c = test::Geladene_Controller_Tabelle().ATMEGA_Array[index + 1];
  SCOPED_TRACE(c.BEZ);

  test::Temp_Ordner arbeit;
  Hauptfenster fenster;
  Keine_Rueckfragen fragen;
  fenster.e.Board_Index = 0;
  fenster.e.Device_Index = index;
  Neue_Datei dialog(plattform::Programmverzeichnis(), fenster.tabelle, fenster, fragen);
  dialog.Anzeigen();
  ASSERT_EQ(dialog.Board_Auswahl(), 0);
  ASSERT_EQ(dialog.uC_Auswahl(), index);
  dialog.Pfad_geaendert((arbeit.pfad() / "projekt").string());
  dialog.Name_geaendert("Leer");
  dialog.Datei_erzeugen();
  ASSERT_EQ(fenster.geladen, 1) << dialog.Meldungen().Zeilen().back();
  ASSERT_TRUE(fs::exists(fenster.e.source_path / c.REG));

  test::Test_Host host;
  host.einstellungen.source_path = fenster.e.source_path;
  host.einstellungen.source_name = fenster.e.source_name;
  Uebersetzung strecke(host, test::Geladene_Controller_Tabelle());
  Uebersetzungs_Optionen optionen;
  optionen.MAP_Datei = true;
  const Uebersetzungs_Ergebnis ergebnis = strecke.Kompilieren(optionen);
  std::string bericht = strecke.Fehler().Fehlertext + "\n";
  for (const std::string& z : host.texte()) bericht += z + "\n";
  ASSERT_TRUE(ergebnis.Erfolgreich() && ergebnis.Assembler_erfolgreich) << bericht;

  sim::Simulator s(c.PAS);
  s.laden(ergebnis.HEX_Datei, ergebnis.EEP_Datei, strecke.Assembler().MAP_Datei());
  const sim::Laufergebnis lauf = s.bis_halt(100000);
  EXPECT_EQ(lauf.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(lauf);
}

INSTANTIATE_TEST_SUITE_P(Controller, Programmgeruest,
                         ::testing::Range(0, test::Geladene_Controller_Tabelle().ATMEGA_Anzahl),
                         [](const auto& info) {
                           return test::Geladene_Controller_Tabelle().ATMEGA_Array[info.param + 1].PAS;
                         });

}  // namespace
}  // namespace tivora
