#include "compiler/codegen/registerzugriff.h"

namespace tivora::registerzugriff {

namespace {

// The I/O space lies at data addresses $20..$5F (I/O address + $20); SBI
// and CBI reach its first half.
constexpr int32_t kIO_Ende = 0x60;
constexpr int32_t kBitbefehle_Ende = 0x40;

}  // namespace

Registerbyte Register_Byte(const ZWC_Tabellen& z, std::string_view name, int32_t typ, int32_t k) {
  const bool conreg = typ == TYP_BYTECONREG || typ == TYP_WORDCONREG;
  Registerbyte b;
  b.adresse = name;
  if (k > 0) b.adresse += "+" + std::to_string(k);
  const int32_t i = z.NAME_TAB.letzter_Treffer(name, z.NAME_TAB_counter, ANW_Variable);
  const int32_t register_adresse = i > 0 ? z.NAME_TAB[i].Datenadresse : -1;
  if (register_adresse < 0) {
    // An address that cannot be told: as the type says.
    b.io = b.bitbefehle = conreg;
    return b;
  }
  const int32_t adresse = register_adresse + k;
  b.io = conreg && adresse < kIO_Ende;
  b.bitbefehle = b.io && adresse < kBitbefehle_Ende;
  if (z.NAME_TAB[i].IO_Name && !b.io) b.adresse += "+0x20";
  return b;
}

}  // namespace tivora::registerzugriff
