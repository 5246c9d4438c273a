#include "ide/meldungsliste_ansicht.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <chrono>

#include "ide/kern/textkodierung.h"
#include "tools/fenster/zeilenbreite.h"

namespace tivora {

// The list as a Qt model; the list itself stays the only copy of the lines.
class Meldungsliste_Modell : public QAbstractListModel {
 public:
  explicit Meldungsliste_Modell(Meldungsliste& liste, QObject* parent)
      : QAbstractListModel(parent), liste_(liste), zeilen_(static_cast<int>(liste.Anzahl())) {}

  int rowCount(const QModelIndex& eltern) const override { return eltern.isValid() ? 0 : zeilen_; }

  QVariant data(const QModelIndex& index, int rolle) const override {
    if (!index.isValid() || index.row() >= zeilen_) return {};
    const auto i = static_cast<std::size_t>(index.row());
    if (rolle == Qt::DisplayRole) {
      const std::string& t = liste_.Zeile(i);
      // Lines that quote an old source file may hold Windows-1252 bytes.
      return Ist_UTF8(t) ? QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()))
                         : QString::fromUtf8(Windows1252_zu_UTF8(t).c_str());
    }
    if (rolle == Qt::ForegroundRole) return Meldungsliste_Ansicht::Farbe(liste_.Zeichenfarbe(i));
    return {};
  }

  // The list has changed already; bring the row count in line with it.
  void Abgleichen(Meldungsliste::Aenderung a) {
    const int neu = static_cast<int>(liste_.Anzahl());
    if (a == Meldungsliste::Aenderung::geleert || neu < zeilen_) {
      beginResetModel();
      zeilen_ = neu;
      endResetModel();
    } else if (neu > zeilen_) {
      beginInsertRows({}, zeilen_, neu - 1);
      zeilen_ = neu;
      endInsertRows();
    } else if (a == Meldungsliste::Aenderung::ersetzt && zeilen_ > 0) {
      emit dataChanged(index(zeilen_ - 1), index(zeilen_ - 1));
    }
  }

 private:
  Meldungsliste& liste_;
  int zeilen_;
};

// Draws one line: the background (selection colour for the selected line),
// then the text in the line's own colour, the selected line too, at the
// item's left and top edge. Every line is as wide as the longest, so the
// list scrolls sideways to its end.
class Meldungsliste_Ansicht::Zeichner : public Zeilenbreite_Delegat {
 public:
  explicit Zeichner(Meldungsliste_Ansicht& ansicht) : Zeilenbreite_Delegat(ansicht, ansicht.Zeilenhoehe()) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool gewaehlt = option.state & QStyle::State_Selected;
    p->fillRect(option.rect, gewaehlt ? option.palette.highlight() : option.palette.base());
    p->setFont(option.font);
    p->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    p->drawText(option.rect.adjusted(EINZUG, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                index.data(Qt::DisplayRole).toString());
  }

 protected:
  int Zeile_messen(const QModelIndex& index) const override {
    return EINZUG + Liste().fontMetrics().horizontalAdvance(index.data(Qt::DisplayRole).toString()) + EINZUG;
  }

 private:
  static constexpr int EINZUG = 2;
};

QColor Meldungsliste_Ansicht::Farbe(uint32_t wert) {
  return QColor(static_cast<int>(wert & 0xFF), static_cast<int>((wert >> 8) & 0xFF),
                static_cast<int>((wert >> 16) & 0xFF));
}

Meldungsliste_Ansicht::Meldungsliste_Ansicht(Meldungsliste& liste, QWidget* parent)
    : QListView(parent), liste_(liste), modell_(new Meldungsliste_Modell(liste, this)) {
  setObjectName(QStringLiteral("ListBox_Meldungen"));
  setModel(modell_);
  zeichner_ = new Zeichner(*this);
  setItemDelegate(zeichner_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  liste_.Beobachter_setzen([this](Meldungsliste::Aenderung a) { Geaendert(a); });
}

Meldungsliste_Ansicht::~Meldungsliste_Ansicht() { liste_.Beobachter_setzen({}); }

void Meldungsliste_Ansicht::Schrift_setzen(const QFont& schrift, int zeilenhoehe) {
  setFont(schrift);
  // Never lower than the font itself, so no line is cut off.
  zeilenhoehe_ = std::max(zeilenhoehe, QFontMetrics(schrift).height());
  zeichner_->Zeilenhoehe_setzen(zeilenhoehe_);
  // The uniform item size is measured again only after a reset.
  modell_->Abgleichen(Meldungsliste::Aenderung::geleert);
  viewport()->update();
}

void Meldungsliste_Ansicht::Geaendert(Meldungsliste::Aenderung a) {
  modell_->Abgleichen(a);
  switch (a) {
    case Meldungsliste::Aenderung::angehaengt:
      if (sofort_) {
        scrollToBottom();
        Zeichnen(a);
      }
      break;
    case Meldungsliste::Aenderung::ersetzt:
      if (sofort_) scrollToBottom();
      Zeichnen(a);
      break;
    case Meldungsliste::Aenderung::ans_Ende:
      if (liste_.Anzahl() > 0)
        scrollTo(modell_->index(static_cast<int>(liste_.Anzahl()) - 1), QAbstractItemView::PositionAtTop);
      break;
    default:
      break;
  }
}

void Meldungsliste_Ansicht::Zeichnen(Meldungsliste::Aenderung a) {
  const auto jetzt = std::chrono::steady_clock::now();
  if (sofort_ && a == letzte_sofort_ && jetzt - gezeichnet_ < BILDABSTAND) {
    viewport()->update();
    return;
  }
  letzte_sofort_ = a;
  viewport()->repaint();
  gezeichnet_ = std::chrono::steady_clock::now();
}

}  // namespace tivora
