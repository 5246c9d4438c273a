// Where the development environment keeps its data at start: the program
// folder (settings file, tv_* data folders) and the main source named on the
// command line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/host.h"

namespace tivora {

// A command-line argument as an absolute path. A relative name ("prog.pas"
// typed in a shell) is taken from `arbeitsordner`, the current folder at
// start, before the program changes into its program folder; "\" works as a
// folder separator. Empty for an empty argument.
std::filesystem::path Argument_absolut(std::string_view argument,
                                       const std::filesystem::path& arbeitsordner);

// The per-user data folder: $XDG_DATA_HOME/tivora, else ~/.local/share/tivora.
std::filesystem::path Benutzer_Datenordner();

// True when a file can be created in the folder.
bool Ordner_beschreibbar(const std::filesystem::path& ordner);

struct Programmordner_Wahl {
  std::filesystem::path Ordner;  // the program folder to use
  bool umgeleitet = false;       // the per-user data folder is used
  struct Meldung {
    std::string text;
    uint32_t farbe;
  };
  std::vector<Meldung> Meldungen;  // for the message list
};

// Chooses the program folder. A writable `exe_ordner` is used as it is.
// Otherwise (an installed copy) the per-user `datenordner` is used: every
// tv_* folder of `exe_ordner` it does not hold yet is copied there (through a
// temporary name, so an interrupted copy is made again at the next start).
// When a copy fails, `exe_ordner` is used after all.
Programmordner_Wahl Programmordner_waehlen(const std::filesystem::path& exe_ordner, bool beschreibbar,
                                           const std::filesystem::path& datenordner);

}  // namespace tivora
