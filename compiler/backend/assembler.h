// The last phase of a compile: the outside assembler avra turns the
// generated ".asm" beside the main source into the flash image ".hex" and the
// EEPROM image ".eep", and the compile lamp shows the outcome.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "compiler/codegen/assembler_ordner.h"
#include "compiler/frontend/host.h"

namespace tivora {

// The images of the program that an earlier compile left beside it
// (".hex", ".eep", ".lst" and, where the map is asked for, ".map"), as
// they stand when a phase begins. verwerfen() removes them when the phase
// leaves no image of its own, as a failed assembly does, so that none can
// be taken for the program as it is now; a file another run has put there
// meanwhile stays.
class Fruehere_Ausgaben {
 public:
  Fruehere_Ausgaben(const Compiler_Einstellungen& e, bool mit_map);
  void verwerfen() const;

 private:
  struct Datei {
    std::filesystem::path pfad;
    bool vorhanden = false;
    dev_t geraet = 0;
    ino_t knoten = 0;
  };
  std::vector<Datei> dateien_;
};

class Assembler_class {
 public:
  explicit Assembler_class(Compiler_Host& host) : host_(host) {}

  // Also write the symbol map source_path/source_name + ".map" (labels and
  // their addresses). Without it an old map of the program is left alone.
  bool MAP_Datei_erzeugen = false;

  // Limits of one assembler run: the largest program assembles in about two
  // seconds and a few megabytes; an input that makes the assembler loop
  // (an include of an endless device file, a macro that calls itself) is
  // ended at these limits and reported.
  std::chrono::milliseconds Zeitgrenze{60000};
  std::size_t Speichergrenze = std::size_t{1} << 30;

  // Assembles source_path/source_name + ".asm" in the source folder, with
  // the folders of Assembler_Suchordner for included files. Success means
  // avra ended with status 0, wrote the listing and left images that read
  // whole (abbild_pruefung.h): its messages go to the
  // message list (without its notices about ignored "#pragma" lines of the
  // device includes) and the lamp turns green. Otherwise "*** Fehler beim assemblieren ***" and a line with
  // the reason where there is one beyond avra's own messages, both in the
  // error colour, the lamp turns red, the host is shown avra's whole output
  // with that reason, and no ".hex" or ".eep" of the program is left. The
  // listing ".lst" stays only with LOG_Dateien_erzeugen.
  //
  // avra writes temporary files of this run beside the targets, which take
  // the targets' places only on success (a link at a target is replaced, not
  // followed); a run at the same time on the same program keeps its own
  // files, and no temporary file is left on any path.
  bool Assembler_starten();

  // The symbol map that MAP_Datei_erzeugen asks for.
  std::filesystem::path MAP_Datei() const;

 private:
  Compiler_Host& host_;
};

}  // namespace tivora
