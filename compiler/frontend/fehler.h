// The error record: the first error reported in a compilation wins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tivora {

class Compiler_Host;

class Fehler_class {
 public:
  bool Fehler_vorhanden = false;
  std::string Fehlertext;
  std::string Modul;       // error path, e.g. "Compiler/INC_Eintrag_erzeugen"
  int32_t Datei_Index = 0; // 1 main source, 2..26 include files, 0 none
  int32_t Zeile = 0;       // 0-based
  int32_t Spalte = 0;      // 1-based, counted in the trimmed line

  // Records the error unless one is recorded already (then nothing changes).
  void Fehler_eintragen(std::string_view modul, std::string_view text, int32_t datei,
                        int32_t zeile, int32_t spalte);

  // Shows the recorded error as the five lines of the message list (the
  // first two alone for an error without a source position, file 0).
  void Fehler_anzeigen(Compiler_Host& host) const;
};

// Text of the marker line under the source line: Spalte - 1 "-" and "|".
std::string Spaltenmarke(int32_t spalte);

}  // namespace tivora
