// The new-program dialog "neue Datei erzeugen": a thin view over Neue_Datei.
// Every control calls one event method of that object; the window only maps
// its state to the widgets, each time the object reports a change.
//
// Layout (fixed size 928 x 450): the dialog's own coloured message list at
// the top, the folder and the name of the new program below it, then the
// board or controller picture (600 x 260) on the left and the board and
// controller lists, the remark list and the two buttons on the right.
//
// The main window's side (settings fields, include tabs, loading the new
// main source, reading the controller table again) is an adapter over
// TForm_TV and the program's shared objects. The question box and the
// folder dialog are Qt dialogs; tests answer them through
// Rueckfragen_setzen.
#pragma once

#include <memory>
#include <string>

#include "tools/fenster/nebenfenster.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tivora {

class Meldungsliste_Ansicht;
class Neue_Datei;
class Neu_Rueckfragen;
class TForm_TV;

class TForm_Neu : public Nebenfenster {
  Q_OBJECT
 public:
  TForm_Neu(Programm_Kontext& kontext, TForm_TV& hauptfenster);
  ~TForm_Neu() override;

  // Shown from the tool bar: a hidden dialog is centred over the main
  // window and filled anew (FormShow), then shown; a visible one only comes
  // to the front.
  void Anzeigen() override;

  // Who answers the overwrite question and the folder dialog; nullptr: the
  // window's own dialogs.
  void Rueckfragen_setzen(Neu_Rueckfragen* rueckfragen);

  Neue_Datei& Dialog() { return *neue_datei_; }

  // --- Controls ---
  Meldungsliste_Ansicht& ListBox_Meldungen() { return *listbox_meldungen_; }
  QLineEdit& Edit_Neu_Pfad() { return *edit_neu_pfad_; }
  QPushButton& Button_Neu_Name() { return *button_neu_name_; }
  QLineEdit& Edit_Neu_Name() { return *edit_neu_name_; }
  QLabel& Image_Board_Device() { return *image_board_device_; }
  QComboBox& ComboBox_Board() { return *combobox_board_; }
  QComboBox& ComboBox_uC_Typ() { return *combobox_uc_typ_; }
  QListWidget& ListBox_Bemerkung() { return *listbox_bemerkung_; }
  QPushButton& Button_Datei_erzeugen() { return *button_datei_erzeugen_; }
  QPushButton& Button_Schliessen() { return *button_schliessen_; }

 private:
  class Hauptfenster_Anbindung;
  class Rueckfragen_Weiche;

  void Oberflaeche_bauen();
  void Ereignisse_verbinden();
  void FormShow();
  void Zentrieren();
  // Maps the dialog's state to the widgets.
  void Zustand_zeigen();
  void Bild_zeigen();

  TForm_TV& hauptfenster_;
  std::unique_ptr<Hauptfenster_Anbindung> anbindung_;
  std::unique_ptr<Rueckfragen_Weiche> rueckfragen_;
  std::unique_ptr<Neue_Datei> neue_datei_;

  Meldungsliste_Ansicht* listbox_meldungen_ = nullptr;
  QLineEdit* edit_neu_pfad_ = nullptr;
  QPushButton* button_neu_name_ = nullptr;
  QLineEdit* edit_neu_name_ = nullptr;
  QLabel* image_board_device_ = nullptr;
  QComboBox* combobox_board_ = nullptr;
  QComboBox* combobox_uc_typ_ = nullptr;
  QListWidget* listbox_bemerkung_ = nullptr;
  QPushButton* button_datei_erzeugen_ = nullptr;
  QPushButton* button_schliessen_ = nullptr;
  // The picture file on show; empty: none.
  std::string bild_;
};

}  // namespace tivora
