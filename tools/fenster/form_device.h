// The device window "Devices": the controller list, the picture of the
// selected controller and its data sheet, and the window's own message list.
// A thin view over Device_Steuerung: the list, the button and the picture
// follow the shared controller selection whoever changes it (this window, a
// compile's DEVICE clause, a signature read in the programmer window).
#pragma once

#include <filesystem>

#include "tools/device_steuerung.h"
#include "tools/fenster/nebenfenster.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace tivora {

class Meldungen_Liste;

class TForm_Device : public Nebenfenster {
  Q_OBJECT
 public:
  // Size of the picture area. A pinout that would be too small to read
  // there is shown larger (see bildflaeche.h) and scrolls in the area.
  static constexpr int BILD_BREITE = 560;
  static constexpr int BILD_HOEHE = 580;

  // Runs the creation steps: the controller table is read, the name list
  // "device_names.txt" written, the stored controller selected.
  TForm_Device(Programm_Kontext& kontext, QWidget* hauptfenster);
  ~TForm_Device() override;

  Device_Steuerung& Steuerung() { return steuerung_; }

  QLabel& Image_ATMEGA() { return *image_atmega_; }
  QScrollArea& ScrollBox_ATMEGA() { return *bildbereich_; }
  QComboBox& ComboBox_ATMEGA_Typ() { return *combo_atmega_typ_; }
  QPushButton& Button_Device_PDF() { return *button_pdf_; }
  QPushButton& Button_Close() { return *button_close_; }
  Meldungen_Liste& ListBox_Meldungen() { return *meldungen_; }

 private:
  void Oberflaeche_bauen();
  // Maps the state of the plain object to the widgets.
  void Device_anzeigen();
  void Datenblatt_oeffnen();

  Device_Steuerung steuerung_;
  QScrollArea* bildbereich_ = nullptr;
  QLabel* image_atmega_ = nullptr;
  std::filesystem::path bild_pfad_;
  QComboBox* combo_atmega_typ_ = nullptr;
  QPushButton* button_pdf_ = nullptr;
  QPushButton* button_close_ = nullptr;
  Meldungen_Liste* meldungen_ = nullptr;
};

}  // namespace tivora
