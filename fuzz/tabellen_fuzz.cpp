// Fuzz target: arbitrary bytes as a data table; the first byte chooses the controller,
// programmer or board table.
// A finding is a crash, a hang, a sanitizer report or a broken promise
// (fuzz/leser.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/leser.h"
#include "platform/programmverzeichnis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse) {
  static const tivora::fuzz::Arbeitsordner ordner;
  const std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
  tivora::fuzz::Bei_Befund_abbrechen(tivora::fuzz::Datentabelle_pruefen(ordner, tivora::plattform::Programmverzeichnis(), eingabe));
  return 0;
}
