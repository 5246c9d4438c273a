// Output files written safely. The text goes to a new temporary file in the
// target's own folder, which is renamed onto the target when it is
// complete: a symbolic link standing at the target is replaced, the file it
// points to stays untouched; a reader never sees half a file; an old file
// stays whole when writing fails; and two runs at the same time each remove
// only their own temporary files.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/aufraeumen.h"

namespace tivora::plattform {

// A new, empty temporary file beside `ziel` (".<name>~<pid>_<start>_XXXXXX"
// in the same folder, with the process id and the start time of the
// process that owns it), created exclusively; none when it cannot be
// created.
std::optional<std::filesystem::path> Temp_Datei_anlegen(const std::filesystem::path& ziel);

// Removes the temporary files that runs which no longer live left beside
// the files `ziele` (names in `ordner`): a run ended hard (SIGKILL, a power
// cut) cannot remove its own. A file whose process still runs (the same
// process id with the same start time) is left alone, as is every file
// whose owner cannot be told. Returns the number of files removed.
std::size_t Verwaiste_Temp_Dateien_entfernen(const std::filesystem::path& ordner,
                                             const std::vector<std::string>& ziele);

// Moves a finished temporary file onto `ziel` with the permissions a new
// file gets (0666 less the umask). False (and the temporary file removed)
// when that fails, with the reason in errno.
bool Temp_Datei_uebernehmen(const std::filesystem::path& temp, const std::filesystem::path& ziel);

// The reason for a failed write in German, from its errno value: every
// reason a write can meet has a text of its own; any other is named by a
// general text with the number after it.
std::string Schreibfehler_Text(int fehlernummer);
// "Die Datei <datei> konnte nicht geschrieben werden" and, where the errno
// value is known (not 0), ": " and its reason.
std::string Nicht_geschrieben_Text(const std::filesystem::path& datei, int fehlernummer);

class Ausgabedatei {
 public:
  // Creates the temporary file; `offen()` tells whether that worked.
  explicit Ausgabedatei(std::filesystem::path ziel);
  // Without `abschliessen` the temporary file is removed and the target
  // stays as it was.
  ~Ausgabedatei();
  Ausgabedatei(const Ausgabedatei&) = delete;
  Ausgabedatei& operator=(const Ausgabedatei&) = delete;

  bool offen() const { return fd_ >= 0; }
  // Appends text (buffered). False once anything failed.
  bool schreiben(std::string_view text);
  // Appends text and a line end, as schreiben(text) and schreiben("\n").
  bool zeile_schreiben(std::string_view text) {
    if (!puffer_ || fd_ < 0 || fehler_ || im_puffer_ + text.size() + 1 > kPuffer) return zeile_einzeln(text);
    geschrieben_ += text.size() + 1;
    char* z = puffer_.get() + im_puffer_;
    if (!text.empty()) std::memcpy(z, text.data(), text.size());
    z[text.size()] = '\n';
    im_puffer_ += text.size() + 1;
    return true;
  }
  // Writes what is left and puts the file in place. False when any write,
  // the close or the rename failed; the target is then unchanged.
  bool abschliessen();
  // Bytes handed to `schreiben` so far.
  std::size_t geschrieben() const { return geschrieben_; }
  // Why the file could not be made or written, as an errno value; 0 while
  // nothing failed.
  int fehlernummer() const { return fehlernummer_; }

 private:
  static constexpr std::size_t kPuffer = std::size_t{1} << 18;  // bytes written at once
  bool leeren();
  bool scheitern();
  bool zeile_einzeln(std::string_view text) { return schreiben(text) && schreiben("\n"); }

  std::filesystem::path ziel_;
  std::filesystem::path temp_;
  std::unique_ptr<Temp_Anmeldung> anmeldung_;
  int fd_ = -1;
  bool fehler_ = false;
  int fehlernummer_ = 0;
  std::unique_ptr<char[]> puffer_;  // made at the first text
  std::size_t im_puffer_ = 0;
  std::size_t geschrieben_ = 0;
};

}  // namespace tivora::plattform
