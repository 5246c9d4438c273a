// A new program without a board, for every controller of the shipped table
// and for names at the edges of what the dialog takes: the dialog writes the
// skeleton and copies the shipped register file beside it; the program
// compiles through the whole road, assembles and runs to its halt loop in
// the simulator.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compiler/frontend/scanner.h"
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
  bool Text_ohne_Datei_sichern() override { return true; }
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

// Shows the dialog for controller `index` without a board, writes the
// skeleton `name` into a new folder and compiles it through the whole road;
// the program must assemble and run to its halt loop. `map` asks the
// assembler for its symbol map too.
void Geruest_erzeugen_und_laufen(int32_t index, const std::string& name, bool map) {
  const ATMEGA_Array_Record& c = test::Geladene_Controller_Tabelle().ATMEGA_Array[index + 1];
  SCOPED_TRACE(c.BEZ + " " + name);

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
  dialog.Name_geaendert(name);
  dialog.Datei_erzeugen();
  ASSERT_EQ(fenster.geladen, 1) << dialog.Meldungen().Zeilen().back();
  ASSERT_TRUE(fs::exists(fenster.e.source_path / c.REG));

  test::Test_Host host;
  host.einstellungen.source_path = fenster.e.source_path;
  host.einstellungen.source_name = fenster.e.source_name;
  Uebersetzung strecke(host, test::Geladene_Controller_Tabelle());
  Uebersetzungs_Optionen optionen;
  optionen.MAP_Datei = map;
  const Uebersetzungs_Ergebnis ergebnis = strecke.Kompilieren(optionen);
  std::string bericht = strecke.Fehler().Fehlertext + "\n";
  for (const std::string& z : host.texte()) bericht += z + "\n";
  ASSERT_TRUE(ergebnis.Erfolgreich() && ergebnis.Assembler_erfolgreich) << bericht;

  sim::Simulator s(c.PAS);
  s.laden(ergebnis.HEX_Datei, ergebnis.EEP_Datei, map ? strecke.Assembler().MAP_Datei() : fs::path());
  const sim::Laufergebnis lauf = s.bis_halt(100000);
  EXPECT_EQ(lauf.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(lauf);
}

class Programmgeruest : public ::testing::TestWithParam<int32_t> {};

TEST_P(Programmgeruest, CompilesAndRunsToTheHaltLoop) { Geruest_erzeugen_und_laufen(GetParam(), "Leer", true); }

INSTANTIATE_TEST_SUITE_P(Controller, Programmgeruest,
                         ::testing::Range(0, test::Geladene_Controller_Tabelle().ATMEGA_Anzahl),
                         [](const auto& info) {
                           return test::Geladene_Controller_Tabelle().ATMEGA_Array[info.param + 1].PAS;
                         });

// Names at the edges of what the dialog takes: each becomes a program that
// compiles, assembles and runs. "PC" and "PORTB" are names of the assembler
// and of the register file; the program's name appears only in a comment of
// the generated text, so they do no harm there. (No symbol map: the
// assembler fails on a map file name of 200 characters or more.)
TEST(Programmname, EveryNameTheDialogTakesMakesAProgramThatCompilesAndRuns) {
  int32_t m328p = -1;
  const Controller_Tabelle& t = test::Geladene_Controller_Tabelle();
  for (int32_t i = 1; i <= t.ATMEGA_Anzahl; ++i)
    if (t.ATMEGA_Array[i].PAS == "ATMEGA328P") m328p = i - 1;
  ASSERT_GE(m328p, 0);
  const std::vector<std::string> namen = {"_",    "Zaehler_2", "endfor1", "PC", "PORTB",
                                          "byte", "test.alt",  std::string(251, 'a') + ".pas"};
  for (const std::string& name : namen) Geruest_erzeugen_und_laufen(m328p, name, false);
}

// The dialog's name rule is the compiler's: a program headed by each name
// compiles exactly when the rule takes the name.
TEST(Programmname, RuleAgreesWithTheCompilerAtTheProgramClause) {
  const std::string namen[] = {"_",        "a1",       "Zaehler_2", "PC",    "BEGIN",    "begin",
                               "isr_liste", "1a",      "a b",       "a.b",   "Pr\u00fcfung", "a-b",
                               "",          std::string(255, 'x'), std::string(256, 'x')};
  for (const std::string& name : namen) {
    SCOPED_TRACE("<" + name + ">");
    test::Temp_Ordner ordner;
    ordner.schreiben("prog.pas", "PROGRAM " + name + ";\n\nDEVICE = ATMEGA328P;\n\nBEGIN\n\nEND " + name + ".\n");
    test::Test_Host host;
    host.einstellungen.source_path = ordner.pfad();
    host.einstellungen.source_name = "prog";
    Uebersetzung strecke(host, test::Geladene_Controller_Tabelle());
    Uebersetzungs_Optionen nur_asm;
    nur_asm.Assembler = false;
    const bool uebersetzt = strecke.Kompilieren(nur_asm).Erfolgreich();
    EXPECT_EQ(Name_pruefen(name) == Namenspruefung::gueltig, uebersetzt) << strecke.Fehler().Fehlertext;
  }
}

}  // namespace
}  // namespace tivora
