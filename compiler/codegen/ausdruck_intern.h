// Helpers shared by the expression code (targets, factors, loads, operators,
// stores): type folding, the register blocks of the factors, number texts
// and a statement writer that puts a factor's comment on its first line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "compiler/codegen/zwc_tabellen.h"

namespace tivora::ausdruck {

// The register types stand for their base types: BYTECONREG and BYTECONVAR
// for BYTE, WORDCONREG and WORDCONVAR for WORD; every other type stays.
constexpr int32_t Grundtyp(int32_t typ) {
  switch (typ) {
    case TYP_BYTECONREG:
    case TYP_BYTECONVAR: return TYP_BYTE;
    case TYP_WORDCONREG:
    case TYP_WORDCONVAR: return TYP_WORD;
    default: return typ;
  }
}

// Bytes of an array element of the type; 1 for a type no element has.
constexpr int32_t Elementgroesse(int32_t typ) { return Ist_Wert_bis_DWORD(typ) ? Typbreite(typ) : 1; }

// The working registers of one factor: R<erstes> upwards. L and H are the
// low and high byte of a one- or two-byte value, D(0..3) the bytes of a
// DWORD and C(0..7) those of a CURRENCY, least significant first.
struct Register_Block {
  int32_t erstes = 16;
  std::string R(int32_t i) const { return "R" + std::to_string(erstes + i); }
  std::string L() const { return R(0); }
  std::string H() const { return R(1); }
  std::string D(int32_t i) const { return R(i); }
  std::string C(int32_t i) const { return R(i); }
};

// Registers of factor n (1 or 2) of a level whose target has the type
// `ziel_typ`: R16/R18 for one- and two-byte values, R16/R20 for DWORD,
// R16/R24 for CURRENCY. A DWORD or CURRENCY factor takes its own block; a
// conversion function delivers its result type, so its block follows the
// target alone.
Register_Block Registerauswahl(int32_t ziel_typ, const Quelle_REC& q, int32_t n);

// The type a factor has as an operand of a comparison: register types count
// as their base types, a conversion function as its result type (BITHIGH
// and BITLOW as BOOLEAN).
int32_t Vergleichstyp(const Quelle_REC& q);

// `stellen` upper-case hexadecimal digits of the value (zero-filled).
std::string Hex(uint64_t wert, int stellen);

// The number in a value text of normal form: "0x" + hex digits, or plain
// hex digits (DWORD); nothing when the text is no hexadecimal number.
std::optional<uint64_t> Hexwert(std::string_view wert);

// A CURRENCY value text (decimal ten-thousandths, "-" when negative).
std::optional<int64_t> Currencywert(std::string_view wert);

// "0x" + the two hex digits of byte k (0 = least significant) of an 8-digit
// DWORD value text; "0x00" when the text is shorter.
std::string DWORD_Byte(std::string_view wert, int32_t k);

// "ZwischenCode/" + procedure.
std::string Pfad(std::string_view prozedur);

// Appends statements; the first one carries the comment. A factor's load
// hands its comment to one Ausgabe and writes its statements through it.
class Ausgabe {
 public:
  Ausgabe(ZWC_Tabellen& z, std::string kommentar) : z_(z), kommentar_(std::move(kommentar)) {}
  void operator()(int32_t art, std::string_view s2 = {}, std::string_view s3 = {});
  // Replaces the comment that the next statement will carry.
  void Kommentar(std::string k) { kommentar_ = std::move(k); }
  // The same with the comment put together from parts, in the comment's own
  // storage.
  template <typename... Teile>
  void Kommentar_aus(std::string_view anfang, const Teile&... teile) {
    kommentar_.assign(anfang);
    (kommentar_.append(teile), ...);
  }
  // Appends a part to that comment.
  void Teil(std::string_view teil) { kommentar_ += teil; }

 private:
  ZWC_Tabellen& z_;
  std::string kommentar_;
};

// Index of an array in VAR_ARRAY_LIS / CONST_ARRAY_LIS, last match; 0 when
// there is none. Nothing is reported.
int32_t VAR_ARRAY_finden(const ZWC_Tabellen& z, std::string_view name);
int32_t CONST_ARRAY_finden(const ZWC_Tabellen& z, std::string_view name);

// The address of an array's element 0 as an assembler expression: the
// array's label moved down by the lower bounds, so that adding
// (index × element size) gives the element. `flash`: the byte address
// 2*label of a constant array. The label alone when the bounds are 0.
std::string VAR_ARRAY_Basis(const ZWC_Tabellen& z, std::string_view name, int32_t element_typ);
std::string CONST_ARRAY_Basis(const ZWC_Tabellen& z, std::string_view name, int32_t element_typ);

// Load of a conversion-function factor (kind S) into the registers r.
void Umwandlung_laden(ZWC_Tabellen& z, const ZUW_REC& ebene, const Quelle_REC& q,
                      const Register_Block& r, Ausgabe& aus);

}  // namespace tivora::ausdruck
