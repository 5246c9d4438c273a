// The settings dialog "Einstellungen_Form": editor font size, trace file and
// log files. For now an empty window; at its creation it applies the font
// sizes of the settings fields to the main window, so they are in force from
// the start.
#pragma once

#include "tools/fenster/nebenfenster.h"

namespace tivora {

class TForm_TV;

class TEinstellungen_Form : public Nebenfenster {
  Q_OBJECT
 public:
  TEinstellungen_Form(Programm_Kontext& kontext, TForm_TV& hauptfenster);

 protected:
  TForm_TV& hauptfenster_;
};

}  // namespace tivora
