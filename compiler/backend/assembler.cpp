#include "compiler/backend/assembler.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "compiler/backend/abbild_pruefung.h"
#include "platform/aufraeumen.h"
#include "platform/ausgabedatei.h"
#include "platform/laufender_prozess.h"
#include "platform/pfade.h"
#include "platform/prozess.h"

namespace tivora {

namespace fs = std::filesystem;

fs::path Assembler_class::MAP_Datei() const {
  return Begleitdatei(host_.Einstellungen(), ".map");
}

namespace {

// Identity of a file, to tell whether the file at a path is still the one
// seen earlier.
struct Datei_Kennung {
  bool vorhanden = false;
  dev_t geraet = 0;
  ino_t knoten = 0;
  bool operator==(const Datei_Kennung&) const = default;
};

Datei_Kennung Kennung(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino};
}

bool Nicht_leer(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && st.st_size > 0;
}

// One file the assembler writes: it writes a temporary file of this run
// beside the target, which takes the target's place only on success.
struct Assembler_Ausgabe {
  fs::path ziel;
  std::optional<fs::path> temp;
  std::unique_ptr<plattform::Temp_Anmeldung> anmeldung;
  Datei_Kennung vorher;  // the file at the target when the run began

  explicit Assembler_Ausgabe(fs::path z) : ziel(std::move(z)), vorher(Kennung(ziel)) {
    temp = plattform::Temp_Datei_anlegen(ziel);
    if (temp) anmeldung = std::make_unique<plattform::Temp_Anmeldung>(*temp);
  }
  ~Assembler_Ausgabe() {
    if (temp) ::unlink(temp->c_str());
  }
  Assembler_Ausgabe(const Assembler_Ausgabe&) = delete;
  Assembler_Ausgabe& operator=(const Assembler_Ausgabe&) = delete;

  // Puts what the assembler wrote in place; a file it left empty removes
  // an older one, so only this run's files stand there.
  bool uebernehmen() {
    if (!temp) return false;
    const fs::path t = *std::exchange(temp, std::nullopt);
    if (Nicht_leer(t)) return plattform::Temp_Datei_uebernehmen(t, ziel);
    ::unlink(t.c_str());
    plattform::Datei_loeschen(ziel);
    return true;
  }
  // After a failure: an older file of the program is removed, unless
  // another run has put its own file there meanwhile.
  void verwerfen() {
    if (vorher.vorhanden && Kennung(ziel) == vorher) plattform::Datei_loeschen(ziel);
  }
};

}  // namespace

Fruehere_Ausgaben::Fruehere_Ausgaben(const Compiler_Einstellungen& e, bool mit_map) {
  for (const std::string_view endung : {".hex", ".eep", ".lst", ".map"}) {
    if (endung == ".map" && !mit_map) continue;
    Datei d;
    d.pfad = Begleitdatei(e, endung);
    const Datei_Kennung k = Kennung(d.pfad);
    d.vorhanden = k.vorhanden;
    d.geraet = k.geraet;
    d.knoten = k.knoten;
    dateien_.push_back(std::move(d));
  }
}

void Fruehere_Ausgaben::verwerfen() const {
  for (const Datei& d : dateien_)
    if (d.vorhanden && Kennung(d.pfad) == Datei_Kennung{true, d.geraet, d.knoten}) plattform::Datei_loeschen(d.pfad);
}

namespace {

std::string Megabyte(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)); }

// The assembler's notice that it ignores a "#pragma" line of a file it read
// from one of its own folders (a device include, "m328Pdef.inc(44) :
// PRAGMA PARTINC directive currently ignored"): nothing of it concerns the
// program. Notices about the program's own files are kept, and so is every
// warning and error.
bool Pragma_Hinweis_der_Geraetedatei(std::string_view zeile, const std::vector<fs::path>& assembler_ordner) {
  constexpr std::string_view kEnde = " directive currently ignored";
  const std::size_t pragma = zeile.find(") : PRAGMA ");
  if (pragma == std::string_view::npos || !zeile.ends_with(kEnde)) return false;
  const std::size_t klammer = zeile.rfind('(', pragma);
  if (klammer == std::string_view::npos || klammer == 0) return false;
  std::string_view datei = zeile.substr(0, klammer);
  if (datei.starts_with(".//")) datei.remove_prefix(1);  // a main file named "./-name.asm"
  const fs::path ordner = fs::path(datei).parent_path().lexically_normal();
  for (const fs::path& a : assembler_ordner)
    if (ordner == a.lexically_normal()) return true;
  return false;
}

// The reason when a signal ended the assembler: the signal by its number
// and name, and what it means where the run itself caused it.
std::string Signal_Grund(int signal) {
  std::string grund = "Der Assembler wurde durch das Signal " + plattform::Signal_Text(signal) + " beendet";
  if (signal == SIGXFSZ)
    grund += ": eine seiner Ausgabedateien haette die Dateigroessengrenze (ulimit -f) ueberschritten";
  return grund;
}

// avra's own message when an allocation fails (at the memory limit).
bool Speicher_fehlte(const std::vector<std::string>& ausgabe) {
  for (const std::string& zeile : ausgabe)
    if (zeile.find("Unable to allocate memory") != std::string::npos) return true;
  return false;
}

}  // namespace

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

  Assembler_Ausgabe hex(quellordner / (name + ".hex"));
  Assembler_Ausgabe eep(quellordner / (name + ".eep"));
  Assembler_Ausgabe lst(quellordner / (name + ".lst"));
  // avra always writes a debug file; it is not kept.
  Assembler_Ausgabe obj(quellordner / (name + ".obj"));
  std::optional<Assembler_Ausgabe> map;
  if (MAP_Datei_erzeugen) map.emplace(quellordner / (name + ".map"));

  const std::vector<fs::path> suchordner = Assembler_Suchordner(quellordner);
  std::vector<std::string> ausgabe;
  std::string grund;
  bool erfolg = false;
  if (!hex.temp || !eep.temp || !lst.temp || !obj.temp || (map && !map->temp)) {
    grund = "Im Ordner <" + quellordner.string() + "> koennen keine Dateien angelegt werden";
  } else {
    std::vector<std::string> argumente = {"-fI", "-o", hex.temp->string(), "-e", eep.temp->string(),
                                          "-l", lst.temp->string(), "-d", obj.temp->string()};
    if (map) argumente.insert(argumente.end(), {"-m", map->temp->string()});
    // The working folder (the source folder) is where the assembler looks
    // first anyway.
    for (std::size_t i = 1; i < suchordner.size(); ++i)
      argumente.insert(argumente.end(), {"-I", suchordner[i].string()});
    // By its bare name in the working folder: the assembler puts the
    // folder of the file it is given in front of the path of every
    // included file it reports on. A name that would read as an option
    // goes with "./".
    const std::string asm_name = asm_datei.filename().string();
    argumente.push_back(asm_name.starts_with('-') ? "./" + asm_name : asm_name);

    const plattform::Prozess_Grenzen grenzen{Zeitgrenze, Speichergrenze};
    const plattform::Prozess_Ergebnis ergebnis = plattform::Prozess_mit_Pipe_ausfuehren(
        ausgabe, suchordner.front(), Assembler_Programm().string(), argumente, 10001, grenzen);

    if (ergebnis.zeit_ueberschritten) {
      grund = "Der Assembler hat die Zeitgrenze von " + std::to_string(Zeitgrenze.count() / 1000) +
              " s ueberschritten und wurde beendet";
    } else if (Speicher_fehlte(ausgabe)) {
      grund = "Der Assembler hat die Speichergrenze von " + Megabyte(Speichergrenze) + " MB erreicht";
    } else if (ergebnis.signal != 0) {
      grund = Signal_Grund(ergebnis.signal);
    } else {
      erfolg = ergebnis.gestartet && ergebnis.exit_status == 0 && Nicht_leer(*lst.temp);
    }
  }
  // The assembler does not check its own writes: its images are taken only
  // when they read whole, with the sizes it reported.
  if (erfolg) {
    grund = Abbilder_pruefen(*hex.temp, hex.ziel, *eep.temp, eep.ziel, ausgabe);
    erfolg = grund.empty();
  }

  if (erfolg) {
    erfolg = hex.uebernehmen() && eep.uebernehmen() && (!map || map->uebernehmen());
    if (!erfolg) grund = "Die Ausgabedateien konnten nicht in den Ordner <" + quellordner.string() +
                         "> geschrieben werden";
  }
  // The listing stays only when log files are wanted.
  if (erfolg && e.LOG_Dateien_erzeugen) {
    if (!lst.uebernehmen()) host_.Begleitdatei_nicht_geschrieben(lst.ziel, errno);
  } else if (!e.LOG_Dateien_erzeugen) {
    plattform::Datei_loeschen(lst.ziel);
  }

  const std::vector<fs::path> assembler_ordner(suchordner.begin() + 1, suchordner.end());
  std::erase_if(ausgabe, [&](const std::string& z) { return Pragma_Hinweis_der_Geraetedatei(z, assembler_ordner); });

  if (erfolg) {
    for (const std::string& zeile : ausgabe) host_.Zeile_hinzufuegen(zeile);
    host_.Compile_Status_setzen(3);
    return true;
  }

  // A failed run leaves no image that could be taken for this program's.
  hex.verwerfen();
  eep.verwerfen();
  lst.verwerfen();
  if (map) map->verwerfen();

  const std::string grund_zeile = grund.empty() ? std::string() : "*** " + grund + " ***";
  host_.Assembler_Ausgabe_zeigen(ausgabe, grund_zeile);
  host_.Meldung_ausgeben("*** Fehler beim assemblieren ***", FARBE_ROT);
  if (!grund_zeile.empty()) host_.Meldung_ausgeben(grund_zeile, FARBE_ROT);
  host_.Compile_Status_setzen(4);
  return false;
}

}  // namespace tivora
