// Placeholder: the precompiler is being written.
#include "compiler.h"

namespace tivora {
void Compiler_class::Start_PreCompiler() {}
std::string Compiler_class::INC_Eintrag_erzeugen(std::string_view) { return {}; }
int32_t Compiler_class::INC_Eintrag_suchen(std::string_view) const { return 0; }
void Compiler_class::INCLUDE_Dateien_schliessen() {}
std::filesystem::path Compiler_class::Datei_Pfad(int32_t) const { return {}; }
void Nullen_voranstellen(std::string&, std::size_t) {}
std::string Zeile_trimmen(std::string_view) { return {}; }
}  // namespace tivora
