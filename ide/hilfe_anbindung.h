// The keyword help's two outlets in the windows: the page opens in the
// desktop's own handler for local files (never through a command line), and
// its messages appear in a message box with an OK button over the main
// window.
#pragma once

#include "ide/kern/hilfe.h"

class QWidget;

namespace tivora {

class Desktop_Hilfe_Oeffner : public Hilfe_Oeffner {
 public:
  bool Seite_oeffnen(const std::filesystem::path& datei, const std::string& url) override;
};

class Hilfe_Meldungsbox : public Hilfe_Meldungsfenster {
 public:
  explicit Hilfe_Meldungsbox(QWidget* eltern) : eltern_(eltern) {}
  void Meldung_zeigen(const std::string& text) override;

 private:
  QWidget* eltern_;
};

}  // namespace tivora
