/*
 * Implements the two out-of-line `Test_Host` methods, which let the host fetch a source line
 * through the compiler's file-index-to-path mapping.
 */
#include "tests/test_host.h"

#include "compiler/frontend/compiler.h"
#include "platform/textdatei.h"

namespace tivora::test {

void Test_Host::Compiler_setzen(const Compiler_class* compiler) {
  // The lambda keeps the raw pointer, so the compiler must outlive every later
  // `Fehlerstelle_anzeigen` call.
  datei_pfad = [compiler](int32_t k) { return compiler->Datei_Pfad(k); };
}

std::string Test_Host::Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) {
  // File index 0, no compiler set, an unreadable file or a line outside the file all yield an
  // empty string; `zeile` is a 0-based index into the lines read.
  if (datei_index == 0 || !datei_pfad) return {};
  std::vector<std::string> z;
  if (!plattform::Textdatei_lesen(datei_pfad(datei_index), z)) return {};
  if (zeile < 0 || static_cast<std::size_t>(zeile) >= z.size()) return {};
  return z[static_cast<std::size_t>(zeile)];
}

}  // namespace tivora::test
