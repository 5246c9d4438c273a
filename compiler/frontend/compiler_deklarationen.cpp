// Placeholder: the tables are being written.
#include "compiler_deklarationen.h"

namespace tivora {
const BEZ_REC Bezeichner_Tabelle[LEN_BEZEICHNER_TABELLE + 1] = {};
const VT_REC Typnamen_Tabelle[LEN_TYPNAMEN_TABELLE + 1] = {};
const std::string_view Parameter_Register_Tabelle[16 + 1] = {};
const std::string_view Rettungs_Register_Tabelle[14 + 1] = {};
const RW_REC Regelwerk[LEN_REGELWERK + 1] = {};
std::string ASM_type_To_String(int32_t) { return {}; }
std::string UT_To_String(int32_t) { return {}; }
std::string UT_Text_To_String(int32_t) { return {}; }
std::string Bez_To_String(int32_t) { return {}; }
}  // namespace tivora
