// Test helper: writes sources into a fresh temporary folder and runs the
// front end over them with a recording host and the name-recording code
// generator.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/compiler.h"
#include "compiler/frontend/fehler.h"
#include "platform/temp_ordner.h"
#include "tests/debug_pruefstand/geladene_controller_tabelle.h"
#include "tests/test_host.h"
#include "tests/zwc_platzhalter.h"

namespace tivora::test {

using plattform::Temp_Ordner;

struct Lauf {
  Temp_Ordner ordner;
  Test_Host host;
  Fehler_class fehler;
  ZWC_Platzhalter zwc;
  std::unique_ptr<Compiler_class> compiler;

  // Main source "prog.pas" with the given text; further files by name.
  explicit Lauf(const std::string& haupt, const std::map<std::string, std::string>& weitere = {});
  // Runs the compile road (precompiler, scanner, parser).
  void starten();
  // The error as "Modul|Text|Datei|Zeile|Spalte".
  std::string fehler_kurz() const;
  std::filesystem::path datei(const std::string& endung) const;
};

// Reads a whole file as text.
std::string Datei_lesen(const std::filesystem::path& p);

}  // namespace tivora::test
