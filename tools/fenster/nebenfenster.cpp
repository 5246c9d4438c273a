#include "tools/fenster/nebenfenster.h"

namespace tivora {

Nebenfenster::Nebenfenster(Programm_Kontext& kontext, QWidget* hauptfenster, const QString& titel)
    : QWidget(hauptfenster, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), kontext_(kontext) {
  setWindowTitle(titel);
  setAttribute(Qt::WA_QuitOnClose, false);
  hide();
}

void Nebenfenster::Anzeigen() {
  show();
  raise();
  activateWindow();
}

}  // namespace tivora
