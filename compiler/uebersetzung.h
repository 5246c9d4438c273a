// The compile road as one object: the error record, the compiler with its
// precompiler, scanner and parser, the code generator, the assembly writer
// and the assembler run. The console compiler, the windows, the
// tests and the fuzz targets all compile through it, so every compile starts
// from the same clean state.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "compiler/backend/asm_schreiber.h"
#include "compiler/backend/assembler.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler.h"
#include "compiler/frontend/fehler.h"
#include "compiler/frontend/host.h"

namespace tivora {

class Controller_Tabelle;

// The files a compile writes beside the main source (source_name + the
// ending), each through a temporary file of its own beside it.
inline constexpr std::array<std::string_view, 10> BEGLEITDATEI_ENDUNGEN = {
    ".asm", ".hex", ".eep", ".lst", ".obj", ".map", ".pre", ".def", ".scn", ".par"};

struct Uebersetzungs_Optionen {
  // false: the road ends with the ".asm" file; the assembler does not run and
  // ".hex", ".eep" and ".lst" of an earlier run are left as they are.
  bool Assembler = true;
  // Let the assembler also write the symbol map (".map") beside the ".hex".
  bool MAP_Datei = false;
};

// What one compile left behind. Log, trace and debugger marks are settings
// of the host (Compiler_Einstellungen), read by the phases themselves.
struct Uebersetzungs_Ergebnis {
  bool Fehler_vorhanden = false;       // the error record holds an error
  bool Assembler_gelaufen = false;     // every phase before it succeeded
  bool Assembler_erfolgreich = false;  // ".hex" and ".eep" were written
  // The controller the program's DEVICE clause selected: its index in the
  // controller table (counted from 0), -1 when the compile selected none.
  // Controller_Auswahl::DEFINE_Index_uebernehmen takes it.
  int32_t DEFINE_Index = -1;
  // Log and trace files asked for that could not be written (each named
  // in the message list); the program's own files are not among them.
  int32_t Nicht_geschriebene_Begleitdateien = 0;
  std::filesystem::path ASM_Datei;     // source_path/source_name + ".asm"
  std::filesystem::path HEX_Datei;     // + ".hex"
  std::filesystem::path EEP_Datei;     // + ".eep"

  // No error and, where the assembler ran, it succeeded.
  bool Erfolgreich() const { return !Fehler_vorhanden && (!Assembler_gelaufen || Assembler_erfolgreich); }
};

class Uebersetzung {
 public:
  // `host` supplies the settings and receives the messages; `controller` is
  // the table the DEVICE clause is looked up in. Both outlive this object.
  Uebersetzung(Compiler_Host& host, const Controller_Tabelle& controller);
  Uebersetzung(const Uebersetzung&) = delete;
  Uebersetzung& operator=(const Uebersetzung&) = delete;

  // One compile: removes the temporary files that earlier runs on the
  // program left behind when they were ended hard, clears the error record
  // and every code-generator table, then runs precompiler, scanner, parser, assembly writer and (with
  // `optionen.Assembler`) the assembler, each only while no error is
  // recorded. The error is recorded, not shown: the caller decides.
  Uebersetzungs_Ergebnis Kompilieren(const Uebersetzungs_Optionen& optionen = {});

  Fehler_class& Fehler() { return fehler_; }
  const Fehler_class& Fehler() const { return fehler_; }
  Compiler_class& Compiler() { return compiler_; }
  ZWC_class& ZWC() { return zwc_; }
  ASM_Schreiber& Schreiber() { return schreiber_; }
  Assembler_class& Assembler() { return assembler_; }

 private:
  class Phasen;

  Compiler_Host& host_;
  Fehler_class fehler_;
  Compiler_class compiler_;
  ZWC_class zwc_;
  ASM_Schreiber schreiber_;
  Assembler_class assembler_;
};

}  // namespace tivora
