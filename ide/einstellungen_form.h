// The settings dialog "Einstellungen_Form": editor font size, trace file and
// log files. It works directly on the settings fields; every change applies
// at once (there is no OK or cancel), and the fields reach the settings file
// at exit.
//
// At its creation it applies both font sizes of the settings fields to the
// main window, so they are in force from the start. Each time it is shown
// it centres itself over the main window and shows the two options as the
// fields hold them. Only the user's own choices change a field: the combo
// box reacts to `activated`, the check boxes to `clicked`. The message-list
// size shows the stored index; a choice there is neither stored nor applied.
#pragma once

#include "tools/fenster/nebenfenster.h"

class QCheckBox;
class QComboBox;

namespace tivora {

class TForm_TV;

class TEinstellungen_Form : public Nebenfenster {
  Q_OBJECT
 public:
  TEinstellungen_Form(Programm_Kontext& kontext, TForm_TV& hauptfenster);

  QComboBox& ComboBox_FontGroesse() { return *font_; }
  QComboBox& ComboBox_Meldungen_FontGroesse() { return *meldungen_font_; }
  QCheckBox& CheckBox_TRACE_Dateien() { return *trace_; }
  QCheckBox& CheckBox_LOG_Dateien() { return *log_; }

 protected:
  void showEvent(QShowEvent* e) override;

  TForm_TV& hauptfenster_;

 private:
  void FormCreate();
  void FormShow();

  QComboBox* font_ = nullptr;
  QComboBox* meldungen_font_ = nullptr;
  QCheckBox* trace_ = nullptr;
  QCheckBox* log_ = nullptr;
};

}  // namespace tivora
