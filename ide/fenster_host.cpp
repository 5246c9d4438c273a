/*
 * Passes the compiler's and the debugger's calls on to the windows. Message calls go straight to
 * the shared message list. File, tab, error-position, lamp and assembler-output calls reach the
 * main window only after Hauptfenster_setzen has given one, and do nothing before that.
 * Variable-list calls go to whichever hooks are set. Einstellungen copies the settings fields and
 * the debugger's line marks into one mutable snapshot and returns that same object on every call.
 */
#include "ide/fenster_host.h"

#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/kern/einstellungen.h"
#include "ide/kern/meldungsliste.h"
#include "tools/debug_marken.h"

namespace tivora {

Fenster_Host::Fenster_Host(tivora::Einstellungen& einstellungen, Meldungsliste& meldungen,
                           Debug_Marken& debug_marken, Variablenliste_Haken& variablen)
    : einstellungen_(einstellungen), meldungen_(meldungen), debug_marken_(debug_marken), variablen_(variablen) {}

void Fenster_Host::Zeile_hinzufuegen(std::string_view text) { meldungen_.Zeile_hinzufuegen(text); }

void Fenster_Host::Meldung_ausgeben(std::string_view text, uint32_t farbe) {
  meldungen_.Meldung_ausgeben(text, farbe);
}

void Fenster_Host::Letzte_Zeile_ersetzen(std::string_view text) { meldungen_.Letzte_Zeile_ersetzen(text); }

// Before Hauptfenster_setzen, fenster_ is null and the include file is not loaded; nothing is kept
// for later.
void Fenster_Host::INC_Datei_laden(int32_t k, const INCLUDE_RECORD& eintrag) {
  if (fenster_ != nullptr) fenster_->INC_Datei_laden(k, eintrag);
}

void Fenster_Host::INC_Tab_anzeigen(int32_t k) {
  if (fenster_ != nullptr) fenster_->INC_Tab_anzeigen(k);
}

std::string Fenster_Host::Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) {
  // With no main window the caller gets an empty string, the same answer as for a line the editor
  // does not have.
  return fenster_ != nullptr ? fenster_->Fehlerstelle_anzeigen(datei_index, zeile) : std::string();
}

int32_t Fenster_Host::Zeilen_Anzahl(int32_t datei_index) const {
  // Editor_der_Datei returns null for a file index outside 1..INCLUDE_TABS+1, so a missing window
  // and a bad index both give 0.
  const Editor* e = fenster_ != nullptr ? fenster_->Editor_der_Datei(datei_index) : nullptr;
  return e != nullptr ? e->Zeilenanzahl() : 0;
}

namespace {

// Assigns only what changed, so a phase that holds a reference into the
// settings while it runs never sees them rewritten under it.
template <typename T>
void Uebernehmen(T& ziel, const T& wert) {
  if (!(ziel == wert)) ziel = wert;
}

}  // namespace

// Every call returns a reference to the same stand_ object. A caller that keeps the reference sees
// the values of the latest call, not of its own.
const Compiler_Einstellungen& Fenster_Host::Einstellungen() const {
  Uebernehmen(stand_.source_path, einstellungen_.source_path);
  Uebernehmen(stand_.source_name, einstellungen_.source_name);
  Uebernehmen(stand_.LOG_Dateien_erzeugen, einstellungen_.LOG_Dateien_erzeugen);
  Uebernehmen(stand_.TRC_Datei_erzeugen, einstellungen_.TRC_Datei_erzeugen);
  Uebernehmen(stand_.DBG_aktiv, debug_marken_.DBG_aktiv);
  Uebernehmen(stand_.Debug_Zeilen, debug_marken_.Debug_Zeilen);
  return stand_;
}

void Fenster_Host::Compile_Status_setzen(int32_t lampe) {
  if (fenster_ != nullptr) fenster_->Compile_Status_setzen(lampe);
}

void Fenster_Host::Assembler_Ausgabe_zeigen(const std::vector<std::string>& zeilen, std::string_view grund) {
  if (fenster_ != nullptr) fenster_->Assembler_Ausgabe_zeigen(zeilen, grund);
}

void Fenster_Host::ASM_VAR_Liste_loeschen() {
  // Each hook is a callable that may be empty; an unset hook turns the call into nothing.
  if (variablen_.ASM_VAR_Liste_loeschen) variablen_.ASM_VAR_Liste_loeschen();
}

void Fenster_Host::ASM_VAR_eintragen(std::string_view name, int32_t typ, int32_t string_laenge,
                                     uint16_t offset) {
  if (variablen_.ASM_VAR_eintragen) variablen_.ASM_VAR_eintragen(name, typ, string_laenge, offset);
}

void Fenster_Host::Checked_Liste_laden() {
  if (variablen_.Checked_Liste_laden) variablen_.Checked_Liste_laden();
}

}  // namespace tivora
