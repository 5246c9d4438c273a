/*
 * Keeps the selected list index over a shared controller table and calls each registered observer
 * after every selection, even an unchanged one. List index i stands for table slot i + 1, since
 * slot 0 stays empty.
 */
#include "tools/controller_auswahl.h"

#include <vector>

namespace tivora {

const ATMEGA_Array_Record* Controller_Auswahl::Gewaehlt() const {
  // Checked again because the table can be read anew with fewer records after the index was set.
  if (index_ < 0 || index_ >= tabelle_.ATMEGA_Anzahl) return nullptr;
  return &tabelle_.ATMEGA_Array[static_cast<std::size_t>(index_) + 1];
}

void Controller_Auswahl::Waehlen(int32_t index, Auswahl_Grund grund) {
  index_ = (index >= 0 && index < tabelle_.ATMEGA_Anzahl) ? index : -1;
  // Copied first: an observer may sign off while being told.
  std::vector<Beobachter> alle;
  for (const auto& [id, b] : beobachter_) alle.push_back(b);
  for (const Beobachter& b : alle) b(grund);
}

void Controller_Auswahl::DEFINE_Index_uebernehmen(int32_t index) {
  if (index >= 0) Waehlen(index, Auswahl_Grund::Programm);
}

int32_t Controller_Auswahl::Beobachter_anmelden(Beobachter b) {
  const int32_t id = naechste_id_++;
  beobachter_.emplace(id, std::move(b));
  return id;
}

void Controller_Auswahl::Beobachter_abmelden(int32_t id) { beobachter_.erase(id); }

}  // namespace tivora
