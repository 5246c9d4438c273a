// The new-program dialog "neue Datei erzeugen": board and controller choice,
// program name, writes a new main source from the board template. For now an
// empty window.
#pragma once

#include "tools/fenster/nebenfenster.h"

namespace tivora {

class TForm_TV;

class TForm_Neu : public Nebenfenster {
  Q_OBJECT
 public:
  TForm_Neu(Programm_Kontext& kontext, TForm_TV& hauptfenster);

 protected:
  TForm_TV& hauptfenster_;
};

}  // namespace tivora
