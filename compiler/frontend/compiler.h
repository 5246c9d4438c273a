// The compiler object: source lines, precompiled lines, scanner items and the
// include table, and the compile driver that runs the phases in order.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/fehler.h"
#include "compiler/frontend/host.h"
#include "compiler/frontend/parser.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/si_arr.h"

namespace tivora {

class ZWC_Schnittstelle;

// One registered include file.
struct INCLUDE_RECORD {
  std::string Name;                 // as written in the "{$I " line
  std::filesystem::path Ordner;     // source_path at registration
  std::filesystem::path Pfad;       // the file it resolved to
  std::vector<std::string> Quelltext;  // its lines as last read for a compilation
  bool Tab_angezeigt = false;
  bool Geladen = false;
};

inline constexpr int32_t MAX_INCLUDE_DATEIEN = 25;   // file indexes 2..26
inline constexpr int32_t MAX_ZEILEN_JE_DATEI = 10000; // 4-digit line field

// The phases after the parser, supplied by the back end.
class Spaetere_Phasen {
 public:
  virtual ~Spaetere_Phasen() = default;
  virtual void Start_ZWC() = 0;          // writes the ".asm" file
  virtual bool Assembler_starten() = 0;  // runs the assembler; false when it failed
};

class Compiler_class {
 public:
  Compiler_class(Fehler_class& fehler, Compiler_Host& host);

  std::vector<std::string> Quelltext_Liste;
  std::vector<std::string> PRE_Liste;
  SI_ARR_class SI_ARR;
  std::array<INCLUDE_RECORD, 27> INCLUDE_ARR{};  // 2..26 in use
  int32_t INCLUDE_zaehler = 1;

  Scanner_class Scanner;
  Parser_class Parser;

  // Set by the owner before compiling.
  ZWC_Schnittstelle* ZWC = nullptr;
  Spaetere_Phasen* Phasen = nullptr;  // absent: the road ends after the parse

  // Marked debugger lines of the last compilation that were not empty and
  // so got no call of dbg.
  int32_t Debugger_Zeilen_abgelehnt = 0;

  // Outcome of the last compilation's assembler run.
  bool Assembler_gelaufen = false;
  bool Assembler_erfolgreich = false;

  // Runs precompiler, scanner, parser, assembly writer and assembler run,
  // each only while no error is recorded.
  void Compiler_starten();

  // Precompiler.
  void Start_PreCompiler();
  std::string INC_Eintrag_erzeugen(std::string_view name);
  int32_t INC_Eintrag_suchen(std::string_view name) const;
  // Forgets the include files (the main window closed them).
  void INCLUDE_Dateien_schliessen();

  // The file behind a file index (1 main, 2..26 include); empty when unknown.
  std::filesystem::path Datei_Pfad(int32_t datei_index) const;
  // A source line as the last compilation read it (file index 1 main,
  // 2..26 include; 0-based line); empty when there is no such line. The
  // error display shows this text, not the file as it is on disk by then.
  std::string Quellzeile(int32_t datei_index, int32_t zeile) const;

  Fehler_class& Fehler() { return fehler_; }
  Compiler_Host& Host() { return host_; }

 private:
  Fehler_class& fehler_;
  Compiler_Host& host_;
};

// Prefixes "0" until the text has at least `laenge` characters.
void Nullen_voranstellen(std::string& text, std::size_t laenge);

// Trims leading and trailing blanks and control characters.
std::string Zeile_trimmen(std::string_view zeile);

}  // namespace tivora
