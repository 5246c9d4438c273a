// The view of the message list: one line per message, each drawn in the
// colour the list keeps for it, a fixed item height, the selected line in
// its colour on the selection colour; it scrolls sideways to the end of
// its longest line. It follows the list through its observer: appended
// lines appear, a replaced last line is repainted at once (also while a
// compile blocks the event loop), "scroll to the end" brings the last line
// into view.
#pragma once

#include <QListView>

#include <chrono>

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
  // replaced line is brought into view and painted at once; only a change
  // of the same kind as the one before (the parser's next percent, the next
  // line of the assembler's output) that comes less than a frame after the
  // last paint waits for the next paint of the window (the next change, the
  // compile lamp, the end of the command).
  void Sofort_zeichnen(bool ja) {
    sofort_ = ja;
    letzte_sofort_ = Meldungsliste::Aenderung::geleert;
  }

  // Text colour of a colour value with red in the lowest byte.
  static QColor Farbe(uint32_t wert);

 private:
  class Zeichner;
  void Geaendert(Meldungsliste::Aenderung a);
  // Paints the list for the change `a` now, or marks it for the next paint
  // (see Sofort_zeichnen).
  void Zeichnen(Meldungsliste::Aenderung a);

  // A screen shows no more than about 60 pictures a second: the parser
  // replaces its progress line once per percent and the assembler's output
  // comes in a burst, and painting each of them cost the compile more time
  // than the compiler itself.
  static constexpr std::chrono::milliseconds BILDABSTAND{16};

  Meldungsliste& liste_;
  Meldungsliste_Modell* modell_;
  Zeichner* zeichner_ = nullptr;
  int zeilenhoehe_ = 18;
  bool sofort_ = false;
  Meldungsliste::Aenderung letzte_sofort_ = Meldungsliste::Aenderung::geleert;
  std::chrono::steady_clock::time_point gezeichnet_;
};

}  // namespace tivora
