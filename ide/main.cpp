// tivora: the development environment. An optional argument names the main
// source file to open.

#include <QApplication>

#include <string>
#include <vector>

#include "ide/programm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TIVORA"));

  tivora::Start_Optionen optionen;
  for (int i = 1; i < argc; ++i) optionen.Argumente.emplace_back(argv[i]);
  tivora::Programm programm(std::move(optionen));
  programm.Anzeigen();
  const int status = QApplication::exec();
  programm.Beenden();
  return status;
}
