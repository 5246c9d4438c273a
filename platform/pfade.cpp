/*
 * Wraps std::filesystem and POSIX calls for the file names found in sources and settings. Queries
 * use the error_code overloads, so a failed check reads as false or as nothing found. Datei_finden
 * tries a name as given and otherwise walks it component by component with case-insensitive
 * matching. Datei_pruefen and Lesehindernis_Text classify a path and phrase why it cannot be read,
 * with Systemfehler_Text putting errno into German.
 */
#include "platform/pfade.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/zeichen.h"

namespace tivora::plattform {

namespace fs = std::filesystem;

fs::path Pfad_aus_Text(std::string_view text) {
  std::string s(text);
  // Example: "lib\\led.pas" becomes lib/led.pas.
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
  // The exact path is tried first, so the walk below runs only for names that need case folding.
  if (Datei_existiert(voll)) return voll;

  // One path, component by component: the exact name where it exists,
  // otherwise the one entry that differs only in letter case. Two such
  // entries make the name ambiguous. The walk never branches, so its work
  // grows with the number of components, not with the matches.
  fs::path weg = p.is_absolute() ? p.root_path() : ordner;
  const fs::path rest = p.is_absolute() ? p.relative_path() : p;
  for (const fs::path& teil : rest) {
    const std::string t = teil.string();
    // "." and ".." are joined as they are, not matched; an empty component comes from a trailing
    // "/" and only checks that a folder was reached.
    if (t.empty() || t == "." || t == "..") {  // a trailing separator, "." or ".."
      if (!Ist_Ordner(weg)) return std::nullopt;
      if (!t.empty()) weg /= teil;
      continue;
    }
    std::error_code ec;
    const fs::path genau = weg / teil;
    // A failed existence check counts as missing and leads on to the case-insensitive scan.
    if (fs::exists(genau, ec)) {
      weg = genau;
      continue;
    }
    // An empty weg (a relative name with an empty `ordner`) is listed as the current folder, while
    // the joined paths stay relative.
    fs::directory_iterator it(weg.empty() ? fs::path(".") : weg, ec);
    if (ec) return std::nullopt;
    std::optional<fs::path> treffer;
    for (const fs::directory_entry& e : it) {
      if (!Gleich_ohne_Gross_Klein(e.path().filename().string(), t)) continue;
      // A second match ends the search at once, so an ambiguous name yields nothing rather than
      // the first entry found.
      if (treffer) return std::nullopt;
      treffer = weg / e.path().filename();
    }
    if (!treffer) return std::nullopt;
    weg = *treffer;
  }
  // The walk may end at a folder; only a regular file is a result.
  if (!Datei_existiert(weg)) return std::nullopt;
  return weg;
}

Dateipruefung Datei_pruefen(const fs::path& pfad) {
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0) {
    const int fehler = errno;
    // Both codes mean nothing is at the path, e.g. "a.txt/b" where a.txt is a file.
    if (fehler == ENOENT || fehler == ENOTDIR) return {Dateizustand::fehlt, {}};
    return {Dateizustand::nicht_lesbar, Systemfehler_Text(fehler)};
  }
  if (S_ISDIR(st.st_mode)) return {Dateizustand::Ordner, {}};
  if (!S_ISREG(st.st_mode)) return {Dateizustand::keine_Datei, {}};
  // stat alone cannot tell whether reading is allowed; opening and at once closing answers that
  // without reading anything.
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {Dateizustand::nicht_lesbar, Systemfehler_Text(errno)};
  ::close(fd);
  return {Dateizustand::lesbar, {}};
}

std::string Lesehindernis_Text(const Dateipruefung& p) {
  switch (p.zustand) {
    case Dateizustand::Ordner: return " ist ein Ordner und keine Datei";
    case Dateizustand::keine_Datei: return " ist keine gewoehnliche Datei";
    case Dateizustand::nicht_lesbar: return " kann nicht gelesen werden (" + p.grund + ")";
    case Dateizustand::fehlt:
    case Dateizustand::lesbar: break;
  }
  return {};
}

std::string Systemfehler_Text(int fehlernummer) {
  switch (fehlernummer) {
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EIO: return "Ein-/Ausgabefehler des Datentraegers";
    case ELOOP: return "zu viele symbolische Verweise im Pfad";
    case ENAMETOOLONG: return "der Pfad ist zu lang";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENOMEM: return "zu wenig Speicher";
    case EISDIR: return "ein Ordner";
    case ENOENT: return "nicht vorhanden";
    case ENOTDIR: return "ein Teil des Pfades ist kein Ordner";
    case ENXIO:
    case ENODEV: return "das Geraet ist nicht vorhanden";
    case ETXTBSY: return "die Datei ist in Benutzung";
    case EOVERFLOW: return "die Datei ist zu gross";
    default: break;
  }
  // A number without a case of its own gets "Systemfehler <n>: " followed by strerror's text.
  return "Systemfehler " + std::to_string(fehlernummer) + ": " + std::strerror(fehlernummer);
}

bool Datei_loeschen(const fs::path& pfad) {
  std::error_code ec;
  // symlink_status looks at a link itself, so a dangling link counts as existing and is removed,
  // and a link to a folder is removed rather than refused.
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
  // weakly_canonical resolves the part that exists and keeps the rest; on error the absolute form,
  // only lexically normalised, is returned.
  fs::path c = fs::weakly_canonical(a, ec);
  if (ec) return a.lexically_normal();
  return c;
}

}  // namespace tivora::plattform
