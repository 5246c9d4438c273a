#include "ide/hilfe_anbindung.h"

#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

#include <signal.h>

namespace tivora {

Desktop_Hilfe_Oeffner::Desktop_Hilfe_Oeffner(std::function<void(const std::filesystem::path&)> gescheitert)
    : gescheitert_(std::move(gescheitert)) {}

Desktop_Hilfe_Oeffner::~Desktop_Hilfe_Oeffner() {
  // Openers still running when the window goes are ended unheard; a
  // browser one of them has started stays open.
  for (QProcess* p : prozesse_.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
    p->disconnect();
    p->kill();
    p->waitForFinished(1000);
  }
}

bool Desktop_Hilfe_Oeffner::Seite_oeffnen(const std::filesystem::path& datei, const std::string& url) {
  const QString programm = QStandardPaths::findExecutable(QString::fromLatin1(OEFFNER));
  if (programm.isEmpty()) return false;
  auto* p = new QProcess(&prozesse_);
  p->setProgram(programm);
  p->setArguments({QString::fromStdString(url)});
  // The browser it starts may write for as long as it runs: its output goes
  // where ours goes, never into a pipe no one reads.
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->setStandardInputFile(QProcess::nullDevice());
  // This program ignores the file-size signal (main.cpp); the browser is
  // not to inherit that.
  p->setChildProcessModifier([] { ::signal(SIGXFSZ, SIG_DFL); });
  QObject::connect(p, &QProcess::finished, p, [this, p, datei](int status, QProcess::ExitStatus art) {
    --laufende_;
    p->deleteLater();
    if ((art != QProcess::NormalExit || status != 0) && gescheitert_) gescheitert_(datei);
  });
  p->start();
  if (!p->waitForStarted()) {
    delete p;
    return false;
  }
  ++laufende_;
  return true;
}

void Hilfe_Meldungsbox::Meldung_zeigen(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("TIVORA"), QString::fromStdString(text), QMessageBox::Ok,
                  eltern_);
  // A page's path in the text can be copied, to open it by hand.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace tivora
