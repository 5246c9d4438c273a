#include "platform/ausgabedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace tivora::plattform {

namespace fs = std::filesystem;

namespace {

mode_t Neue_Rechte() {
  static const mode_t maske = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return 0666 & ~maske;
}

bool Alles_schreiben(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Start time of process `pid` in clock ticks after boot (field 22 of
// /proc/<pid>/stat); nullopt when the process does not exist or is a
// zombie, 0 when it exists but cannot be read.
std::optional<unsigned long long> Startzeit(const std::string& pid) {
  std::string text;
  const int fd = ::open(("/proc/" + pid + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    return 0;
  }
  char puffer[1024];
  ssize_t n;
  while ((n = ::read(fd, puffer, sizeof puffer)) > 0) text.append(puffer, static_cast<std::size_t>(n));
  ::close(fd);
  // "pid (name) state ppid ...": the name may hold blanks and brackets.
  const std::size_t klammer = text.rfind(')');
  if (klammer == std::string::npos) return 0;
  std::size_t pos = klammer + 1;
  for (int feld = 3; feld <= 22; ++feld) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) return 0;
    const std::size_t ende = std::min(text.find(' ', pos), text.size());
    if (feld == 3 && (text[pos] == 'Z' || text[pos] == 'X')) return std::nullopt;
    if (feld == 22) return std::strtoull(text.substr(pos, ende - pos).c_str(), nullptr, 10);
    pos = ende;
  }
  return 0;
}

// "<pid>_<start>_" of this process, the owner mark of its temporary files
// (made again in a child that has a process id of its own).
std::string Eigene_Kennung() {
  static std::mutex sperre;
  static pid_t fuer = 0;
  static std::string kennung;
  const std::lock_guard<std::mutex> halten(sperre);
  if (fuer != ::getpid()) {
    fuer = ::getpid();
    const std::string pid = std::to_string(fuer);
    kennung = pid + "_" + std::to_string(Startzeit(pid).value_or(0)) + "_";
  }
  return kennung;
}

bool Nur_Ziffern(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the temporary file named `rest` (what follows ".<target>~")
// belongs to a run that has ended: "<pid>_<start>_" and six characters,
// and no process with that id and start time lives.
bool Verwaist(std::string_view rest) {
  const std::size_t erster = rest.find('_');
  if (erster == std::string_view::npos) return false;
  const std::size_t zweiter = rest.find('_', erster + 1);
  if (zweiter == std::string_view::npos || rest.size() != zweiter + 7) return false;
  const std::string_view pid = rest.substr(0, erster);
  const std::string_view start = rest.substr(erster + 1, zweiter - erster - 1);
  if (!Nur_Ziffern(pid) || !Nur_Ziffern(start) || pid.size() > 9) return false;
  const std::optional<unsigned long long> lebt = Startzeit(std::string(pid));
  if (!lebt) return true;
  const unsigned long long erwartet = std::strtoull(std::string(start).c_str(), nullptr, 10);
  // A start time that cannot be read tells nothing: the file stays.
  return *lebt != 0 && erwartet != 0 && *lebt != erwartet;
}

// The file-name part of a target that the temporary name carries; a very
// long one is shortened so the temporary name still fits the file system's
// limit of 255 bytes.
std::string Zielname(const fs::path& ziel) { return ziel.filename().string().substr(0, 200); }

// Creates the temporary file and returns its descriptor (-1 on failure).
int Temp_oeffnen(const fs::path& ziel, fs::path& temp) {
  const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  // The name shows whose file it is and which run made it.
  std::string muster = (ordner / ("." + Zielname(ziel) + "~" + Eigene_Kennung() + "XXXXXX")).string();
  const int fd = ::mkostemp(muster.data(), O_CLOEXEC);
  if (fd >= 0) temp = muster;
  return fd;
}

}  // namespace

std::optional<fs::path> Temp_Datei_anlegen(const fs::path& ziel) {
  fs::path temp;
  const int fd = Temp_oeffnen(ziel, temp);
  if (fd < 0) return std::nullopt;
  ::close(fd);
  return temp;
}

std::size_t Verwaiste_Temp_Dateien_entfernen(const fs::path& ordner, const std::vector<std::string>& ziele) {
  std::size_t entfernt = 0;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < 2 || name.front() != '.') continue;
    const std::size_t tilde = name.rfind('~');
    if (tilde == std::string::npos) continue;
    const std::string_view ziel = std::string_view(name).substr(1, tilde - 1);
    if (std::none_of(ziele.begin(), ziele.end(), [&](const std::string& z) { return Zielname(z) == ziel; }))
      continue;
    if (!Verwaist(std::string_view(name).substr(tilde + 1))) continue;
    std::error_code art;
    if (!it->is_regular_file(art)) continue;
    if (::unlink(it->path().c_str()) == 0) ++entfernt;
  }
  return entfernt;
}

bool Temp_Datei_uebernehmen(const fs::path& temp, const fs::path& ziel) {
  if (::chmod(temp.c_str(), Neue_Rechte()) == 0 && ::rename(temp.c_str(), ziel.c_str()) == 0) return true;
  const int fehlernummer = errno;
  ::unlink(temp.c_str());
  errno = fehlernummer;
  return false;
}

Ausgabedatei::Ausgabedatei(fs::path ziel) : ziel_(std::move(ziel)) {
  fd_ = Temp_oeffnen(ziel_, temp_);
  if (fd_ >= 0)
    anmeldung_ = std::make_unique<Temp_Anmeldung>(temp_);
  else
    fehlernummer_ = errno;
}

Ausgabedatei::~Ausgabedatei() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
  }
}

// Marks the file failed with the reason errno holds now; false.
bool Ausgabedatei::scheitern() {
  if (!fehler_) fehlernummer_ = errno;
  fehler_ = true;
  return false;
}

bool Ausgabedatei::leeren() {
  if (!fehler_ && !Alles_schreiben(fd_, std::string_view(puffer_.get(), im_puffer_))) scheitern();
  im_puffer_ = 0;
  return !fehler_;
}

bool Ausgabedatei::schreiben(std::string_view text) {
  if (fd_ < 0 || fehler_) return false;
  geschrieben_ += text.size();
  if (im_puffer_ + text.size() > kPuffer) {
    if (!leeren()) return false;
    if (text.size() > kPuffer) return Alles_schreiben(fd_, text) || scheitern();
  }
  if (!puffer_) puffer_ = std::make_unique_for_overwrite<char[]>(kPuffer);
  if (!text.empty()) std::memcpy(puffer_.get() + im_puffer_, text.data(), text.size());
  im_puffer_ += text.size();
  return true;
}

bool Ausgabedatei::abschliessen() {
  if (fd_ < 0) return false;
  bool ok = leeren();
  if (::fchmod(fd_, Neue_Rechte()) != 0) ok = scheitern();
  if (::close(fd_) != 0) ok = scheitern();
  fd_ = -1;
  if (ok && ::rename(temp_.c_str(), ziel_.c_str()) != 0) ok = scheitern();
  if (!ok) ::unlink(temp_.c_str());
  anmeldung_.reset();
  return ok;
}

std::string Schreibfehler_Text(int fehlernummer) {
  switch (fehlernummer) {
    case EACCES:
    case EPERM:
      return "keine Schreibberechtigung (die Datei oder ihr Ordner ist schreibgeschützt)";
    case EROFS:
      return "der Datenträger ist nur zum Lesen eingehängt";
    case ENOSPC:
      return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
      return "der dem Benutzer zugeteilte Platz auf dem Datenträger (Quota) ist aufgebraucht";
    case EFBIG:
      return "die Datei ist größer, als der Datenträger oder das System erlaubt";
    case ENOENT:
      return "der Ordner der Datei ist nicht mehr vorhanden";
    case ENOTDIR:
      return "ein Teil ihres Pfades ist kein Ordner";
    case EISDIR:
      return "an ihrer Stelle steht ein Ordner";
    case EIO:
      return "Ein-/Ausgabefehler des Datenträgers";
    case ENAMETOOLONG:
      return "der Name der Datei oder ihr Pfad ist zu lang";
    case EMLINK:
      return "zu viele Verweise (Links) auf die Datei oder ihren Ordner";
    case ELOOP:
      return "zu viele symbolische Verknüpfungen in ihrem Pfad";
    default:
      return "ein anderer Fehler des Systems (Systemfehler " + std::to_string(fehlernummer) + ")";
  }
}

std::string Nicht_geschrieben_Text(const fs::path& datei, int fehlernummer) {
  std::string text = "Die Datei <" + datei.string() + "> konnte nicht geschrieben werden";
  if (fehlernummer != 0) text += ": " + Schreibfehler_Text(fehlernummer);
  return text;
}

}  // namespace tivora::plattform
