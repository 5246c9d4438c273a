#include "tests/debug_pruefstand/geladene_controller_tabelle.h"

#include <string>
#include <vector>

#include "platform/programmverzeichnis.h"

namespace tivora::test {

// The table is loaded once, on the first call. Load messages are dropped, and every caller shares
// the same mutable object.
Controller_Tabelle& Geladene_Controller_Tabelle() {
  static Controller_Tabelle t = [] {
    Controller_Tabelle c;
    std::vector<std::string> meldungen;
    c.ATMEGA_Array_einlesen(plattform::Programmverzeichnis(), meldungen);
    return c;
  }();
  return t;
}

}  // namespace tivora::test
