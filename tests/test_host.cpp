#include "test_host.h"

#include "platform/textdatei.h"

namespace tivora::test {

std::string Test_Host::Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) {
  if (datei_index == 0 || !datei_pfad) return {};
  std::vector<std::string> z;
  if (!plattform::Textdatei_lesen(datei_pfad(datei_index), z)) return {};
  if (zeile < 0 || static_cast<std::size_t>(zeile) >= z.size()) return {};
  return z[static_cast<std::size_t>(zeile)];
}

}  // namespace tivora::test
