#include "platform/ausgabedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tivora::plattform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlock = 1 << 18;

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

// Creates the temporary file and returns its descriptor (-1 on failure).
int Temp_oeffnen(const fs::path& ziel, fs::path& temp) {
  const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  // The name shows whose file it is; a very long one is shortened so the
  // temporary name still fits the file system's limit of 255 bytes.
  const std::string name = ziel.filename().string().substr(0, 200);
  std::string muster = (ordner / ("." + name + "~XXXXXX")).string();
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

bool Temp_Datei_uebernehmen(const fs::path& temp, const fs::path& ziel) {
  if (::chmod(temp.c_str(), Neue_Rechte()) == 0 && ::rename(temp.c_str(), ziel.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

Ausgabedatei::Ausgabedatei(fs::path ziel) : ziel_(std::move(ziel)) {
  fd_ = Temp_oeffnen(ziel_, temp_);
  if (fd_ >= 0) anmeldung_ = std::make_unique<Temp_Anmeldung>(temp_);
}

Ausgabedatei::~Ausgabedatei() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
  }
}

bool Ausgabedatei::leeren() {
  if (!fehler_ && !Alles_schreiben(fd_, puffer_)) fehler_ = true;
  puffer_.clear();
  return !fehler_;
}

bool Ausgabedatei::schreiben(std::string_view text) {
  if (fd_ < 0 || fehler_) return false;
  geschrieben_ += text.size();
  if (puffer_.size() + text.size() > kBlock) {
    if (!leeren()) return false;
    if (text.size() > kBlock) {
      if (!Alles_schreiben(fd_, text)) fehler_ = true;
      return !fehler_;
    }
  }
  puffer_.append(text);
  return true;
}

bool Ausgabedatei::abschliessen() {
  if (fd_ < 0) return false;
  bool ok = leeren();
  ok = ::fchmod(fd_, Neue_Rechte()) == 0 && ok;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok) ok = ::rename(temp_.c_str(), ziel_.c_str()) == 0;
  if (!ok) ::unlink(temp_.c_str());
  anmeldung_.reset();
  return ok;
}

}  // namespace tivora::plattform
