// Base of the secondary windows (settings dialog, new-program dialog,
// debugger, programmer, device window): created once at start, after the main
// window, shown non-modally and hidden again, never destroyed before exit.
// Each works directly on the shared objects of the program context.
#pragma once

#include <QWidget>

#include "ide/kern/programm_kontext.h"

namespace tivora {

class Nebenfenster : public QWidget {
  Q_OBJECT
 public:
  // `hauptfenster` keeps the window above it; `titel` is the caption.
  Nebenfenster(Programm_Kontext& kontext, QWidget* hauptfenster, const QString& titel);

  // Shows the window non-modally and brings it to the front; a window that
  // is already visible just comes to the front.
  virtual void Anzeigen();

  // Called at exit, before the settings file is written: a window whose
  // state belongs in a settings field stores it now.
  virtual void Felder_zurueckschreiben() {}

 protected:
  Programm_Kontext& kontext_;
};

}  // namespace tivora
