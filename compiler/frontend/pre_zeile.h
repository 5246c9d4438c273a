// A line of the precompiled list (Compiler_class::PRE_Liste): the number of
// its file in three digits ("001" the main source, the include files from
// "002"), the index of the line in that file in four digits, then the
// line's text. The precompiler writes these lines; the scanner, the checks
// of inline assembler blocks and the assembly writer read them here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tivora {

inline constexpr std::size_t PRE_DATEI_FELD = 3;
inline constexpr std::size_t PRE_ZEILEN_FELD = 4;
inline constexpr std::size_t PRE_PRAEFIX = PRE_DATEI_FELD + PRE_ZEILEN_FELD;

// A decimal field of the prefix; 0 when it is missing or not all digits.
inline int32_t PRE_Feld(std::string_view pre_zeile, std::size_t von, std::size_t laenge) {
  if (pre_zeile.size() < von + laenge) return 0;
  int32_t wert = 0;
  for (std::size_t i = von; i < von + laenge; ++i) {
    const char c = pre_zeile[i];
    if (c < '0' || c > '9') return 0;
    wert = wert * 10 + (c - '0');
  }
  return wert;
}

// The number of the line's file (1 the main source).
inline int32_t PRE_Datei(std::string_view pre_zeile) { return PRE_Feld(pre_zeile, 0, PRE_DATEI_FELD); }

// The index of the line in its file (from 0).
inline int32_t PRE_Zeile(std::string_view pre_zeile) {
  return PRE_Feld(pre_zeile, PRE_DATEI_FELD, PRE_ZEILEN_FELD);
}

// The line's text behind the prefix.
inline std::string_view PRE_Text(std::string_view pre_zeile) {
  return pre_zeile.size() > PRE_PRAEFIX ? pre_zeile.substr(PRE_PRAEFIX) : std::string_view{};
}

}  // namespace tivora
