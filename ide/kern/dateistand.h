// What a file on disk is at one moment: whether it exists, which file it is
// and when it was last written. Two states taken before and after a run tell
// whether the run wrote the file anew; outputs are renamed into place, so a
// rewritten file is a different file even within one clock tick.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tivora {

struct Dateistand {
  bool vorhanden = false;
  uint64_t geraet = 0;
  uint64_t knoten = 0;
  int64_t geaendert_ns = 0;
  int64_t groesse = 0;

  bool operator==(const Dateistand&) const = default;
};

// The state of the file `pfad` names (a link is followed).
Dateistand Dateistand_lesen(const std::filesystem::path& pfad);

// True when the file exists now and is not the one seen before.
bool Neu_geschrieben(const Dateistand& vorher, const Dateistand& nachher);

}  // namespace tivora
