// Placeholder: being written.
#include "pfade.h"

namespace tivora::plattform {
std::filesystem::path Pfad_aus_Text(std::string_view t) { return std::filesystem::path(std::string(t)); }
bool Datei_existiert(const std::filesystem::path&) { return false; }
std::optional<std::filesystem::path> Datei_finden(const std::filesystem::path&, std::string_view) { return {}; }
bool Datei_loeschen(const std::filesystem::path&) { return true; }
std::string Name_ohne_Endung(const std::filesystem::path& p) { return p.stem().string(); }
std::filesystem::path Aufgeloester_Pfad(const std::filesystem::path& p) { return p; }
}  // namespace tivora::plattform
