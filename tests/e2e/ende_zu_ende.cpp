/*
 * Compiles a test program through the whole pipeline and loads the result into the simulator. The
 * main text is written as "prog.pas" and any further files are written under their own names into
 * the result's temporary folder. A test host is pointed at that folder, and the pipeline runs with
 * a map file requested. The error record, host messages, assembler status and output paths are
 * then copied into the result. Simulieren feeds those hex, eep and map paths to a fresh simulator.
 */
#include "tests/e2e/ende_zu_ende.h"

#include "compiler/uebersetzung.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"

namespace tivora::test {

// The error record is written only when one was set, with its file index, line and column. Each
// host message follows on its own line, and the result is empty when there is neither.
std::string Uebersetzung::bericht() const {
  std::string b;
  if (fehler.Fehler_vorhanden) {
    b += "Fehler: " + fehler.Modul + ": " + fehler.Fehlertext + " (Datei " +
         std::to_string(fehler.Datei_Index) + ", Zeile " + std::to_string(fehler.Zeile) +
         ", Spalte " + std::to_string(fehler.Spalte) + ")\n";
  }
  for (const auto& m : meldungen) b += m + "\n";
  return b;
}

// Reads the path the pipeline reported, so this needs that file to still exist.
std::string Uebersetzung::asm_text() const { return Datei_lesen(asm_datei); }

std::unique_ptr<Uebersetzung> Uebersetzen(const std::string& quelle,
                                          const std::map<std::string, std::string>& weitere) {
  // Uses the table from Geladene_Controller_Tabelle when the test brings none of its own.
  return Uebersetzen(quelle, weitere, Geladene_Controller_Tabelle());
}

std::unique_ptr<Uebersetzung> Uebersetzen(const std::string& quelle,
                                          const std::map<std::string, std::string>& weitere,
                                          Controller_Tabelle& controller) {
  auto u = std::make_unique<Uebersetzung>();
  u->ordner.schreiben("prog.pas", quelle);
  for (const auto& [name, inhalt] : weitere) u->ordner.schreiben(name, inhalt);

  Test_Host host;
  host.einstellungen.source_path = u->ordner.pfad();
  // Must match the "prog.pas" written above, without its extension.
  host.einstellungen.source_name = "prog";

  tivora::Uebersetzung strecke(host, controller);
  Uebersetzungs_Optionen optionen;
  // Requested so that Simulieren has a map file to load.
  optionen.MAP_Datei = true;
  const Uebersetzungs_Ergebnis ergebnis = strecke.Kompilieren(optionen);

  u->fehler = strecke.Fehler();
  u->meldungen = host.texte();
  u->assembler_gelaufen = ergebnis.Assembler_gelaufen;
  u->assembler_erfolgreich = ergebnis.Assembler_erfolgreich;
  u->asm_datei = ergebnis.ASM_Datei;
  u->hex = ergebnis.HEX_Datei;
  u->eep = ergebnis.EEP_Datei;
  // The map path comes from the assembler stage, not from the pipeline's result record.
  u->map = strecke.Assembler().MAP_Datei();
  return u;
}

sim::Simulator Simulieren(const Uebersetzung& u, const std::string& controller) {
  sim::Simulator s(controller);
  s.laden(u.hex, u.eep, u.map);
  return s;
}

}  // namespace tivora::test
