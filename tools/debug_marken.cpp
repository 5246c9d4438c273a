/*
 * Sorts each line of the main source for the debugger gutter and keeps the stop marks, one
 * character per line in Debug_Zeilen, next to the line places (orte_) from the last rebuild.
 * Debug_Zeilen_eintragen must run first; Umschalten, Marke and Sperrgrund then read or change
 * those characters by 1-based line.
 */
#include "tools/debug_marken.h"

namespace tivora {

bool Ist_Leerzeile(const std::string& zeile) {
  for (unsigned char c : zeile) {
    // Compared as unsigned, so bytes from 0x80 up count as content and make the line a code line.
    if (c > ' ') return false;
  }
  return true;
}

void Debug_Marken::Debug_Zeilen_eintragen(const std::vector<std::string>& zeilen, const INC_Leser& lesen) {
  // orte_ is kept so that Sperrgrund can name the reason for a 'd' line after this rebuild.
  orte_ = Zeilen_Orte(zeilen, Abgeschaltete_Zeilen(zeilen, lesen));
  Debug_Zeilen.clear();
  Debug_Zeilen.reserve(zeilen.size());
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    Zeilen_Marke m = Zeilen_Marke::Code;
    if (Ist_Leerzeile(zeilen[i]))
      m = orte_[i] == Zeilen_Ort::Anweisungsteil ? Zeilen_Marke::Leer : Zeilen_Marke::Gesperrt;
    Debug_Zeilen += static_cast<char>(m);
  }
}

Marken_Klick Debug_Marken::Umschalten(int32_t zeile) {
  if (zeile < 1 || static_cast<std::size_t>(zeile) > Debug_Zeilen.size()) return Marken_Klick::ignoriert;
  char& m = Debug_Zeilen[static_cast<std::size_t>(zeile) - 1];
  // Only 'b' and 'c' toggle into each other; 'a' and 'd' lines are left as they are.
  switch (static_cast<Zeilen_Marke>(m)) {
    case Zeilen_Marke::Leer:
      m = static_cast<char>(Zeilen_Marke::Markiert);
      return Marken_Klick::markiert;
    case Zeilen_Marke::Markiert:
      m = static_cast<char>(Zeilen_Marke::Leer);
      return Marken_Klick::aufgehoben;
    case Zeilen_Marke::Code:
      return Marken_Klick::abgelehnt;
    case Zeilen_Marke::Gesperrt:
      return Marken_Klick::gesperrt;
  }
  return Marken_Klick::abgelehnt;
}

Zeilen_Marke Debug_Marken::Marke(int32_t zeile) const {
  if (zeile < 1 || static_cast<std::size_t>(zeile) > Debug_Zeilen.size()) return Zeilen_Marke::Code;
  return static_cast<Zeilen_Marke>(Debug_Zeilen[static_cast<std::size_t>(zeile) - 1]);
}

std::string_view Debug_Marken::Sperrgrund(int32_t zeile) const {
  // Debug_Zeilen is public and may have grown since the rebuild, so the size check keeps the index
  // inside orte_; Marke already returns Code for lines below 1.
  if (Marke(zeile) != Zeilen_Marke::Gesperrt || static_cast<std::size_t>(zeile) > orte_.size()) return {};
  return Ort_Grund(orte_[static_cast<std::size_t>(zeile) - 1]);
}

}  // namespace tivora
