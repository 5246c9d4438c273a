#include "ide/kern/datei_schreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool Datei_sicher_schreiben(const fs::path& pfad, std::string_view bytes) {
  std::error_code ec;
  fs::path ziel = pfad;
  if (fs::is_symlink(pfad, ec)) {
    const fs::path verweis = fs::read_symlink(pfad, ec);
    if (!ec) ziel = verweis.is_absolute() ? verweis : pfad.parent_path() / verweis;
  }
  mode_t rechte = 0644;
  struct stat st {};
  if (::stat(ziel.c_str(), &st) == 0) {
    rechte = st.st_mode & 07777;
    // A file marked read-only (no write bit, or one we may not write) stays
    // as it is, even where the folder would let us replace it.
    if ((rechte & 0222) == 0 || ::access(ziel.c_str(), W_OK) != 0) return false;
    // A file that already holds exactly these bytes, in a folder where it
    // could be replaced, is left as it is: every compile saves the sources,
    // and waiting for the disk each time cost more than the compile.
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == bytes.size() &&
        ::access(ziel.parent_path().empty() ? "." : ziel.parent_path().c_str(), W_OK | X_OK) == 0 &&
        Enthaelt_schon(ziel, bytes))
      return true;
  }

  fs::path temp = ziel;
  temp += ".tivora-neu";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, rechte);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t geschrieben = 0; ok && geschrieben < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) geschrieben += static_cast<std::size_t>(n);
  }
  ok = ok && ::fchmod(fd, rechte) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) fs::rename(temp, ziel, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace tivora
