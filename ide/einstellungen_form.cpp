#include "ide/einstellungen_form.h"

#include "ide/hauptfenster.h"

namespace tivora {

TEinstellungen_Form::TEinstellungen_Form(Programm_Kontext& kontext, TForm_TV& hauptfenster)
    : Nebenfenster(kontext, &hauptfenster, QStringLiteral("Einstellungen_Form")), hauptfenster_(hauptfenster) {
  setObjectName(QStringLiteral("Einstellungen_Form"));
  setFixedSize(530, 324);
  hauptfenster_.Editor_Font_setzen();
  hauptfenster_.Meldungen_Font_setzen();
}

}  // namespace tivora
