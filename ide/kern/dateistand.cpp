#include "ide/kern/dateistand.h"

#include <sys/stat.h>

namespace tivora {

Dateistand Dateistand_lesen(const std::filesystem::path& pfad) {
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  Dateistand d;
  d.vorhanden = true;
  d.geraet = static_cast<uint64_t>(st.st_dev);
  d.knoten = static_cast<uint64_t>(st.st_ino);
  d.geaendert_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  d.groesse = static_cast<int64_t>(st.st_size);
  return d;
}

bool Neu_geschrieben(const Dateistand& vorher, const Dateistand& nachher) {
  return nachher.vorhanden && !(vorher == nachher);
}

}  // namespace tivora
