#include "ide/kern/dateistand.h"

#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/textdatei.h"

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

void Datei_Abgleich::Merken(const std::filesystem::path& pfad, std::string_view bytes) {
  pfad_ = pfad;
  groesse_ = bytes.size();
  pruefsumme_ = std::hash<std::string_view>{}(bytes);
  bekannt_ = true;
}

void Datei_Abgleich::Vergessen() { *this = Datei_Abgleich{}; }

Datei_Abgleich::Befund Datei_Abgleich::Pruefen() {
  if (!bekannt_) return Befund::unbekannt;
  const Dateistand jetzt = Dateistand_lesen(pfad_);
  if (!jetzt.vorhanden) return Befund::fehlt;
  // Time stamps advance in clock ticks of several milliseconds: a write of
  // the same size right after a load can leave the state as it was. The
  // content decides; the size alone tells most changes without reading.
  std::string bytes;
  if (static_cast<std::size_t>(jetzt.groesse) != groesse_ ||
      plattform::Datei_einlesen(pfad_, bytes) != plattform::Leseergebnis::gelesen || bytes.size() != groesse_ ||
      std::hash<std::string_view>{}(bytes) != pruefsumme_)
    return Befund::geaendert;
  return Befund::unveraendert;
}

}  // namespace tivora
