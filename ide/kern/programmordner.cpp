/*
 * Works out where the program keeps its data at start. Argument_absolut turns a command-line
 * argument into a normalized absolute path, Benutzer_Datenordner finds the per-user folder from
 * XDG_DATA_HOME or HOME, and Ordner_beschreibbar tests write access. Programmordner_waehlen uses a
 * writable executable folder as it is. Otherwise it copies each tv_* subfolder the per-user folder
 * lacks, each through a temporary ".kopie" name, and collects messages for the message list. A
 * failed copy leaves the executable folder chosen with umgeleitet false.
 */
#include "ide/kern/programmordner.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/pfade.h"

namespace tivora {

namespace fs = std::filesystem;

std::filesystem::path Argument_absolut(std::string_view argument, const fs::path& arbeitsordner) {
  if (argument.empty()) return {};
  const fs::path p = plattform::Pfad_aus_Text(argument);
  if (p.is_absolute()) return p.lexically_normal();
  return (arbeitsordner / p).lexically_normal();
}

// XDG_DATA_HOME counts only when it starts with '/'; an empty or relative value falls back to
// HOME, and without HOME to "/tmp". With HOME=/home/u the result is /home/u/.local/share/tivora.
fs::path Benutzer_Datenordner() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
    return fs::path(xdg) / "tivora";
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr && *home != '\0' ? home : "/tmp") / ".local" / "share" / "tivora";
}

// Creating a file needs both write and search permission on the folder, so both bits are tested.
bool Ordner_beschreibbar(const fs::path& ordner) {
  return ::access(ordner.c_str(), W_OK | X_OK) == 0;
}

namespace {

std::vector<fs::path> Datenordner_in(const fs::path& ordner) {
  std::vector<fs::path> liste;
  std::error_code ec;
  // The error code is shared with is_directory, so any error while opening, stepping or testing
  // ends the scan with the folders found so far.
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // rfind(..., 0) == 0 is a prefix test: only directories whose names start with "tv_" are
    // taken.
    if (name.rfind("tv_", 0) == 0 && fs::is_directory(it->path(), ec)) liste.push_back(it->path());
  }
  std::sort(liste.begin(), liste.end());
  return liste;
}

// Copies `quelle` to `ziel` through a temporary name beside `ziel`.
bool Ordner_kopieren(const fs::path& quelle, const fs::path& ziel) {
  fs::path temp = ziel;
  temp += ".kopie";
  std::error_code ec;
  // A leftover from an interrupted earlier copy is removed first, so the copy starts from an empty
  // target.
  fs::remove_all(temp, ec);
  fs::copy(quelle, temp, fs::copy_options::recursive, ec);
  // The folder gets its final name only after a complete copy, so the exists test in
  // Programmordner_waehlen skips only finished copies.
  if (!ec) fs::rename(temp, ziel, ec);
  if (ec) {
    std::error_code ec2;
    fs::remove_all(temp, ec2);
    return false;
  }
  return true;
}

}  // namespace

Programmordner_Wahl Programmordner_waehlen(const fs::path& exe_ordner, bool beschreibbar,
                                           const fs::path& datenordner) {
  Programmordner_Wahl wahl;
  wahl.Ordner = exe_ordner;
  if (beschreibbar) return wahl;

  std::error_code ec;
  fs::create_directories(datenordner, ec);
  bool kopiert = false;
  for (const fs::path& quelle : Datenordner_in(exe_ordner)) {
    const fs::path ziel = datenordner / quelle.filename();
    // A folder the per-user folder already holds is kept and not overwritten.
    if (fs::exists(ziel, ec)) continue;
    if (!Ordner_kopieren(quelle, ziel)) {
      wahl.Meldungen.push_back({"*** Fehler: der Datenordner " + quelle.string() +
                                    " konnte nicht nach " + datenordner.string() + " kopiert werden",
                                FARBE_ROT});
      wahl.Meldungen.push_back({"Programmverzeichnis " + exe_ordner.string() +
                                    " ist nicht beschreibbar: Einstellungen werden nicht gespeichert",
                                FARBE_DUNKELBLAU});
      return wahl;
    }
    kopiert = true;
  }
  // Also reached when the executable folder holds no tv_* folder at all: the per-user folder is
  // still used.
  wahl.Ordner = datenordner;
  wahl.umgeleitet = true;
  if (kopiert)
    wahl.Meldungen.push_back({"... die Datenordner wurden nach " + datenordner.string() + " kopiert",
                              FARBE_GRUEN});
  wahl.Meldungen.push_back({"Programmverzeichnis " + exe_ordner.string() +
                                " ist nicht beschreibbar: Daten und Einstellungen liegen in " +
                                datenordner.string(),
                            FARBE_DUNKELBLAU});
  return wahl;
}

}  // namespace tivora
