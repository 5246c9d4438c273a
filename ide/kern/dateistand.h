// What a file on disk is at one moment: whether it exists, which file it is
// and when it was last written. Two states taken before and after a run tell
// whether the run wrote the file anew; outputs are renamed into place, so a
// rewritten file is a different file even within one clock tick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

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

// What an editor last read from or wrote to its file, to tell a change by
// another program from the environment's own writes. Each load and each
// save records the bytes; a later look compares the file's content with
// them (a mere touch or a save of the same bytes is no change).
class Datei_Abgleich {
 public:
  enum class Befund {
    unbekannt,     // no file was read or written yet
    unveraendert,  // the file holds what was read or written last
    geaendert,     // another program changed or replaced it
    fehlt,         // the file is gone
  };

  // After the bytes were read from or written to `pfad`.
  void Merken(const std::filesystem::path& pfad, std::string_view bytes);
  void Vergessen();
  const std::filesystem::path& Pfad() const { return pfad_; }
  // How the file at Pfad() stands now.
  Befund Pruefen();

 private:
  std::filesystem::path pfad_;
  std::size_t groesse_ = 0;
  std::size_t pruefsumme_ = 0;
  bool bekannt_ = false;
};

}  // namespace tivora
