// Placeholder.
#include "parser.h"
namespace tivora {
void Parser_class::Parser_starten(const SI_ARR_class&, int32_t, ZWC_Schnittstelle&) {}
bool Parser_class::Abarbeitung_des_Regelwerkes(int32_t, int32_t) { return false; }
}  // namespace tivora
