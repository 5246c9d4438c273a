// The debugger window: debug mode, line marks, variable list and the serial
// connection to the target. For now an empty window that keeps its position
// in the settings fields Debugger_Left and Debugger_Top when it is closed.
#pragma once

#include "tools/fenster/nebenfenster.h"

namespace tivora {

class TForm_Debugger : public Nebenfenster {
  Q_OBJECT
 public:
  TForm_Debugger(Programm_Kontext& kontext, QWidget* hauptfenster);

  void Felder_zurueckschreiben() override;

 protected:
  void hideEvent(QHideEvent* e) override;

 private:
  void Position_merken();
};

}  // namespace tivora
