// The programmer window: programmer choice, port, flash, fuses and
// signature through the programming tool. For now an empty window.
#pragma once

#include "tools/fenster/nebenfenster.h"

namespace tivora {

class TForm_Prommer : public Nebenfenster {
  Q_OBJECT
 public:
  TForm_Prommer(Programm_Kontext& kontext, QWidget* hauptfenster);
};

}  // namespace tivora
