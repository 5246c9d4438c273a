#include "ide/form_neu.h"

#include "ide/hauptfenster.h"

namespace tivora {

TForm_Neu::TForm_Neu(Programm_Kontext& kontext, TForm_TV& hauptfenster)
    : Nebenfenster(kontext, &hauptfenster, QStringLiteral("neue Datei erzeugen")), hauptfenster_(hauptfenster) {
  setObjectName(QStringLiteral("Form_Neu"));
  resize(928, 450);
}

}  // namespace tivora
