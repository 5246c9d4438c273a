#include "tools/fenster/bildflaeche.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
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

int Kleinste_Schrift(const QImage& bild) {
  bool zahl = false;
  const int pixel = bild.text(QStringLiteral("Kleinste_Schrift")).toInt(&zahl);
  return zahl && pixel > 0 ? pixel : 0;
}

double Anzeigemassstab(QSize bild, QSize flaeche, int schrift) {
  if (bild.isEmpty()) return 1.0;
  const double passend = std::min({1.0, static_cast<double>(flaeche.width()) / bild.width(),
                                   static_cast<double>(flaeche.height()) / bild.height()});
  if (schrift <= 0) return passend;
  return std::min(1.0, std::max(passend, static_cast<double>(MIN_SCHRIFT_PIXEL) / schrift));
}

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
  const double massstab = Anzeigemassstab(bild.size(), groesse, Kleinste_Schrift(bild));
  QImage passend = bild;
  if (bild.size().boundedTo(groesse) != bild.size() && massstab == Anzeigemassstab(bild.size(), groesse, 0)) {
    passend = bild.scaled(groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  } else if (massstab < 1.0) {
    // Rounded up, so that the smallest text keeps its least size.
    passend = bild.scaled(static_cast<int>(std::ceil(bild.width() * massstab)),
                          static_cast<int>(std::ceil(bild.height() * massstab)), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
  }
  const QSize gesamt = groesse.expandedTo(passend.size());
  flaeche = QPixmap(gesamt);
  flaeche.fill(Qt::white);
  {
    QPainter maler(&flaeche);
    maler.drawImage((gesamt.width() - passend.width()) / 2, (gesamt.height() - passend.height()) / 2, passend);
  }
  if (!schluessel.isEmpty()) QPixmapCache::insert(schluessel, flaeche);
  return flaeche;
}

}  // namespace tivora
