#include "tools/fenster/form_device.h"

#include "ide/kern/einstellungen.h"
#include "tools/controller_tabelle.h"

namespace tivora {

TForm_Device::TForm_Device(Programm_Kontext& kontext, QWidget* hauptfenster)
    : Nebenfenster(kontext, hauptfenster, QStringLiteral("Devices")) {
  setObjectName(QStringLiteral("Form_Device"));
  resize(640, 480);
  const auto& ordner = kontext_.einstellungen.Programmverzeichnis;
  kontext_.controller.ATMEGA_Array_einlesen(ordner, tabellen_meldungen_);
  kontext_.controller.Device_Namen_schreiben(ordner, tabellen_meldungen_);
}

}  // namespace tivora
