// Debug compiles for the debugger's tests, as the windows make them: the
// compiler reads the debug mode and the line marks from the debugger's
// marks and fills the debugger's variable list; the program includes the
// shipped SYSTEM.INC. Also the test program with one variable of each
// type, and a recording stand-in for the main window's editor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/temp_ordner.h"
#include "compiler/frontend/host.h"
#include "tools/debugger.h"

namespace tivora::test {

// A temporary folder, removed with everything in it at the end.
class Debug_Ordner : public plattform::Temp_Ordner {
 public:
  Debug_Ordner() : Temp_Ordner("tivora_dbg_") {}
};

// The main window's editor as the debugger sees it: the main source's
// lines; every call is recorded.
class Aufzeichnende_Anzeige : public Debugger_Anzeige {
 public:
  std::vector<std::string> zeilen;                      // of the main source (file 1)
  std::vector<std::pair<int32_t, int32_t>> aufrufe;     // (file, 0-based line)

  std::string Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) override;
  int32_t Zeilen_Anzahl(int32_t datei_index) const override;
};

// The compiler's host of a windowed compile: messages are collected, the
// debug mode and the marks come from `marken`, the variable list goes to
// the debugger.
class Debug_Host : public Compiler_Host {
 public:
  Debug_Host(Debugger& debugger, const Debug_Marken& marken) : debugger_(debugger), marken_(marken) {}

  Compiler_Einstellungen einstellungen;
  std::vector<std::string> meldungen;

  void Zeile_hinzufuegen(std::string_view text) override { meldungen.emplace_back(text); }
  void Meldung_ausgeben(std::string_view text, uint32_t) override { meldungen.emplace_back(text); }
  void Letzte_Zeile_ersetzen(std::string_view text) override;
  void INC_Datei_laden(int32_t, const INCLUDE_RECORD&) override {}
  void INC_Tab_anzeigen(int32_t) override {}
  std::string Fehlerstelle_anzeigen(int32_t, int32_t) override { return {}; }
  const Compiler_Einstellungen& Einstellungen() const override;

  void ASM_VAR_Liste_loeschen() override { debugger_.ASM_VAR_Liste_loeschen(); }
  void ASM_VAR_eintragen(std::string_view name, int32_t typ, int32_t string_laenge, uint16_t offset) override {
    debugger_.ASM_VAR_eintragen(name, typ, string_laenge, offset);
  }
  void Checked_Liste_laden() override { debugger_.Checked_Liste_laden(); }

 private:
  Debugger& debugger_;
  const Debug_Marken& marken_;
  mutable Compiler_Einstellungen mit_marken_;
};

struct Debug_Kompilat {
  bool ok = false;             // no error, and the assembler wrote the ".hex"
  std::string bericht;         // error and messages, for failing tests
  std::filesystem::path hex, eep, map;
};

// The shipped SYSTEM.INC beside the program (tv_templates).
std::filesystem::path SYSTEM_INC_Pfad();
std::string SYSTEM_INC_Text();

// Writes `quelle` as "prog.pas" and the shipped SYSTEM.INC (or `system_inc`
// when given) into `ordner` and compiles it through the compile road with
// the marks the debugger holds. The line marks are rebuilt from the source
// first, then the 1-based lines in `stopps` are marked.
Debug_Kompilat Debug_kompilieren(const std::filesystem::path& ordner, const std::string& quelle,
                                 const std::vector<int32_t>& stopps, Debugger& debugger, Debug_Marken& marken,
                                 const std::string* system_inc = nullptr);

// The test program: watched variables of every requestable type, an
// unwatched CURRENCY and four unwatched BYTEs so that the STRING has index
// 10 ("0A"), two marked empty lines with other values in between.
struct Testprogramm {
  std::string quelle;
  int32_t stopp1 = 0, stopp2 = 0;  // 1-based lines of the marks
  // The names the user watches, as in "checked_Liste.txt" (letter case as a user might write it).
  std::vector<std::string> beobachtet;
  // Value lines expected at each stop: text and colour code.
  std::vector<std::pair<std::string, int32_t>> werte1, werte2;
};
Testprogramm Debug_Testprogramm(const std::string& controller);

// A STRING[254] (offset 0) and 30 BYTEs B1..B30 behind it (offsets 255..),
// all watched, and one mark after their values are assigned: the reply to
// the string takes 513 characters, long enough for requests sent without
// waiting to overflow the board's receive buffer.
inline constexpr int FLUT_BYTES = 30;
std::string Flut_Zeichenkette();  // the string's 254 characters
uint8_t Flut_Bytewert(int i);     // the value of B<i>
Testprogramm Debug_Flutprogramm(const std::string& controller);

}  // namespace tivora::test
