#include "platform/programmverzeichnis.h"

#include <cstdlib>
#include <system_error>

namespace tivora::plattform {

namespace {

std::filesystem::path& Gesetzter_Ordner() {
  static std::filesystem::path ordner;
  return ordner;
}

}  // namespace

std::filesystem::path Programmdatei_Ordner() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path Programmverzeichnis() {
  if (!Gesetzter_Ordner().empty()) return Gesetzter_Ordner();
  if (const char* v = std::getenv("TIVORA_PROGRAMMVERZEICHNIS"); v != nullptr && *v != '\0') {
    return std::filesystem::path(v);
  }
  return Programmdatei_Ordner();
}

void Programmverzeichnis_setzen(const std::filesystem::path& ordner) { Gesetzter_Ordner() = ordner; }

}  // namespace tivora::plattform
