#include "assembler.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/pfade.h"
#include "platform/programmverzeichnis.h"
#include "platform/prozess.h"

namespace tivora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view ASSEMBLER_NAME = "avra";

bool Ist_Ordner(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// A private temporary folder for avra's debug file (".obj"), which it
// otherwise writes beside the source. Removed again by the destructor.
class Temp_Ordner {
 public:
  Temp_Ordner() {
    std::error_code ec;
    fs::path basis = fs::temp_directory_path(ec);
    if (ec) basis = "/tmp";
    std::string muster = (basis / "tv_asm_XXXXXX").string();
    if (::mkdtemp(muster.data()) != nullptr) pfad_ = muster;
  }
  ~Temp_Ordner() {
    std::error_code ec;
    if (!pfad_.empty()) fs::remove_all(pfad_, ec);
  }
  Temp_Ordner(const Temp_Ordner&) = delete;
  Temp_Ordner& operator=(const Temp_Ordner&) = delete;
  const fs::path& pfad() const { return pfad_; }

 private:
  fs::path pfad_;
};

}  // namespace

fs::path Assembler_Programm() {
  const char* pfad = std::getenv("PATH");
  std::string_view rest = pfad != nullptr ? pfad : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto trenner = rest.find(':');
    const std::string_view ordner = rest.substr(0, trenner);
    if (!ordner.empty() && ordner.front() == '/') {
      const fs::path kandidat = fs::path(ordner) / ASSEMBLER_NAME;
      if (plattform::Datei_existiert(kandidat) && ::access(kandidat.c_str(), X_OK) == 0)
        return kandidat;
    }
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
    const fs::path echt = fs::canonical(programm, ec);
    // <prefix>/bin/avra -> <prefix>/share/avra
    if (!ec) kandidaten.push_back(echt.parent_path().parent_path() / "share" / ASSEMBLER_NAME);
    kandidaten.push_back(programm.parent_path().parent_path() / "share" / ASSEMBLER_NAME);
  }
  kandidaten.push_back(fs::path("/usr/share") / ASSEMBLER_NAME);
  kandidaten.push_back(fs::path("/usr/local/share") / ASSEMBLER_NAME);
  for (const fs::path& k : kandidaten)
    if (Ist_Ordner(k)) return k;
  return {};
}

std::vector<fs::path> Assembler_Suchordner(const fs::path& quellordner) {
  const fs::path arbeitsordner = plattform::Programmverzeichnis() / "tv_assembler";
  std::vector<fs::path> ordner = {arbeitsordner, arbeitsordner / "include"};
  if (fs::path eigene = Assembler_Includeordner(); !eigene.empty()) ordner.push_back(std::move(eigene));
  ordner.push_back(quellordner);
  return ordner;
}

fs::path Include_Datei_finden(std::string_view name, const fs::path& quellordner) {
  for (const fs::path& ordner : Assembler_Suchordner(quellordner)) {
    const fs::path kandidat = ordner / name;
    if (plattform::Datei_existiert(kandidat)) return kandidat;
  }
  return {};
}

fs::path Assembler_class::MAP_Datei() const {
  return Begleitdatei(host_.Einstellungen(), ".map");
}

bool Assembler_class::Assembler_starten() {
  const Compiler_Einstellungen& e = host_.Einstellungen();

  host_.Zeile_hinzufuegen("Assembler wurde gestartet ...");
  host_.Compile_Status_setzen(2);

  // The child runs in another folder: every path it gets is absolute.
  std::error_code ec;
  fs::path quellordner = fs::absolute(e.source_path, ec);
  if (ec) quellordner = e.source_path;
  const std::string& name = e.source_name;
  const fs::path asm_datei = quellordner / (name + ".asm");
  const fs::path hex_datei = quellordner / (name + ".hex");
  const fs::path eep_datei = quellordner / (name + ".eep");
  const fs::path lst_datei = quellordner / (name + ".lst");
  const fs::path map_datei = quellordner / (name + ".map");

  // Only this run may produce the images and the listing.
  plattform::Datei_loeschen(lst_datei);
  plattform::Datei_loeschen(hex_datei);
  plattform::Datei_loeschen(eep_datei);
  if (MAP_Datei_erzeugen) plattform::Datei_loeschen(map_datei);

  const fs::path programmordner = plattform::Programmverzeichnis();
  const fs::path arbeitsordner = programmordner / "tv_assembler";

  std::vector<std::string> argumente = {
      "-fI", "-o", hex_datei.string(), "-e", eep_datei.string(), "-l", lst_datei.string()};

  // avra always writes a debug file; it goes to a temporary folder, or, when
  // none can be made, beside the source and is deleted after the run.
  Temp_Ordner temp;
  const fs::path obj_datei =
      temp.pfad().empty() ? quellordner / (name + ".obj") : temp.pfad() / (name + ".obj");
  argumente.insert(argumente.end(), {"-d", obj_datei.string()});
  if (MAP_Datei_erzeugen) argumente.insert(argumente.end(), {"-m", map_datei.string()});

  // The working folder itself is where the assembler looks first anyway.
  const std::vector<fs::path> suchordner = Assembler_Suchordner(quellordner);
  for (std::size_t i = 1; i < suchordner.size(); ++i)
    argumente.insert(argumente.end(), {"-I", suchordner[i].string()});
  argumente.push_back(asm_datei.string());

  std::vector<std::string> ausgabe;
  const plattform::Prozess_Ergebnis ergebnis = plattform::Prozess_mit_Pipe_ausfuehren(
      ausgabe, arbeitsordner, Assembler_Programm().string(), argumente);
  if (temp.pfad().empty()) plattform::Datei_loeschen(obj_datei);

  const bool erfolg =
      ergebnis.gestartet && ergebnis.exit_status == 0 && plattform::Datei_existiert(lst_datei);

  if (!e.LOG_Dateien_erzeugen) plattform::Datei_loeschen(lst_datei);

  if (erfolg) {
    for (const std::string& zeile : ausgabe) host_.Zeile_hinzufuegen(zeile);
    host_.Compile_Status_setzen(3);
    return true;
  }

  // A failed run leaves no image that could be taken for this program's.
  plattform::Datei_loeschen(hex_datei);
  plattform::Datei_loeschen(eep_datei);
  if (MAP_Datei_erzeugen) plattform::Datei_loeschen(map_datei);

  host_.Assembler_Ausgabe_zeigen(ausgabe);
  host_.Zeile_hinzufuegen("*** Fehler beim assemblieren ***");
  host_.Compile_Status_setzen(4);
  return false;
}

}  // namespace tivora
