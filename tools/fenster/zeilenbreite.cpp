/*
 * Gives every row of a list view the width of its widest row, so the view scrolls sideways to the
 * end of its longest line. The constructor connects to the list's model. Inserted or changed rows
 * are measured one by one and can only widen the cached width. A reset, removed rows or a new
 * layout mark the width stale, and the next call of Breite measures all rows again.
 */
#include "tools/fenster/zeilenbreite.h"

#include <QListView>
#include <QStyle>
#include <algorithm>

namespace tivora {

Zeilenbreite_Delegat::Zeilenbreite_Delegat(QListView& liste, int zeilenhoehe)
    : QStyledItemDelegate(&liste), liste_(liste), zeilenhoehe_(zeilenhoehe) {
  // The model is taken once, here, so the list must already have its model, and a model set later
  // is not followed.
  const QAbstractItemModel* modell = liste.model();
  const auto neu_messen = [this] { veraltet_ = true; };
  // Only top-level rows count, since the width is measured over column 0 of top-level rows.
  connect(modell, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& eltern, int erste, int letzte) {
    if (!eltern.isValid()) Zeilen_messen(erste, letzte, false);
  });
  // A changed row may widen the list without Qt laying it out again, hence the relayout request.
  connect(modell, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& von, const QModelIndex& bis) { Zeilen_messen(von.row(), bis.row(), true); });
  // Removed rows or a reset can make the list narrower, which incremental measuring cannot see, so
  // the width is measured from scratch on the next call.
  connect(modell, &QAbstractItemModel::modelReset, this, neu_messen);
  connect(modell, &QAbstractItemModel::rowsRemoved, this, neu_messen);
  connect(modell, &QAbstractItemModel::layoutChanged, this, neu_messen);
}

int Zeilenbreite_Delegat::Breite() const {
  // The flag is cleared before measuring, so a call of Breite made during the measurement returns
  // the partial width and does not measure again.
  if (veraltet_) {
    veraltet_ = false;
    breite_ = 0;
    const QAbstractItemModel* modell = liste_.model();
    for (int i = 0, n = modell->rowCount(); i < n; ++i) breite_ = std::max(breite_, Zeile_messen(modell->index(i, 0)));
  }
  return breite_;
}

QSize Zeilenbreite_Delegat::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The width ignores `option`: every row gets the one cached width, and the height is the fixed
  // one or the style's.
  const int hoehe = zeilenhoehe_ > 0 ? zeilenhoehe_ : QStyledItemDelegate::sizeHint(option, index).height();
  return {Breite(), hoehe};
}

int Zeilenbreite_Delegat::Zeile_messen(const QModelIndex& index) const {
  // Built from the list itself because Breite has no style option to pass; font, icon size and
  // alignment follow the view.
  QStyleOptionViewItem option;
  option.initFrom(&liste_);
  option.widget = &liste_;
  option.font = liste_.font();
  option.fontMetrics = QFontMetrics(option.font);
  const int symbol = liste_.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &liste_);
  option.decorationSize = liste_.iconSize().isValid() ? liste_.iconSize() : QSize(symbol, symbol);
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  return QStyledItemDelegate::sizeHint(option, index).width();
}

void Zeilenbreite_Delegat::Zeilen_messen(int erste, int letzte, bool auslegen) {
  // While stale, the full measurement pending in Breite will include these rows anyway.
  if (veraltet_) return;
  int breite = breite_;
  const QAbstractItemModel* modell = liste_.model();
  for (int i = erste; i <= letzte; ++i) breite = std::max(breite, Zeile_messen(modell->index(i, 0)));
  // Narrower rows leave the cached width as it is; it only grows here.
  if (breite <= breite_) return;
  breite_ = breite;
  if (auslegen) liste_.doItemsLayout();
}

}  // namespace tivora
