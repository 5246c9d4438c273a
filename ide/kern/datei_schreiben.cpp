#include "ide/kern/datei_schreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace tivora {

namespace fs = std::filesystem;

namespace {

// Whether the file holds exactly `bytes` (its size is known to match).
bool Enthaelt_schon(const fs::path& pfad, std::string_view bytes) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char puffer[65536];
  std::size_t gelesen = 0;
  bool gleich = true;
  while (gleich) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      gleich = n == 0 && gelesen == bytes.size();
      break;
    }
    const auto k = static_cast<std::size_t>(n);
    gleich = gelesen + k <= bytes.size() && bytes.compare(gelesen, k, std::string_view(puffer, k)) == 0;
    gelesen += k;
  }
  ::close(fd);
  return gleich;
}

}  // namespace

namespace {

// The file a write replaces: a symbolic link at `pfad` is followed.
fs::path Schreibziel(const fs::path& pfad) {
  std::error_code ec;
  if (!fs::is_symlink(pfad, ec)) return pfad;
  const fs::path verweis = fs::read_symlink(pfad, ec);
  if (ec) return pfad;
  return verweis.is_absolute() ? verweis : pfad.parent_path() / verweis;
}

// Why an existing file may not be replaced: it is marked read-only (no
// write bit, or one we may not write); 0 when it may.
int Dateisperre(const fs::path& ziel, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return EACCES;
  return ::access(ziel.c_str(), W_OK) == 0 ? 0 : errno;
}

}  // namespace

bool Datei_sicher_schreiben(const fs::path& pfad, std::string_view bytes, int* fehlernummer) {
  int fehler = 0;
  const auto scheitern = [&](int nummer) {
    if (fehlernummer != nullptr) *fehlernummer = nummer != 0 ? nummer : EIO;
    return false;
  };
  std::error_code ec;
  const fs::path ziel = Schreibziel(pfad);
  mode_t rechte = 0644;
  struct stat st {};
  if (::stat(ziel.c_str(), &st) == 0) {
    rechte = st.st_mode & 07777;
    // A file marked read-only (no write bit, or one we may not write) stays
    // as it is, even where the folder would let us replace it.
    if ((fehler = Dateisperre(ziel, st)) != 0) return scheitern(fehler);
    // A file that already holds exactly these bytes, in a folder where it
    // could be replaced, is left as it is: every compile saves the sources,
    // and waiting for the disk each time cost more than the compile.
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == bytes.size() &&
        Ordner_Schreibhindernis(ziel) == 0 && Enthaelt_schon(ziel, bytes))
      return true;
  }

  fs::path temp = ziel;
  temp += ".tivora-neu";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, rechte);
  if (fd < 0) return scheitern(errno);
  for (std::size_t geschrieben = 0; fehler == 0 && geschrieben < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fehler = n < 0 ? errno : ENOSPC;
    else geschrieben += static_cast<std::size_t>(n);
  }
  if (fehler == 0 && ::fchmod(fd, rechte) != 0) fehler = errno;
  if (fehler == 0 && ::fsync(fd) != 0) fehler = errno;
  if (::close(fd) != 0 && fehler == 0) fehler = errno;
  if (fehler == 0) {
    fs::rename(temp, ziel, ec);
    if (ec) fehler = ec.value();
  }
  if (fehler != 0) {
    fs::remove(temp, ec);
    return scheitern(fehler);
  }
  return true;
}

int Schreibhindernis(const fs::path& pfad) {
  const fs::path ziel = Schreibziel(pfad);
  struct stat st {};
  if (::stat(ziel.c_str(), &st) == 0) {
    if (const int sperre = Dateisperre(ziel, st); sperre != 0) return sperre;
  } else if (errno != ENOENT) {
    return errno;
  }
  return Ordner_Schreibhindernis(ziel);
}

int Ordner_Schreibhindernis(const fs::path& pfad) {
  const fs::path ordner = pfad.parent_path().empty() ? fs::path(".") : pfad.parent_path();
  return ::access(ordner.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace tivora
