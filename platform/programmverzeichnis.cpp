#include "programmverzeichnis.h"

#include <cstdlib>
#include <system_error>

namespace tivora::plattform {

std::filesystem::path Programmverzeichnis() {
  if (const char* v = std::getenv("TIVORA_PROGRAMMVERZEICHNIS"); v != nullptr && *v != '\0') {
    return std::filesystem::path(v);
  }
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

}  // namespace tivora::plattform
