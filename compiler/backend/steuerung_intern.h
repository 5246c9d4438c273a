// Small helpers shared by the control statements: widths of types, the
// words the comments use for them, byte addresses of global variables and a
// statement writer that puts a comment on the first statement only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "compiler/codegen/zwc_tabellen.h"

namespace tivora::steuerung {

// Bytes of a value the control statements handle in place (BOOLEAN, BYTE,
// CHAR, WORD, DWORD); 0 for every other type.
constexpr int32_t Bytes(int32_t typ) { return Ist_Wert_bis_DWORD(typ) ? Typbreite(typ) : 0; }

// "Byte", "Word" or "DWord" for 1, 2 or 4 bytes.
constexpr const char* Breitenwort(int32_t bytes) {
  switch (bytes) {
    case 1: return "Byte";
    case 2: return "Word";
    default: return "DWord";
  }
}

// "R" + the register number.
inline std::string R(int32_t nummer) { return "R" + std::to_string(nummer); }

// Byte k (0 = lowest) of a global variable: "name", "name+1", ...
inline std::string Byte_Adresse(std::string_view name, int32_t k) {
  std::string a(name);
  if (k > 0) a += "+" + std::to_string(k);
  return a;
}

// Appends statements; the first one carries the comment.
class Ausgabe {
 public:
  Ausgabe(ZWC_Tabellen& z, std::string kommentar) : z_(z), kommentar_(std::move(kommentar)) {}
  void operator()(int32_t art, std::string_view s2 = {}, std::string_view s3 = {}) {
    z_.STM_anhaengen(art, kommentar_, s2, s3);
    kommentar_.clear();
  }

 private:
  ZWC_Tabellen& z_;
  std::string kommentar_;
};

}  // namespace tivora::steuerung
