/*
 * Helpers for the window tests. Setup hands the test's port list on to the fixture.
 * Mit_Einstellungen writes a main source and a settings file, then starts the program. The
 * controller table and the fuse folder can be swapped for copies that a test may edit. The free
 * functions drive combo boxes, check lists and tabs with real mouse and key events, and read back
 * label pictures and item texts.
 */
#include "tests/ide/zielwerkzeuge_hilfen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <fstream>

namespace tivora::test {

namespace fs = std::filesystem;

void Zielwerkzeug_Test::SetUp() {
  IDE_Test::SetUp();
  // ports_ is set only after the base setup has run, from the list the test fills through `ports`.
  ports_ = ports;
}

Programm& Zielwerkzeug_Test::Mit_Einstellungen(const std::string& abschnitte, const std::string& name,
                                               const std::string& quelle) {
  // Without `quelle` an empty program X is written. With the default name, p/test.pas becomes the
  // main source, and its folder is stored as source_path in [SYSTEM].
  const fs::path pas = Datei("p/" + name + ".pas", quelle.empty() ? "PROGRAM X;\nBEGIN\nEND X.\n" : quelle);
  Datei("bin/TIVORA.ini", "[SYSTEM]\nsource_path=" + pas.parent_path().string() + "\nsource_name=" + name +
                              "\n" + abschnitte);
  return Starten();
}

void Zielwerkzeug_Test::Eigene_Controller_Tabelle() {
  const fs::path device = programm_ / "tv_device";
  const fs::path quelle = fs::path(TV_QUELLORDNER) / "data" / "tv_device";
  // copy_file with default options fails when the target exists, so the old table is removed
  // first.
  fs::remove(device / "atmega_array.txt");
  fs::copy_file(quelle / "atmega_array.txt", device / "atmega_array.txt");
  // The fuse entry is replaced by a real folder with one link per shipped file. New files then
  // land in the test's folder, which Fuse_Datei checks for.
  fs::remove(device / "fuse");
  fs::create_directory(device / "fuse");
  for (const auto& d : fs::directory_iterator(quelle / "fuse"))
    fs::create_symlink(d.path(), device / "fuse" / d.path().filename());
}

void Zielwerkzeug_Test::Controller_Tabelle_aendern(const std::string& alt, const std::string& neu) {
  const fs::path tabelle = programm_ / "tv_device" / "atmega_array.txt";
  std::string text = Lesen(tabelle);
  // Only the first occurrence is replaced; a missing `alt` fails the test and leaves the table
  // unchanged.
  const auto stelle = text.find(alt);
  ASSERT_NE(stelle, std::string::npos) << alt;
  text.replace(stelle, alt.size(), neu);
  std::ofstream(tabelle, std::ios::binary) << text;
}

void Zielwerkzeug_Test::Fuse_Datei(const std::string& name, const std::string& inhalt) {
  // Never through the link into the source tree.
  ASSERT_FALSE(fs::is_symlink(programm_ / "tv_device" / "fuse")) << "erst Eigene_Controller_Tabelle()";
  std::ofstream(programm_ / "tv_device" / "fuse" / name, std::ios::binary) << inhalt;
}

void Auswaehlen(QComboBox& combo, int index) {
  // The popup can only open from a shown combo box.
  ASSERT_TRUE(combo.isVisible());
  ASSERT_LT(index, combo.count());
  // F4 opens the list like a click on the arrow, without the click's
  // release being taken as the choice.
  QTest::keyClick(&combo, Qt::Key_F4);
  QAbstractItemView* liste = combo.view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(liste->window()));
  const QRect feld = liste->visualRect(liste->model()->index(index, 0));
  // The mouse is moved onto the item before the click, so the item is current when the click
  // arrives.
  QTest::mouseMove(liste->viewport(), feld.center());
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
  // Lets the popup close. If it is still visible, the click did not pick an item.
  QApplication::processEvents();
  EXPECT_FALSE(liste->window()->isVisible());
}

void Haken_klicken(QListWidget& liste, int zeile) {
  QListWidgetItem* eintrag = liste.item(zeile);
  ASSERT_NE(eintrag, nullptr);
  QStyleOptionViewItem option;
  option.initFrom(liste.viewport());
  option.rect = liste.visualItemRect(eintrag);
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = eintrag->text();
  option.font = liste.font();
  // The check box is located with the style's own geometry for an item with a check box and text,
  // so the click toggles the box rather than only selecting the text.
  const QRect haken = liste.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &liste);
  QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, haken.center());
}

void Tab_klicken(QTabWidget& seiten, int index) {
  QTabBar* leiste = seiten.tabBar();
  QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(index).center());
}

// A label without a pixmap gives a null image.
QImage Bild(const QLabel& label) { return label.pixmap().toImage(); }

QStringList Texte(const QComboBox& combo) {
  QStringList t;
  for (int i = 0; i < combo.count(); ++i) t << combo.itemText(i);
  return t;
}

QStringList Texte(const QListWidget& liste) {
  QStringList t;
  for (int i = 0; i < liste.count(); ++i) t << liste.item(i)->text();
  return t;
}

}  // namespace tivora::test
