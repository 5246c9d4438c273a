// The compiler's host in the windows: messages go to the main window's
// message list, include files to their tabs, an error position to the
// editor, the lamp to the main window, the settings come from the settings
// fields and the debugger's line marks, and the variable list goes to the
// debugger's hooks.
#pragma once

#include "compiler/frontend/host.h"
#include "ide/kern/programm_kontext.h"
#include "tools/debugger_schnittstellen.h"

namespace tivora {

struct Einstellungen;
class Meldungsliste;
class Debug_Marken;
class TForm_TV;

class Fenster_Host : public Compiler_Host, public Debugger_Anzeige {
 public:
  Fenster_Host(tivora::Einstellungen& einstellungen, Meldungsliste& meldungen, Debug_Marken& debug_marken,
               Variablenliste_Haken& variablen);

  // The main window, once it exists; until then the window operations do nothing.
  void Hauptfenster_setzen(TForm_TV* fenster) { fenster_ = fenster; }

  void Zeile_hinzufuegen(std::string_view text) override;
  void Meldung_ausgeben(std::string_view text, uint32_t farbe) override;
  void Letzte_Zeile_ersetzen(std::string_view text) override;
  void INC_Datei_laden(int32_t k, const INCLUDE_RECORD& eintrag) override;
  void INC_Tab_anzeigen(int32_t k) override;
  std::string Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) override;
  // The lines of the main source's (1) or an include file's (2..26) editor;
  // 0 for any other file index and before the main window exists.
  int32_t Zeilen_Anzahl(int32_t datei_index) const override;
  // The settings fields and line marks as they stand at this call.
  const Compiler_Einstellungen& Einstellungen() const override;
  void Compiler_setzen(const Compiler_class* compiler) override { compiler_ = compiler; }
  void Compile_Status_setzen(int32_t lampe) override;
  void Assembler_Ausgabe_zeigen(const std::vector<std::string>& zeilen, std::string_view grund) override;
  void ASM_VAR_Liste_loeschen() override;
  void ASM_VAR_eintragen(std::string_view name, int32_t typ, int32_t string_laenge, uint16_t offset) override;
  void Checked_Liste_laden() override;

  const Compiler_class* Compiler() const { return compiler_; }

 private:
  tivora::Einstellungen& einstellungen_;
  Meldungsliste& meldungen_;
  Debug_Marken& debug_marken_;
  Variablenliste_Haken& variablen_;
  TForm_TV* fenster_ = nullptr;
  const Compiler_class* compiler_ = nullptr;
  mutable Compiler_Einstellungen stand_;
};

}  // namespace tivora
