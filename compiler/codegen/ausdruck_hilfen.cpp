/*
 * Helpers of the expression code: the choice of each factor's working registers, the type a factor
 * has in a comparison, the conversion between numbers and their texts, and the look-up of arrays
 * with the assembler expression of their base address. Ausgabe lets a factor's load write several
 * statements of which only the first carries the comment.
 */
#include "compiler/codegen/ausdruck_intern.h"

#include <algorithm>
#include <charconv>

namespace tivora::ausdruck {

Register_Block Registerauswahl(int32_t ziel_typ, const Quelle_REC& q, int32_t n) {
  int32_t block = ziel_typ;  // the target's type chooses first
  // A DWORD or CURRENCY factor that is no conversion function chooses by its own type, so a DWORD
  // second factor in a WORD level gets R20 upwards; the first factor always keeps R16.
  if (q.ANW_Type != ANW_Umwandlung && (q.ASM_type == TYP_DWORD || q.ASM_type == TYP_CURRENCY)) block = q.ASM_type;
  Register_Block r;
  if (n <= 1) return r;
  switch (block) {
    case TYP_DWORD: r.erstes = 20; break;
    case TYP_CURRENCY: r.erstes = 24; break;
    default: r.erstes = 18; break;
  }
  return r;
}

int32_t Vergleichstyp(const Quelle_REC& q) {
  if (q.ANW_Type != ANW_Umwandlung) return Grundtyp(q.ASM_type);
  // A conversion function is classed by the first character of its Wert; an empty or unlisted one
  // gives BYTE.
  switch (q.Wert.empty() ? ' ' : q.Wert[0]) {
    case 'T':
    case 'U': return TYP_BOOLEAN;
    case 'W':
    case 'M':
    case 'N': return TYP_WORD;
    case 'D':
    case 'E': return TYP_DWORD;
    case 'B': return TYP_CHAR;
    default: return TYP_BYTE;
  }
}

std::string Hex(uint64_t wert, int stellen) {
  static constexpr char kZiffern[] = "0123456789ABCDEF";
  // Digits are filled from the right and higher ones dropped, e.g. Hex(0x12C, 2) is "2C".
  std::string t(static_cast<std::size_t>(stellen), '0');
  for (int i = stellen - 1; i >= 0; --i) {
    t[static_cast<std::size_t>(i)] = kZiffern[wert & 0xF];
    wert >>= 4;
  }
  return t;
}

std::optional<uint64_t> Hexwert(std::string_view wert) {
  // The prefix is stripped only when something follows it, so "0x" alone fails; more than 16
  // digits are refused.
  if (wert.size() > 2 && wert[0] == '0' && (wert[1] == 'x' || wert[1] == 'X')) wert.remove_prefix(2);
  if (wert.empty() || wert.size() > 16) return std::nullopt;
  uint64_t v = 0;
  const auto [p, ec] = std::from_chars(wert.data(), wert.data() + wert.size(), v, 16);
  if (ec != std::errc() || p != wert.data() + wert.size()) return std::nullopt;
  return v;
}

std::optional<int64_t> Currencywert(std::string_view wert) {
  int64_t v = 0;
  const auto [p, ec] = std::from_chars(wert.data(), wert.data() + wert.size(), v);
  if (wert.empty() || ec != std::errc() || p != wert.data() + wert.size()) return std::nullopt;
  return v;
}

std::string DWORD_Byte(std::string_view wert, int32_t k) {
  // Byte k is two digits counted from the right: for "12345678", k 0 gives "0x78" and k 3 gives
  // "0x12".
  const std::size_t pos = static_cast<std::size_t>(6 - 2 * k);
  if (k < 0 || k > 3 || wert.size() < pos + 2) return "0x00";
  return "0x" + std::string(wert.substr(pos, 2));
}

std::string Pfad(std::string_view prozedur) { return "ZwischenCode/" + std::string(prozedur); }

void Ausgabe::operator()(int32_t art, std::string_view s2, std::string_view s3) {
  // The comment is moved into the first statement and the string cleared, so later statements
  // carry none until Kommentar or Teil sets one.
  z_.STM_anhaengen_Kommentar_uebernehmen(art, std::move(kommentar_), s2, s3);
  kommentar_.clear();
}

int32_t VAR_ARRAY_finden(const ZWC_Tabellen& z, std::string_view name) {
  // The search runs from the last entry down, so of two arrays of one name the later is found; the
  // count is capped at the table's length.
  for (int32_t i = std::min(z.VAR_ARRAY_counter, LEN_VAR_ARRAY_LIS); i >= 1; --i) {
    if (z.VAR_ARRAY_LIS[i].Name == name) return i;
  }
  return 0;
}

int32_t CONST_ARRAY_finden(const ZWC_Tabellen& z, std::string_view name) {
  for (int32_t i = std::min(z.CONST_ARRAY_counter, LEN_CONST_ARRAY_LIS); i >= 1; --i) {
    if (z.CONST_ARRAY_LIS[i].Name == name) return i;
  }
  return 0;
}

namespace {
// label - versatz, the label alone for 0.
std::string Verschoben(std::string basis, uint64_t versatz) {
  if (versatz != 0) basis += "-" + std::to_string(versatz);
  return basis;
}
}  // namespace

std::string VAR_ARRAY_Basis(const ZWC_Tabellen& z, std::string_view name, int32_t element_typ) {
  const VAR_ARRAY_REC& a = z.VAR_ARRAY_LIS[VAR_ARRAY_finden(z, name)];
  // Element (i, j) lies at position (i - u1) * n2 + (j - u2): the bounds
  // move the base down by u1 * n2 + u2 elements. Addresses are 16 bits wide,
  // so the offset counts modulo 64 KB.
  uint64_t elemente = a.Untergrenze_1;
  if (!a.eindimensional) elemente = elemente * a.Elementanzahl_2 + a.Untergrenze_2;
  // With bounds u1 1 and u2 1, 10 elements in the second dimension and WORD elements, (1 * 10 + 1)
  // * 2 = 22 gives "name-22", so element (1, 1) at raw position 11 lands on the label.
  const uint64_t versatz = (elemente * static_cast<uint64_t>(Elementgroesse(element_typ))) & 0xFFFF;
  return Verschoben(std::string(name), versatz);
}

std::string CONST_ARRAY_Basis(const ZWC_Tabellen& z, std::string_view name, int32_t element_typ) {
  const CONST_ARRAY_REC& a = z.CONST_ARRAY_LIS[CONST_ARRAY_finden(z, name)];
  const uint64_t versatz = uint64_t{a.Untergrenze} * static_cast<uint64_t>(Elementgroesse(element_typ));
  // The label of a constant array is a word address, so 2*name is its byte address; lower bound 1
  // with BYTE elements gives "2*name-1".
  return Verschoben("2*" + std::string(name), versatz);
}

}  // namespace tivora::ausdruck
