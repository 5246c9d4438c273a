// File-system helpers: paths written in sources, case-insensitive look-up,
// existence of regular files and folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tivora::plattform {

// A path as written in a source file or setting: "\" separators become "/".
std::filesystem::path Pfad_aus_Text(std::string_view text);

// True when the path names a regular file (a folder does not count).
bool Datei_existiert(const std::filesystem::path& pfad);

// True when the path names a folder (or a link to one).
bool Ist_Ordner(const std::filesystem::path& pfad);

// Finds a regular file: the exact path if it exists, otherwise the unique
// entry whose components differ only in letter case (ASCII). Relative names
// are taken from `ordner`.
std::optional<std::filesystem::path> Datei_finden(const std::filesystem::path& ordner,
                                                  std::string_view name);

// Why a path can or cannot be read as a file.
enum class Dateizustand {
  lesbar,       // a regular file that opens for reading
  fehlt,        // nothing at the path
  Ordner,       // a folder
  keine_Datei,  // a device, a pipe or a socket
  nicht_lesbar  // there, but the system refuses to open it (see `grund`)
};
struct Dateipruefung {
  Dateizustand zustand = Dateizustand::fehlt;
  std::string grund;  // nicht_lesbar: the system's reason in German
};
// Looks at the path as a reader of a text file would, without reading it.
Dateipruefung Datei_pruefen(const std::filesystem::path& pfad);
// What keeps a file that is there from being read, as the end of a message
// that names it (" ist ein Ordner und keine Datei"); empty for a file that
// can be read and for nothing at the path.
std::string Lesehindernis_Text(const Dateipruefung& p);

// The system's reason for a failed file operation (errno) in German, e.g.
// "keine Berechtigung"; unusual ones with their number and the system's
// own text.
std::string Systemfehler_Text(int fehlernummer);

// Deletes a regular file if it exists; true when nothing is left behind.
bool Datei_loeschen(const std::filesystem::path& pfad);

// The file name without its last extension only ("led.v2.pas" -> "led.v2").
std::string Name_ohne_Endung(const std::filesystem::path& pfad);

// An absolute, normalised form of an existing file's path (links resolved),
// used to tell whether two names mean one file.
std::filesystem::path Aufgeloester_Pfad(const std::filesystem::path& pfad);

}  // namespace tivora::plattform
