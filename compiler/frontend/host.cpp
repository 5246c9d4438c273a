/*
 * Holds the host's counting report of a log file that could not be written, and the path helpers
 * that place the compiler's files beside the main source.
 */
#include "compiler/frontend/host.h"

#include "platform/ausgabedatei.h"
#include "platform/pfade.h"

namespace tivora {

void Compiler_Host::Begleitdatei_nicht_geschrieben(const std::filesystem::path& datei, int fehlernummer) {
  ++Nicht_geschriebene_Begleitdateien;
  Meldung_ausgeben("*** " + plattform::Nicht_geschrieben_Text(datei, fehlernummer) + " ***", FARBE_ROT);
}

std::filesystem::path Begleitdatei(const Compiler_Einstellungen& e, std::string_view endung) {
  return e.source_path / (e.source_name + std::string(endung));
}

std::filesystem::path PAS_Datei_Pfad(const Compiler_Einstellungen& e) {
  const std::string name = e.source_name + ".pas";
  // Otherwise the exact path is returned, whether or not such a file exists.
  if (auto gefunden = plattform::Datei_finden(e.source_path, name)) return *gefunden;
  return e.source_path / name;
}

}  // namespace tivora
