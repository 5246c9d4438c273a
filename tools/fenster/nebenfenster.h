// Base of the secondary windows (settings dialog, new-program dialog,
// debugger, programmer, device window): created once at start, after the main
// window, shown non-modally and hidden again, never destroyed before exit.
// Each works directly on the shared objects of the program context.
//
// A window puts its controls on `Inhalt()`, which lies in a scroll area that
// fills the window. On a screen large enough the window has its own size and
// the scroll area does not show; on a smaller screen the window shrinks to
// the screen, its layout gives up what it can spare, and what still does not
// fit can be scrolled to.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "ide/kern/programm_kontext.h"

class QScrollArea;
class QVBoxLayout;

namespace tivora {

// `fenster` moved (and, where it is larger, shrunk) so that it lies within
// `platz`.
QRect In_Flaeche_bringen(QRect fenster, const QRect& platz);

// The free area of the screen a window stands on (of its own screen while
// it stands on none); empty without any screen.
QRect Bildschirmflaeche(const QWidget& fenster);

// The frame the window manager puts around a window, known once it has been
// shown.
QMargins Fensterrahmen(const QWidget& fenster);

// Moves a window, frame included, onto the free area of its screen.
void Auf_Bildschirm_schieben(QWidget& fenster);

class Nebenfenster : public QWidget {
  Q_OBJECT
 public:
  // `hauptfenster` keeps the window above it; `titel` is the caption.
  Nebenfenster(Programm_Kontext& kontext, QWidget* hauptfenster, const QString& titel);

  // Shows the window non-modally and brings it to the front; a window that
  // is already visible just comes to the front. The window is fitted to its
  // screen and kept on it.
  virtual void Anzeigen();

  // Called at exit, before the settings file is written: a window whose
  // state belongs in a settings field stores it now.
  virtual void Felder_zurueckschreiben() {}

  // The scroll area around the controls.
  QScrollArea& Rollbereich() const { return *rollbereich_; }

 protected:
  // The widget that holds the window's controls and layout.
  QWidget* Inhalt() const { return inhalt_; }
  // The layout of `Inhalt()`: a column with the margins of a layout of the
  // window itself.
  QVBoxLayout* Spalte_anlegen();
  // The window's own size. Without it the window takes the size its
  // layout asks for.
  void Fenstergroesse_festlegen(QSize groesse);

  Programm_Kontext& kontext_;

 private:
  class Groessenwaechter;
  // Sets the window's size from its screen: its own size where the screen
  // allows, never larger than the screen's free area.
  void Groesse_anpassen();
  void Auf_Bildschirm_halten();

  QScrollArea* rollbereich_ = nullptr;
  QWidget* inhalt_ = nullptr;
  QSize eigene_groesse_;
};

}  // namespace tivora
