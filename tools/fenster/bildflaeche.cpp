#include "tools/fenster/bildflaeche.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <system_error>

namespace tivora {

namespace {

QPixmap Weisse_Flaeche(QSize groesse) {
  QPixmap flaeche(groesse);
  flaeche.fill(Qt::white);
  QPainter maler(&flaeche);
  maler.setPen(Qt::black);
  maler.drawRect(0, 0, groesse.width() - 1, groesse.height() - 1);
  return flaeche;
}

// The cache key of a picture file as it stands on disk, fitted into
// `groesse`: a file written anew gets another key.
QString Schluessel(const std::filesystem::path& datei, QSize groesse) {
  std::error_code ec;
  const auto zeit = std::filesystem::last_write_time(datei, ec);
  if (ec) return {};
  const auto bytes = std::filesystem::file_size(datei, ec);
  if (ec) return {};
  return QStringLiteral("tivora_bild|%1|%2x%3|%4|%5")
      .arg(QString::fromStdString(datei.string()))
      .arg(groesse.width())
      .arg(groesse.height())
      .arg(static_cast<qint64>(zeit.time_since_epoch().count()))
      .arg(static_cast<qulonglong>(bytes));
}

}  // namespace

QPixmap Bild_einpassen(const std::filesystem::path& datei, QSize groesse) {
  if (datei.empty()) return Weisse_Flaeche(groesse);
  // The windows show their picture anew whenever the selection is
  // announced, after every compile too; decoding a large picture file each
  // time took longer than the compile. A fitted picture is kept while its
  // file is unchanged.
  const QString schluessel = Schluessel(datei, groesse);
  QPixmap flaeche;
  if (!schluessel.isEmpty() && QPixmapCache::find(schluessel, &flaeche)) return flaeche;

  const QImage bild(QString::fromStdString(datei.string()));
  if (bild.isNull()) return Weisse_Flaeche(groesse);
  flaeche = QPixmap(groesse);
  flaeche.fill(Qt::white);
  {
    QPainter maler(&flaeche);
    const QImage passend =
        bild.size().boundedTo(groesse) == bild.size()
            ? bild
            : bild.scaled(groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    maler.drawImage((groesse.width() - passend.width()) / 2, (groesse.height() - passend.height()) / 2, passend);
  }
  if (!schluessel.isEmpty()) QPixmapCache::insert(schluessel, flaeche);
  return flaeche;
}

}  // namespace tivora
