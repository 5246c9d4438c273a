// Fuzz target: arbitrary bytes as the main source file, through precompiler,
// scanner, parser, code generator and assembly writer (no assembler run).
// Any input must end in an error message or an assembler text; a crash, a
// hang or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/uebersetzungsstrecke.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse) {
  static const tivora::fuzz::Arbeitsordner ordner;
  const std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
  tivora::fuzz::Uebersetzen(ordner, tivora::fuzz::Quelle_als_Dateien(eingabe),
                            tivora::fuzz::Optionen_aus_Laenge(groesse));
  return 0;
}
