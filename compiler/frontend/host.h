// What the compiler needs from the program around it: the message list, the
// include tabs, the editor position of an error, the settings fields and the
// debugger's line marks. The console compiler and the windows each supply
// one implementation, so the compiler runs unchanged under both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {

struct INCLUDE_RECORD;
class Compiler_class;

// Colour values of message-list lines (red in the lowest byte).
inline constexpr uint32_t FARBE_SCHWARZ = 0;
inline constexpr uint32_t FARBE_GRUEN = 38144;       // progress lines "... "
inline constexpr uint32_t FARBE_ROT = 202;           // "*** Fehler" lines
inline constexpr uint32_t FARBE_DUNKELROT = 102;     // error details
inline constexpr uint32_t FARBE_DUNKELBLAU = 6619398;// notices

// The settings fields the compiler reads.
struct Compiler_Einstellungen {
  std::filesystem::path source_path;  // folder of the main source
  std::string source_name;            // main source name without ".pas"
  bool LOG_Dateien_erzeugen = false;  // keep ".pre", ".def", ".scn", ".lst"
  bool TRC_Datei_erzeugen = false;    // write the parser trace ".par"
  bool DBG_aktiv = false;             // debugger mode
  // One mark per main-source line: 'a' code line, 'b' empty line,
  // 'c' empty line marked as a stop point, 'd' empty line where the
  // program cannot stop (outside a statement part).
  std::string Debug_Zeilen;
};

class Compiler_Host {
 public:
  virtual ~Compiler_Host() = default;

  // Message list.
  virtual void Zeile_hinzufuegen(std::string_view text) = 0;               // plain line
  virtual void Meldung_ausgeben(std::string_view text, uint32_t farbe) = 0;// coloured line
  virtual void Letzte_Zeile_ersetzen(std::string_view text) = 0;           // and repaint

  // Include tabs: load include file k (2..26) into its tab; show that tab.
  virtual void INC_Datei_laden(int32_t k, const INCLUDE_RECORD& eintrag) = 0;
  virtual void INC_Tab_anzeigen(int32_t k) = 0;

  // Moves the editor to the line and returns its text; empty for file 0.
  virtual std::string Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) = 0;

  virtual const Compiler_Einstellungen& Einstellungen() const = 0;

  // The compiler this host serves, handed over once by the compile road so
  // the host can ask it for the files behind file indexes.
  virtual void Compiler_setzen(const Compiler_class* compiler) { (void)compiler; }

  // Compile lamp: 1 grey, 2 yellow (assembler running), 3 green, 4 red.
  virtual void Compile_Status_setzen(int32_t lampe) { (void)lampe; }
  // Shows the assembler's whole output after a failed run, and `grund`, the
  // German reason beyond the assembler's own messages (a cut image, a limit
  // reached ...; empty where there is none), which the message list holds
  // too.
  virtual void Assembler_Ausgabe_zeigen(const std::vector<std::string>& zeilen, std::string_view grund) {
    (void)zeilen, (void)grund;
  }

  // A log or trace file that was asked for (".pre", ".def", ".scn", ".par",
  // ".lst") and could not be written: the message list names it and the
  // reason (`fehlernummer`, an errno value) in the error colour. The compile
  // goes on, since the program's own files do not depend on it; the count
  // tells the caller.
  void Begleitdatei_nicht_geschrieben(const std::filesystem::path& datei, int fehlernummer);
  int32_t Nicht_geschriebene_Begleitdateien = 0;  // in this compile

  // The debugger's variable list, filled by the assembly writer in debug
  // mode: cleared, one entry per plain variable (offset from the start of
  // the variable table), then the watched variables are loaded again.
  virtual void ASM_VAR_Liste_loeschen() {}
  virtual void ASM_VAR_eintragen(std::string_view name, int32_t typ, int32_t string_laenge,
                                 uint16_t offset) {
    (void)name, (void)typ, (void)string_laenge, (void)offset;
  }
  virtual void Checked_Liste_laden() {}
};

// source_path + "/" + source_name + extension (".pre", ".scn", ...).
std::filesystem::path Begleitdatei(const Compiler_Einstellungen& e, std::string_view endung);

// The main source file: source_path / source_name + ".pas"; where that exact
// name does not exist, a unique match differing only in letter case.
std::filesystem::path PAS_Datei_Pfad(const Compiler_Einstellungen& e);

}  // namespace tivora
