// The console side of the compiler: message-list lines go to standard
// output in order, coloured when it is a terminal; the progress line is
// rewritten in place on a terminal and printed once with its final value
// otherwise; the error display shows the source line as it was compiled.
// Control characters in any line are shown visibly, never sent raw.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/frontend/host.h"

namespace tivora {

class Konsolen_Host : public Compiler_Host {
 public:
  Konsolen_Host(std::FILE* ausgabe, bool terminal);
  ~Konsolen_Host() override;

  Compiler_Einstellungen einstellungen;

  void Zeile_hinzufuegen(std::string_view text) override;
  void Meldung_ausgeben(std::string_view text, uint32_t farbe) override;
  void Letzte_Zeile_ersetzen(std::string_view text) override;
  void INC_Datei_laden(int32_t, const INCLUDE_RECORD&) override {}
  void INC_Tab_anzeigen(int32_t) override {}
  std::string Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) override;
  const Compiler_Einstellungen& Einstellungen() const override { return einstellungen; }
  void Compiler_setzen(const Compiler_class* compiler) override { compiler_ = compiler; }
  // The assembler's whole output after a failure goes to standard error;
  // the reason is in the message lines already.
  void Assembler_Ausgabe_zeigen(const std::vector<std::string>& zeilen, std::string_view grund) override;

  // Ends the pending last line.
  void Abschliessen();

 private:
  void Neue_Zeile(std::string_view text, uint32_t farbe, bool farbig);
  void Zeichnen(bool ersetzen);

  const Compiler_class* compiler_ = nullptr;  // for the files behind file indexes
  std::FILE* aus_;
  bool terminal_;
  bool offen_ = false;      // a last line is pending
  std::string letzte_;      // its text
  uint32_t farbe_ = 0;
  bool farbig_ = false;
};

// ANSI colour sequence for a message colour value (red in the lowest byte).
std::string ANSI_Farbe(uint32_t farbe);

// A line as it may reach a terminal: control characters other than tab
// become visible ("^[" for ESC, "^?" for DEL, "<U+009B>" for a C1 control
// written in UTF-8); every other byte stays as it is.
std::string Steuerzeichen_sichtbar(std::string_view text);

}  // namespace tivora
