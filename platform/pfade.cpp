#include "platform/pfade.h"

#include <algorithm>
#include <system_error>

#include "platform/zeichen.h"

namespace tivora::plattform {

namespace fs = std::filesystem;

fs::path Pfad_aus_Text(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '\\', '/');
  return fs::path(s);
}

bool Datei_existiert(const fs::path& pfad) {
  std::error_code ec;
  return fs::is_regular_file(pfad, ec);
}

bool Ist_Ordner(const fs::path& pfad) {
  std::error_code ec;
  return fs::is_directory(pfad, ec);
}

std::optional<fs::path> Datei_finden(const fs::path& ordner, std::string_view name) {
  const fs::path p = Pfad_aus_Text(name);
  const fs::path voll = p.is_absolute() ? p : ordner / p;
  if (Datei_existiert(voll)) return voll;

  // One path, component by component: the exact name where it exists,
  // otherwise the one entry that differs only in letter case. Two such
  // entries make the name ambiguous. The walk never branches, so its work
  // grows with the number of components, not with the matches.
  fs::path weg = p.is_absolute() ? p.root_path() : ordner;
  const fs::path rest = p.is_absolute() ? p.relative_path() : p;
  for (const fs::path& teil : rest) {
    const std::string t = teil.string();
    if (t.empty() || t == "." || t == "..") {  // a trailing separator, "." or ".."
      if (!Ist_Ordner(weg)) return std::nullopt;
      if (!t.empty()) weg /= teil;
      continue;
    }
    std::error_code ec;
    const fs::path genau = weg / teil;
    if (fs::exists(genau, ec)) {
      weg = genau;
      continue;
    }
    fs::directory_iterator it(weg.empty() ? fs::path(".") : weg, ec);
    if (ec) return std::nullopt;
    std::optional<fs::path> treffer;
    for (const fs::directory_entry& e : it) {
      if (!Gleich_ohne_Gross_Klein(e.path().filename().string(), t)) continue;
      if (treffer) return std::nullopt;
      treffer = weg / e.path().filename();
    }
    if (!treffer) return std::nullopt;
    weg = *treffer;
  }
  if (!Datei_existiert(weg)) return std::nullopt;
  return weg;
}

bool Datei_loeschen(const fs::path& pfad) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(pfad, ec);
  if (!fs::exists(st)) return true;
  if (fs::is_directory(st)) return false;
  return fs::remove(pfad, ec) && !ec;
}

std::string Name_ohne_Endung(const fs::path& pfad) { return pfad.stem().string(); }

fs::path Aufgeloester_Pfad(const fs::path& pfad) {
  std::error_code ec;
  fs::path a = fs::absolute(pfad, ec);
  if (ec) a = pfad;
  fs::path c = fs::weakly_canonical(a, ec);
  if (ec) return a.lexically_normal();
  return c;
}

}  // namespace tivora::plattform
