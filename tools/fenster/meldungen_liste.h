// A plain message list of a secondary window (no colours): it shows the
// lines of a Meldungsliste and follows it through the list's observer.
// Appended and replaced lines stay in view, so the output of a running tool
// can be read as it arrives; the list scrolls sideways to the end of its
// longest line.
//
// The Meldungsliste must outlive the view, or its owner must remove the
// observer before it goes.
#pragma once

#include <QListWidget>

#include "ide/kern/meldungsliste.h"

namespace tivora {

class Meldungen_Liste : public QListWidget {
  Q_OBJECT
 public:
  Meldungen_Liste(Meldungsliste& liste, QWidget* parent = nullptr);

 private:
  void Geaendert(Meldungsliste::Aenderung a);

  Meldungsliste& liste_;
};

}  // namespace tivora
