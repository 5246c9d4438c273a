/*
 * Converts the texts to Qt strings and compares them with the combo's current items, rebuilding
 * the box only when they differ.
 */
#include "tools/fenster/listeneintraege.h"

#include <QComboBox>
#include <QStringList>

namespace tivora {

void Eintraege_setzen(QComboBox& combo, const std::vector<std::string>& texte) {
  QStringList eintraege;
  for (const std::string& t : texte) eintraege << QString::fromStdString(t);
  QStringList bisher;
  for (int i = 0; i < combo.count(); ++i) bisher << combo.itemText(i);
  // Equal lists return early, so clear() never resets the current index.
  if (bisher == eintraege) return;
  combo.clear();
  combo.addItems(eintraege);
}

}  // namespace tivora
