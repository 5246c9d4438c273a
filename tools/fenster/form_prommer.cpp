#include "tools/fenster/form_prommer.h"

namespace tivora {

TForm_Prommer::TForm_Prommer(Programm_Kontext& kontext, QWidget* hauptfenster)
    : Nebenfenster(kontext, hauptfenster, QStringLiteral("TIVORA64 - Version 1.7 - ")) {
  setObjectName(QStringLiteral("Form_Prommer"));
  resize(760, 560);
}

}  // namespace tivora
