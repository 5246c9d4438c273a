#include "compiler/frontend/host.h"

#include "platform/pfade.h"

namespace tivora {

std::filesystem::path Begleitdatei(const Compiler_Einstellungen& e, std::string_view endung) {
  return e.source_path / (e.source_name + std::string(endung));
}

std::filesystem::path PAS_Datei_Pfad(const Compiler_Einstellungen& e) {
  const std::string name = e.source_name + ".pas";
  if (auto gefunden = plattform::Datei_finden(e.source_path, name)) return *gefunden;
  return e.source_path / name;
}

}  // namespace tivora
