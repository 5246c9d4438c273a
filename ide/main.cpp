// tivora: the development environment. An optional argument names the main
// source file to open.
//
// SIGTERM, SIGINT and SIGHUP (logout, a terminal closed) end the program as
// its "Beenden" button does, so the sources and the settings are saved; a
// file that cannot be written then is told on the error output.

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <string>
#include <vector>

#include "ide/hauptfenster.h"
#include "ide/programm.h"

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
  // Ended by a signal (logout, shutdown): no one may be there to close a
  // box, so a file that could not be written is told on the error output.
  if (durch_signal)
    programm.Form_TV().Beenden_Meldung_setzen([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
  programm.Beenden();
  return status;
}
