// End-to-end helper: compiles a source text through the whole road (front
// end, code generator, assembly writer, avra) in a temporary folder and
// loads the result into the simulator.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/frontend/fehler.h"
#include "tests/kompilieren.h"
#include "tests/sim/simulator.h"

namespace tivora::test {

struct Uebersetzung {
  Temp_Ordner ordner;
  std::vector<std::string> meldungen;  // the message list
  Fehler_class fehler;
  bool assembler_gelaufen = false;
  bool assembler_erfolgreich = false;
  std::filesystem::path asm_datei, hex, eep, map;

  bool ok() const { return !fehler.Fehler_vorhanden && assembler_erfolgreich; }
  // Error record and messages, for test failure output.
  std::string bericht() const;
  // The generated assembler text.
  std::string asm_text() const;
};

// Compiles `quelle` as "prog.pas" (further files by name) through the whole
// road. The map file is written beside the ".hex".
std::unique_ptr<Uebersetzung> Uebersetzen(const std::string& quelle,
                                          const std::map<std::string, std::string>& weitere = {});
// The same with a controller table of the test's own.
std::unique_ptr<Uebersetzung> Uebersetzen(const std::string& quelle,
                                          const std::map<std::string, std::string>& weitere,
                                          Controller_Tabelle& controller);

// Loads the program into a new simulator for the controller it was compiled for.
sim::Simulator Simulieren(const Uebersetzung& u, const std::string& controller);

}  // namespace tivora::test
