/*
 * Lauf writes prog.pas and any further files into its temporary folder, points the host's settings
 * at them and builds the compiler with its error record and host. starten clears the error flag
 * and the generator before each run.
 */
#include "tests/kompilieren.h"

#include <fstream>
#include <sstream>

namespace tivora::test {

Lauf::Lauf(const std::string& haupt, const std::map<std::string, std::string>& weitere) {
  ordner.schreiben("prog.pas", haupt);
  for (const auto& [name, inhalt] : weitere) ordner.schreiben(name, inhalt);
  host.einstellungen.source_path = ordner.pfad();
  host.einstellungen.source_name = "prog";
  compiler = std::make_unique<Compiler_class>(fehler, host);
  compiler->ZWC = &zwc;
  // Captures this, so the host asks this Lauf's compiler for the path of file k.
  host.datei_pfad = [this](int32_t k) { return compiler->Datei_Pfad(k); };
}

void Lauf::starten() {
  fehler.Fehler_vorhanden = false;
  zwc.Ruecksetzen();
  compiler->Compiler_starten();
}

std::string Lauf::fehler_kurz() const {
  // Otherwise gives the fields joined by "|", for example "Modul|Text|0|3|7".
  if (!fehler.Fehler_vorhanden) return "kein Fehler";
  return fehler.Modul + "|" + fehler.Fehlertext + "|" + std::to_string(fehler.Datei_Index) + "|" +
         std::to_string(fehler.Zeile) + "|" + std::to_string(fehler.Spalte);
}

std::filesystem::path Lauf::datei(const std::string& endung) const {
  return ordner.pfad() / ("prog" + endung);
}

std::string Datei_lesen(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace tivora::test
