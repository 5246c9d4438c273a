// tivora: the development environment. An optional argument names the main
// source file to open.
//
// SIGTERM, SIGINT and SIGHUP (logout, a terminal closed) end the program as
// its "Beenden" button does, so the sources and the settings are saved; a
// file that cannot be written then is told on the error output. A
// file-size limit (ulimit -f) does not end it: a save that passes the limit
// fails and is told as any failed save.
//
// For measuring the start (bench/ide): with TIVORA_NACH_ERSTEM_BILD_BEENDEN
// set, the program writes one line to standard output as soon as the main
// window has been painted with its source for the first time,
//   "erstes Bild VmRSS=<kB> VmHWM=<kB>"
// (resident and peak resident memory then), and ends as "Beenden" does.

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ide/editor.h"
#include "ide/hauptfenster.h"
#include "ide/programm.h"
#include "platform/aufraeumen.h"

namespace {

int beenden_pipe[2] = {-1, -1};
bool durch_signal = false;

void Signal_empfangen(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(beenden_pipe[1], &c, 1);
}

// Turns the signals into a quit of the event loop.
void Signale_umleiten(QApplication& app) {
  if (::pipe(beenden_pipe) != 0) return;
  auto* melder = new QSocketNotifier(beenden_pipe[0], QSocketNotifier::Read, &app);
  QObject::connect(melder, &QSocketNotifier::activated, &app, [] {
    durch_signal = true;
    QApplication::quit();
  });
  struct sigaction sa {};
  sa.sa_handler = Signal_empfangen;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
}

// A field of /proc/self/status in kB; 0 when missing.
long Status_kB(const std::string& feld) {
  std::ifstream f("/proc/self/status");
  std::string zeile;
  while (std::getline(f, zeile))
    if (zeile.rfind(feld + ":", 0) == 0) return std::atol(zeile.c_str() + feld.size() + 1);
  return 0;
}

// Waits for the first paint of the main source editor; once that paint is
// on the screen (the event after it), reports and quits.
class Erstes_Bild : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && !gesehen_) {
      gesehen_ = true;
      QTimer::singleShot(0, qApp, [] {
        std::printf("erstes Bild VmRSS=%ld VmHWM=%ld\n", Status_kB("VmRSS"), Status_kB("VmHWM"));
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return false;
  }

 private:
  bool gesehen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TIVORA"));
  Signale_umleiten(app);
  tivora::plattform::Dateigrenze_als_Schreibfehler();

  tivora::Start_Optionen optionen;
  for (int i = 1; i < argc; ++i) optionen.Argumente.emplace_back(argv[i]);
  tivora::Programm programm(std::move(optionen));
  Erstes_Bild erstes_bild;
  if (qEnvironmentVariableIsSet("TIVORA_NACH_ERSTEM_BILD_BEENDEN"))
    programm.Form_TV().SynEdit_PAS().viewport()->installEventFilter(&erstes_bild);
  programm.Anzeigen();
  const int status = QApplication::exec();
  // Ended by a signal (logout, shutdown): no one may be there to close a
  // box, so a file that could not be written is told on the error output.
  if (durch_signal)
    programm.Form_TV().Beenden_Meldung_setzen([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
  programm.Beenden();
  return status;
}
