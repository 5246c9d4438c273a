/*
 * Keeps the variable list in two parallel vectors, the entries and their check marks, which every
 * append and every clear change together so that an index is valid in both. Check marks are
 * restored from the names in the watched-names file, matched without regard to letter case, and
 * the checked names go back out sorted the same way. The file helpers give an empty list when the
 * file cannot be read and report false when it cannot be written.
 */
#include "tools/debugger_variablen.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "platform/textdatei.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

// Type texts by type code 0..12.
constexpr std::array<std::string_view, 13> TYP_TEXTE{
    "AT_kein_typ",       "Bit",     "Byte-Register", "Word-Register", "Byte-Register-Var",
    "Word-Register-Var", "Boolean", "Byte",          "Word",          "Dword",
    "Currency",          "Char",    "String",
};

// Compares the upper-cased texts first, and only when they are equal the plain ones, so names
// differing only in case still get a fixed order. Example: "Zahl" and "alpha" give "ALPHA" <
// "ZAHL", so "alpha" comes first, although 'Z' sorts before 'a' in plain order.
bool Kleiner_ohne_Gross_Klein(const std::string& a, const std::string& b) {
  const std::string ga = plattform::Grossbuchstaben(a), gb = plattform::Grossbuchstaben(b);
  return ga != gb ? ga < gb : a < b;
}

}  // namespace

std::string_view Typ_Text(int32_t typ) {
  // Negative codes and codes past the table fall back to entry 0.
  if (typ < 0 || typ >= static_cast<int32_t>(TYP_TEXTE.size())) return TYP_TEXTE[0];
  return TYP_TEXTE[static_cast<std::size_t>(typ)];
}

std::optional<char> Anfrage_Buchstabe(int32_t typ) {
  switch (typ) {
    case 6: return 'O';
    case 7: return 'B';
    case 8: return 'W';
    case 9: return 'E';
    case 11: return 'C';
    case 12: return 'S';
    default: return std::nullopt;
  }
}

std::filesystem::path Checked_Liste_Pfad(const std::filesystem::path& programmverzeichnis) {
  return programmverzeichnis / "tv_debugger" / "checked_Liste.txt";
}

void ASM_VAR_REC::ASM_VAR_Liste_loeschen() {
  eintraege_.clear();
  geprueft_.clear();
}

bool ASM_VAR_REC::ASM_VAR_eintragen(std::string_view name, int32_t typ, int32_t string_laenge,
                                    uint16_t offset) {
  // Checked before either vector grows, so a refused entry leaves both vectors the same length.
  if (Anzahl() >= ASM_VAR_KAPAZITAET) return false;
  eintraege_.push_back({std::string(name), typ, string_laenge, offset});
  geprueft_.push_back(false);
  return true;
}

std::string ASM_VAR_REC::Name(int32_t i) const {
  if (i < 0 || i >= Anzahl()) return {};
  return Eintrag(i).Name;
}

std::string ASM_VAR_REC::Eintrag_Text(int32_t i) const {
  const auto& e = Eintrag(i);
  return e.Name + " (" + std::string(Typ_Text(e.Typ)) + ")";
}

// Sorting the upper-cased names once lets each entry be found by binary search. Marks are only
// ever set here, so entries already checked stay checked.
void ASM_VAR_REC::Haken_setzen(const std::vector<std::string>& namen) {
  std::vector<std::string> gross;
  gross.reserve(namen.size());
  for (const auto& n : namen) gross.push_back(plattform::Grossbuchstaben(n));
  std::sort(gross.begin(), gross.end());
  for (int32_t i = 0; i < Anzahl(); ++i) {
    if (std::binary_search(gross.begin(), gross.end(), plattform::Grossbuchstaben(Eintrag(i).Name)))
      geprueft_[static_cast<std::size_t>(i)] = true;
  }
}

std::vector<std::string> ASM_VAR_REC::Geprueft_Namen() const {
  std::vector<std::string> namen;
  for (int32_t i = 0; i < Anzahl(); ++i)
    if (Geprueft(i)) namen.push_back(Eintrag(i).Name);
  std::sort(namen.begin(), namen.end(), Kleiner_ohne_Gross_Klein);
  return namen;
}

std::vector<std::string> Checked_Liste_lesen(const std::filesystem::path& datei) {
  std::vector<std::string> zeilen;
  // An unreadable or missing file gives no names; blank lines are dropped.
  if (!plattform::Textdatei_lesen(datei, zeilen)) return {};
  std::vector<std::string> namen;
  for (auto& z : zeilen)
    if (!z.empty()) namen.push_back(std::move(z));
  return namen;
}

bool Checked_Liste_schreiben(const std::filesystem::path& datei, const std::vector<std::string>& namen) {
  // The error_code form of create_directories throws nothing; if the folder cannot be made, the
  // write fails and returns false.
  std::error_code fehler;
  std::filesystem::create_directories(datei.parent_path(), fehler);
  return plattform::Textdatei_schreiben(datei, namen);
}

}  // namespace tivora
