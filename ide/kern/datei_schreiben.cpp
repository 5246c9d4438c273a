#include "ide/kern/datei_schreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tivora {

namespace fs = std::filesystem;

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
