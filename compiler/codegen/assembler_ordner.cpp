/*
 * Finds the outside assembler and the folders it reads includes from. Assembler_Programm scans
 * PATH, Assembler_Includeordner derives the assembler's share folder from that result,
 * Assembler_Suchordner puts that folder into the search order, and Include_Datei_finden walks that
 * order. No result is cached, so each include lookup scans PATH again.
 */
#include "compiler/codegen/assembler_ordner.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/pfade.h"
#include "platform/programmverzeichnis.h"

namespace tivora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view ASSEMBLER_NAME = "avra";

}  // namespace

fs::path Assembler_Programm() {
  const char* pfad = std::getenv("PATH");
  // Without PATH, a fixed list of common folders is searched.
  std::string_view rest = pfad != nullptr ? pfad : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto trenner = rest.find(':');
    const std::string_view ordner = rest.substr(0, trenner);
    // Empty or relative PATH entries are skipped, so the result is always absolute or the bare
    // name.
    if (!ordner.empty() && ordner.front() == '/') {
      const fs::path kandidat = fs::path(ordner) / ASSEMBLER_NAME;
      if (plattform::Datei_existiert(kandidat) && ::access(kandidat.c_str(), X_OK) == 0)
        return kandidat;
    }
    // The last entry has no ':'; "/a:/b" tries /a, then /b, then stops.
    if (trenner == std::string_view::npos) break;
    rest.remove_prefix(trenner + 1);
  }
  return fs::path(ASSEMBLER_NAME);
}

fs::path Assembler_Includeordner() {
  std::vector<fs::path> kandidaten;
  const fs::path programm = Assembler_Programm();
  if (programm.is_absolute()) {
    std::error_code ec;
    // Resolving symlinks lets a link in /usr/bin to /opt/x/bin/avra find /opt/x/share/avra before
    // the link's own prefix.
    const fs::path echt = fs::canonical(programm, ec);
    // <prefix>/bin/avra -> <prefix>/share/avra
    if (!ec) kandidaten.push_back(echt.parent_path().parent_path() / "share" / ASSEMBLER_NAME);
    kandidaten.push_back(programm.parent_path().parent_path() / "share" / ASSEMBLER_NAME);
  }
  kandidaten.push_back(fs::path("/usr/share") / ASSEMBLER_NAME);
  kandidaten.push_back(fs::path("/usr/local/share") / ASSEMBLER_NAME);
  for (const fs::path& k : kandidaten)
    if (plattform::Ist_Ordner(k)) return k;
  return {};
}

std::vector<fs::path> Assembler_Suchordner(const fs::path& quellordner) {
  const fs::path tv_assembler = plattform::Programmverzeichnis() / "tv_assembler";
  std::vector<fs::path> ordner = {quellordner};
  if (fs::path eigene = Assembler_Includeordner(); !eigene.empty()) ordner.push_back(std::move(eigene));
  ordner.push_back(tv_assembler);
  ordner.push_back(tv_assembler / "include");
  return ordner;
}

fs::path Include_Datei_finden(std::string_view name, const fs::path& quellordner) {
  for (const fs::path& ordner : Assembler_Suchordner(quellordner)) {
    const fs::path kandidat = ordner / name;
    // The first folder holding the name wins, so the source folder shadows the others.
    if (plattform::Datei_existiert(kandidat)) return kandidat;
  }
  return {};
}

}  // namespace tivora
