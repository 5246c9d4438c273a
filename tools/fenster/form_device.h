// The device window "Devices": the controller table, the selected
// controller, its picture and data sheet. For now an empty window; at its
// creation it loads the controller table and writes the controller name list
// "device_names.txt" for the source highlighter.
#pragma once

#include <string>
#include <vector>

#include "tools/fenster/nebenfenster.h"

namespace tivora {

class TForm_Device : public Nebenfenster {
  Q_OBJECT
 public:
  TForm_Device(Programm_Kontext& kontext, QWidget* hauptfenster);

  // The messages of reading the table, meant for the window's own list.
  const std::vector<std::string>& Tabellen_Meldungen() const { return tabellen_meldungen_; }

 private:
  std::vector<std::string> tabellen_meldungen_;
};

}  // namespace tivora
