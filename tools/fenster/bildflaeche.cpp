#include "tools/fenster/bildflaeche.h"

#include <QImage>
#include <QPainter>

namespace tivora {

QPixmap Bild_einpassen(const std::filesystem::path& datei, QSize groesse) {
  QPixmap flaeche(groesse);
  flaeche.fill(Qt::white);
  QPainter maler(&flaeche);
  const QImage bild = datei.empty() ? QImage() : QImage(QString::fromStdString(datei.string()));
  if (bild.isNull()) {
    maler.setPen(Qt::black);
    maler.drawRect(0, 0, groesse.width() - 1, groesse.height() - 1);
    return flaeche;
  }
  const QImage passend =
      bild.size().boundedTo(groesse) == bild.size()
          ? bild
          : bild.scaled(groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  maler.drawImage((groesse.width() - passend.width()) / 2, (groesse.height() - passend.height()) / 2, passend);
  return flaeche;
}

}  // namespace tivora
