/*
 * Mirrors a Meldungsliste in a list widget: the constructor copies its present lines, then
 * registers an observer whose reports update the widget item by item.
 */
#include "tools/fenster/meldungen_liste.h"

#include "tools/fenster/zeilenbreite.h"

namespace tivora {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

Meldungen_Liste::Meldungen_Liste(Meldungsliste& liste, QWidget* parent) : QListWidget(parent), liste_(liste) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setItemDelegate(new Zeilenbreite_Delegat(*this));
  for (const std::string& zeile : liste_.Zeilen()) addItem(Q(zeile));
  liste_.Beobachter_setzen([this](Meldungsliste::Aenderung a) { Geaendert(a); });
}

void Meldungen_Liste::Geaendert(Meldungsliste::Aenderung a) {
  switch (a) {
    case Meldungsliste::Aenderung::geleert:
      clear();
      return;
    case Meldungsliste::Aenderung::angehaengt:
      // An appended line is the list's last, so only that one is read.
      addItem(Q(liste_.Zeile(liste_.Anzahl() - 1)));
      scrollToBottom();
      return;
    case Meldungsliste::Aenderung::ersetzt:
      // A replace while the view is empty first adds a blank item, so item(count() - 1) exists to
      // take the text.
      if (count() == 0) addItem(QString());
      item(count() - 1)->setText(Q(liste_.Zeile(liste_.Anzahl() - 1)));
      scrollToBottom();
      return;
    case Meldungsliste::Aenderung::ans_Ende:
      scrollToBottom();
      return;
  }
}

}  // namespace tivora
