// Placeholder: the scanner is being written.
#include "scanner.h"

namespace tivora {
void Scanner_class::Scanner(const std::vector<std::string>&, SI_ARR_class&) {}
std::string SCN_Zeile(const SI_ARR_class&, int32_t) { return {}; }
}  // namespace tivora
