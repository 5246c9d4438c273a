// Row width for lists of many lines of one height (messages, values, tool
// output). A list view with uniform item sizes takes the size of its first
// row for every row; a longer line further down is then cut at the list's
// edge, and no horizontal scroll bar ever reaches its end.
//
// Zeilenbreite_Delegat keeps the width of the widest row of its list's
// model, measured once per row as rows come or change (the whole model
// again only when it is reset or rows go), and gives every row that width:
// the list scrolls sideways to the end of its longest line. Install it on a
// view whose model is set; it follows that model.
#pragma once

#include <QStyledItemDelegate>

class QListView;

namespace tivora {

class Zeilenbreite_Delegat : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // `zeilenhoehe`: the height of every row; 0 takes the one the style
  // measures.
  explicit Zeilenbreite_Delegat(QListView& liste, int zeilenhoehe = 0);

  void Zeilenhoehe_setzen(int zeilenhoehe) { zeilenhoehe_ = zeilenhoehe; }
  // The width of the widest row, in pixels.
  int Breite() const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  // The width one row needs; by default what the style measures for it
  // (text, check box, margins) in the list's font.
  virtual int Zeile_messen(const QModelIndex& index) const;
  QListView& Liste() const { return liste_; }

 private:
  // Takes the rows `erste` to `letzte` into the width; a wider row lays the
  // list out again when `auslegen` (a changed row: Qt does not by itself).
  void Zeilen_messen(int erste, int letzte, bool auslegen);

  QListView& liste_;
  int zeilenhoehe_;
  // Measured over all rows when first asked after a reset (a derived
  // class's measure is there only once it is constructed).
  mutable int breite_ = 0;
  mutable bool veraltet_ = true;
};

}  // namespace tivora
