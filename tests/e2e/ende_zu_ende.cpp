#include "ende_zu_ende.h"

#include "assembler.h"
#include "compiler.h"
#include "controller_tabelle.h"
#include "platform/programmverzeichnis.h"
#include "test_host.h"
#include "zwc.h"
#include "zwc_phasen.h"

namespace tivora::test {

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

std::string Uebersetzung::asm_text() const { return Datei_lesen(asm_datei); }

std::unique_ptr<Uebersetzung> Uebersetzen(const std::string& quelle,
                                          const std::map<std::string, std::string>& weitere) {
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
  host.einstellungen.source_name = "prog";

  Compiler_class compiler(u->fehler, host);
  ZWC_class zwc(u->fehler, host, compiler, controller);
  Assembler_class assembler(host);
  assembler.MAP_Datei_erzeugen = true;
  ZWC_Phasen phasen(zwc, assembler);
  compiler.ZWC = &zwc;
  compiler.Phasen = &phasen;
  host.datei_pfad = [&compiler](int32_t k) { return compiler.Datei_Pfad(k); };

  zwc.Ruecksetzen_vor_Kompilieren();
  compiler.Compiler_starten();

  u->meldungen = host.texte();
  u->assembler_gelaufen = compiler.Assembler_gelaufen;
  u->assembler_erfolgreich = compiler.Assembler_erfolgreich;
  u->asm_datei = u->ordner.pfad() / "prog.asm";
  u->hex = u->ordner.pfad() / "prog.hex";
  u->eep = u->ordner.pfad() / "prog.eep";
  u->map = assembler.MAP_Datei();
  return u;
}

sim::Simulator Simulieren(const Uebersetzung& u, const std::string& controller) {
  sim::Simulator s(controller);
  s.laden(u.hex, u.eep, u.map);
  return s;
}

}  // namespace tivora::test
