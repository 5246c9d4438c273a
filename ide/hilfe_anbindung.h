// The keyword help's two outlets in the windows: the page opens in the
// desktop's own handler for local files, and its messages appear in a
// message box with an OK button over the main window.
#pragma once

#include <QObject>

#include <functional>

#include "ide/kern/hilfe.h"

class QWidget;

namespace tivora {

// Starts the desktop's opener "xdg-open" (found on PATH) with the page's
// address as its one argument, never through a shell, and does not wait for
// it. Its end is watched from the event loop: an opener that cannot be
// started, ends with an exit status other than 0 (it found no browser) or
// crashes is reported through `gescheitert` with the page. Openers still
// running when this object goes are ended unheard (a browser one of them
// started stays open).
class Desktop_Hilfe_Oeffner : public Hilfe_Oeffner {
 public:
  static constexpr const char* OEFFNER = "xdg-open";

  explicit Desktop_Hilfe_Oeffner(std::function<void(const std::filesystem::path&)> gescheitert);
  ~Desktop_Hilfe_Oeffner() override;

  // False when no opener is found or it cannot be started.
  bool Seite_oeffnen(const std::filesystem::path& datei, const std::string& url) override;
  // How many openers started here have not ended yet.
  int Laufende() const { return laufende_; }

 private:
  std::function<void(const std::filesystem::path&)> gescheitert_;
  QObject prozesse_;  // parent of the running openers
  int laufende_ = 0;
};

class Hilfe_Meldungsbox : public Hilfe_Meldungsfenster {
 public:
  explicit Hilfe_Meldungsbox(QWidget* eltern) : eltern_(eltern) {}
  void Meldung_zeigen(const std::string& text) override;

 private:
  QWidget* eltern_;
};

}  // namespace tivora
