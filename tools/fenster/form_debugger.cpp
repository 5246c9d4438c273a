#include "tools/fenster/form_debugger.h"

#include <QHideEvent>

#include "ide/kern/einstellungen.h"

namespace tivora {

TForm_Debugger::TForm_Debugger(Programm_Kontext& kontext, QWidget* hauptfenster)
    : Nebenfenster(kontext, hauptfenster, QStringLiteral("Debugger")) {
  setObjectName(QStringLiteral("Form_Debugger"));
  resize(520, 600);
}

void TForm_Debugger::Position_merken() {
  kontext_.einstellungen.Debugger_Left = pos().x();
  kontext_.einstellungen.Debugger_Top = pos().y();
}

void TForm_Debugger::hideEvent(QHideEvent* e) {
  if (!e->spontaneous()) Position_merken();
  Nebenfenster::hideEvent(e);
}

void TForm_Debugger::Felder_zurueckschreiben() {
  if (isVisible()) Position_merken();
}

}  // namespace tivora
