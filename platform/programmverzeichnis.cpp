/*
 * Decides the program folder in a fixed order: a folder set in this process, then the environment
 * variable when it is not empty, then the executable's folder read from /proc/self/exe, and the
 * current folder when that link cannot be read.
 */
#include "platform/programmverzeichnis.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace tivora::plattform {

namespace {

// A function-local static, so the path is constructed at first use, whatever the order of static
// initialisation.
std::filesystem::path& Gesetzter_Ordner() {
  static std::filesystem::path ordner;
  return ordner;
}

}  // namespace

std::filesystem::path Programmdatei_Ordner() {
  // The program file stays where it is while it runs: it is looked up once.
  static const std::optional<std::filesystem::path> ordner = []() -> std::optional<std::filesystem::path> {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return exe.parent_path();
  }();
  // Only the executable's folder is cached; the current folder is read anew at each call.
  if (ordner) return *ordner;
  std::error_code ec;
  return std::filesystem::current_path(ec);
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
