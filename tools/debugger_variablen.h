// The debugger's variable list: one entry per plain global variable of the
// program compiled last in debug mode (name, type code, string length and
// offset from the start of the variable table), each with the check mark
// that says whether the user watches it. The assembly writer fills the list;
// the watched names are kept from one compile to the next in
// "checked_Liste.txt" of the folder tv_debugger.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {

// One variable of the compiled program.
struct ASM_VAR_List_REC {
  std::string Name;             // as the compiler holds it (upper case)
  int32_t Typ = 0;              // type code 0..12
  int32_t String_Laenge = 0;    // declared length of a STRING
  uint16_t Offset = 0;          // bytes from DBG_ANFANG_VAR_TABELLE
};

// Entries 0..100,000.
inline constexpr int32_t ASM_VAR_KAPAZITAET = 100'001;

// The text of a type code in the check list ("Byte", "String", ...);
// "AT_kein_typ" for 0 and every unknown code.
std::string_view Typ_Text(int32_t typ);

// The letter of the value request for a type code: 'O' BOOLEAN, 'B' BYTE,
// 'W' WORD, 'E' DWORD, 'C' CHAR, 'S' STRING; none for the other types (no
// type, BIT, the register kinds, CURRENCY), which are never requested.
std::optional<char> Anfrage_Buchstabe(int32_t typ);

// The file of the watched names: programmverzeichnis/tv_debugger/checked_Liste.txt
std::filesystem::path Checked_Liste_Pfad(const std::filesystem::path& programmverzeichnis);

class ASM_VAR_REC {
 public:
  // Empties the list (last index -1) and every check mark.
  void ASM_VAR_Liste_loeschen();
  // Appends an entry, unchecked. False (and nothing stored) when the list
  // is full.
  bool ASM_VAR_eintragen(std::string_view name, int32_t typ, int32_t string_laenge, uint16_t offset);

  // Index of the last entry, -1 when the list is empty.
  int32_t Letzter_Index() const { return static_cast<int32_t>(eintraege_.size()) - 1; }
  int32_t Anzahl() const { return static_cast<int32_t>(eintraege_.size()); }
  const ASM_VAR_List_REC& Eintrag(int32_t i) const { return eintraege_[static_cast<std::size_t>(i)]; }
  // The name of entry i; empty when i lies outside the list.
  std::string Name(int32_t i) const;

  // The check-list item of entry i: name + " (" + type text + ")".
  std::string Eintrag_Text(int32_t i) const;
  bool Geprueft(int32_t i) const { return geprueft_[static_cast<std::size_t>(i)]; }
  void Geprueft_setzen(int32_t i, bool geprueft) { geprueft_[static_cast<std::size_t>(i)] = geprueft; }

  // Checks every entry whose name stands in `namen` (letter case ignored).
  void Haken_setzen(const std::vector<std::string>& namen);
  // The names of the checked entries, sorted without regard to case.
  std::vector<std::string> Geprueft_Namen() const;

 private:
  std::vector<ASM_VAR_List_REC> eintraege_;
  std::vector<bool> geprueft_;
};

// Reads the watched names; a missing file gives none.
std::vector<std::string> Checked_Liste_lesen(const std::filesystem::path& datei);
// Writes the names (already sorted), creating the folder when it is missing.
// False when the file cannot be written.
bool Checked_Liste_schreiben(const std::filesystem::path& datei, const std::vector<std::string>& namen);

}  // namespace tivora
