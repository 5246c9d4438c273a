// Placeholder: being written.
#include "textdatei.h"

namespace tivora::plattform {
bool Textdatei_lesen(const std::filesystem::path&, std::vector<std::string>&) { return false; }
std::vector<std::string> Text_in_Zeilen(std::string_view) { return {}; }
bool Textdatei_schreiben(const std::filesystem::path&, const std::vector<std::string>&) { return false; }
}  // namespace tivora::plattform
