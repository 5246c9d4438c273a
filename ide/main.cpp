// tivora: the development environment. An optional argument names the main
// source file to open.
//
// SIGTERM, SIGINT and SIGHUP (logout, a terminal closed) end the program as
// its "Beenden" button does, so the sources and the settings are saved.

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include <string>
#include <vector>

#include "ide/programm.h"

namespace {

int beenden_pipe[2] = {-1, -1};

void Signal_empfangen(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(beenden_pipe[1], &c, 1);
}

// Turns the signals into a quit of the event loop.
void Signale_umleiten(QApplication& app) {
  if (::pipe(beenden_pipe) != 0) return;
  auto* melder = new QSocketNotifier(beenden_pipe[0], QSocketNotifier::Read, &app);
  QObject::connect(melder, &QSocketNotifier::activated, &app, [] { QApplication::quit(); });
  struct sigaction sa {};
  sa.sa_handler = Signal_empfangen;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TIVORA"));
  Signale_umleiten(app);

  tivora::Start_Optionen optionen;
  for (int i = 1; i < argc; ++i) optionen.Argumente.emplace_back(argv[i]);
  tivora::Programm programm(std::move(optionen));
  programm.Anzeigen();
  const int status = QApplication::exec();
  programm.Beenden();
  return status;
}
