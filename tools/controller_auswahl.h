// The controller currently selected: one observable object that the device
// window, the programmer window, the fuse page, the new-program dialog and
// the compiler's device selection share. A selection is either the user's
// choice (stored as Device_Index by the window that took it) or made by the
// program (a compile's DEVICE clause, a signature read).
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "tools/controller_tabelle.h"

namespace tivora {

enum class Auswahl_Grund {
  Benutzer,   // picked in a list
  Programm,   // a compile's DEVICE clause selected it
  Signatur,   // a signature read found it
  Tabelle,    // the table was read anew
};

class Controller_Auswahl {
 public:
  using Beobachter = std::function<void(Auswahl_Grund)>;

  explicit Controller_Auswahl(Controller_Tabelle& tabelle) : tabelle_(tabelle) {}

  Controller_Tabelle& Tabelle() { return tabelle_; }
  const Controller_Tabelle& Tabelle() const { return tabelle_; }

  // The selected list index (counted from 0; record Index() + 1), -1 for none.
  int32_t Index() const { return index_; }
  // The selected record, or nullptr when nothing valid is selected (empty
  // table, index beyond the records read).
  const ATMEGA_Array_Record* Gewaehlt() const;

  // Selects list index `index` (-1 or out of range: nothing selected) and
  // tells every observer, even when the index did not change.
  void Waehlen(int32_t index, Auswahl_Grund grund);

  // After a compile: selects the controller that the program's DEVICE
  // clause named (Uebersetzungs_Ergebnis::DEFINE_Index) as the program's
  // choice; nothing happens for -1 (the compile selected none).
  void DEFINE_Index_uebernehmen(int32_t index);

  // Observers are told after each selection; the id removes one again.
  int32_t Beobachter_anmelden(Beobachter b);
  void Beobachter_abmelden(int32_t id);

 private:
  Controller_Tabelle& tabelle_;
  int32_t index_ = -1;
  int32_t naechste_id_ = 1;
  std::map<int32_t, Beobachter> beobachter_;
};

}  // namespace tivora
