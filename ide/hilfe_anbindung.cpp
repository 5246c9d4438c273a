#include "ide/hilfe_anbindung.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace tivora {

bool Desktop_Hilfe_Oeffner::Seite_oeffnen(const std::filesystem::path& datei, const std::string&) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(datei.string())));
}

void Hilfe_Meldungsbox::Meldung_zeigen(const std::string& text) {
  QMessageBox::information(eltern_, QStringLiteral("TIVORA"), QString::fromStdString(text), QMessageBox::Ok);
}

}  // namespace tivora
