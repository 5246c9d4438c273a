// The view of the message list: one line per message, each drawn in the
// colour the list keeps for it, a fixed item height, the selected line on
// the selection colour. It follows the list through its observer: appended
// lines appear, a replaced last line is repainted at once (also while a
// compile blocks the event loop), "scroll to the end" brings the last line
// into view.
#pragma once

#include <QListView>

#include "ide/kern/meldungsliste.h"

namespace tivora {

class Meldungsliste_Modell;

class Meldungsliste_Ansicht : public QListView {
  Q_OBJECT
 public:
  Meldungsliste_Ansicht(Meldungsliste& liste, QWidget* parent = nullptr);
  ~Meldungsliste_Ansicht() override;

  // Font and the fixed item height in pixels.
  void Schrift_setzen(const QFont& schrift, int zeilenhoehe);
  int Zeilenhoehe() const { return zeilenhoehe_; }

  // While a command blocks the event loop (a compile), every new or
  // replaced line is brought into view and painted at once.
  void Sofort_zeichnen(bool ja) { sofort_ = ja; }

  // Text colour of a colour value with red in the lowest byte.
  static QColor Farbe(uint32_t wert);

 private:
  class Zeichner;
  void Geaendert(Meldungsliste::Aenderung a);

  Meldungsliste& liste_;
  Meldungsliste_Modell* modell_;
  int zeilenhoehe_ = 18;
  bool sofort_ = false;
};

}  // namespace tivora
