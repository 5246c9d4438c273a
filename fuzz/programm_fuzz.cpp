// Fuzz target: mutations of valid programs. The input holds the main source
// and its include files (see uebersetzungsstrecke.h); the seeds are the
// example programs, the test fixtures and the programs in fuzz/korpus. Each
// input is compiled twice with the same compiler objects, as the development
// environment compiles again; both runs must end alike.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/uebersetzungsstrecke.h"

namespace {

void Ergebnis_zeigen(const char* titel, const tivora::fuzz::Ergebnis& e) {
  std::fprintf(stderr, "%s: %s\n", titel,
               e.fehler ? (e.modul + ": " + e.text + " (Datei " + std::to_string(e.datei) +
                           ", Zeile " + std::to_string(e.zeile) + ", Spalte " +
                           std::to_string(e.spalte) + ")")
                              .c_str()
                        : ("kein Fehler, " + std::to_string(e.asm_zeilen.size()) +
                           " Assemblerzeilen")
                              .c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse) {
  static const tivora::fuzz::Arbeitsordner ordner;
  const std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
  const auto ergebnisse =
      tivora::fuzz::Uebersetzen(ordner, tivora::fuzz::Programm_als_Dateien(eingabe),
                                tivora::fuzz::Optionen_aus_Laenge(groesse), 2);
  if (!(ergebnisse[0] == ergebnisse[1])) {
    std::fprintf(stderr, "Zweite Uebersetzung endet anders als die erste\n");
    Ergebnis_zeigen("erste", ergebnisse[0]);
    Ergebnis_zeigen("zweite", ergebnisse[1]);
    std::abort();
  }
  return 0;
}
