// Whether a line of a list can be read to its end, judged from what the
// list paints: scrolled as far right as it goes, the line's ink ends inside
// the visible part (background after it, not the list's edge), and from its
// first to its last painted pixel the line is as long as its text.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QListView>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tivora::test {

// The leftmost and rightmost column of the viewport where row `r` of the
// picture holds ink (a pixel unlike the list's base colour); (-1, -1)
// without any.
inline std::pair<int, int> Tinte_in_Zeile(const QImage& bild, const QRect& r, const QColor& grund) {
  int links = -1, rechts = -1;
  for (int x = 0; x < bild.width(); ++x)
    for (int y = std::max(0, r.top()); y <= std::min(bild.height() - 1, r.bottom()); ++y) {
      const QColor c = bild.pixelColor(x, y);
      if (std::abs(c.red() - grund.red()) + std::abs(c.green() - grund.green()) + std::abs(c.blue() - grund.blue()) <
          120)
        continue;
      if (links < 0) links = x;
      rechts = x;
      break;
    }
  return {links, rechts};
}

inline ::testing::AssertionResult Zeilenende_lesbar(QListView& liste, int zeile) {
  const QModelIndex index = liste.model()->index(zeile, 0);
  const QString text = index.data(Qt::DisplayRole).toString();
  // No selection and no current row: nothing but the text is painted.
  liste.selectionModel()->clear();
  liste.scrollTo(index);
  QScrollBar& quer = *liste.horizontalScrollBar();
  const QColor grund = liste.palette().color(QPalette::Base);

  quer.setValue(0);
  QApplication::processEvents();
  const int anfang = Tinte_in_Zeile(liste.viewport()->grab().toImage(), liste.visualRect(index), grund).first;
  quer.setValue(quer.maximum());
  QApplication::processEvents();
  const QImage bild = liste.viewport()->grab().toImage();
  const int ende = Tinte_in_Zeile(bild, liste.visualRect(index), grund).second;

  const int breite = QFontMetrics(liste.font()).horizontalAdvance(text);
  const int zeichen = QFontMetrics(liste.font()).horizontalAdvance(QLatin1Char('M'));
  const int gemalt = ende + quer.value() - anfang;
  if (anfang < 0 || ende < 0) return ::testing::AssertionFailure() << "row " << zeile << " is not painted";
  if (breite <= liste.viewport()->width())
    return ::testing::AssertionFailure() << "the line (" << breite << " px) is not longer than the list is wide ("
                                         << liste.viewport()->width() << " px)";
  if (ende >= bild.width() - 2)
    return ::testing::AssertionFailure() << "scrolled to the right end (" << quer.value()
                                         << "), the line still reaches the list's edge: it is cut";
  if (gemalt < breite - 2 * zeichen)
    return ::testing::AssertionFailure() << "painted " << gemalt << " px of a line of " << breite << " px";
  return ::testing::AssertionSuccess();
}

}  // namespace tivora::test
