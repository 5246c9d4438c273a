// Test helper: assembles assembler text with the installed avra into a
// folder, giving the paths of the ".hex", ".eep" and ".map" it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/sim/simulator.h"

namespace tivora::sim {

inline constexpr const char* AVRA_PROGRAMM = "/usr/bin/avra";
inline constexpr const char* AVRA_INCLUDES = "/usr/share/avra";

struct Avra_Ergebnis {
  bool erfolg = false;  // avra ended with status 0 and wrote the ".hex"
  int status = -1;      // avra's exit status (-1: not started or killed)
  std::string ausgabe;  // everything avra printed, both streams
  std::filesystem::path asm_datei, hex, eep, map;
};

// Writes "<name>.asm" into `ordner` (created if missing) and assembles it.
// A non-empty `geraete_include` ("m328Pdef.inc") becomes the first line
// `.include "m328Pdef.inc"`; the text's line N is then line N+1 in avra's
// messages.
Avra_Ergebnis avra_assemblieren(std::string_view asm_text, std::string_view geraete_include,
                                const std::filesystem::path& ordner, std::string_view name = "prog");

// Assembles for a controller ("ATMEGA328P"; its device include comes first)
// into `ordner` and loads ".hex", ".eep" and ".map" into a new simulator.
// An unknown controller or a failed assembly throws Simulator_Fehler with
// avra's output.
Simulator Simulator_aus_Assembler(std::string_view controller, std::string_view asm_text,
                                  const std::filesystem::path& ordner, uint32_t frequenz_hz = 16'000'000);

}  // namespace tivora::sim
