// Helpers for the tests of the device and programmer windows: a program in
// a temporary folder whose serial ports come from the test, and real mouse
// and key events on combo boxes, check lists and tabs.
#pragma once

#include <QImage>
#include <QStringList>

#include <memory>
#include <string>

#include "tests/ide/ide_fixture.h"
#include "tests/prommer/prommer_umgebung.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;

namespace tivora::test {

class Zielwerkzeug_Test : public IDE_Test {
 protected:
  void SetUp() override;

  // Starts the program with a settings file: the main source p/<name>.pas
  // (written with `quelle` when not empty) and `abschnitte` as further
  // sections.
  Programm& Mit_Einstellungen(const std::string& abschnitte, const std::string& name = "test",
                              const std::string& quelle = "");

  // The controller table and the fuse descriptions become files of the
  // test (the shipped ones copied and linked), so a test can change them.
  void Eigene_Controller_Tabelle();
  void Controller_Tabelle_aendern(const std::string& alt, const std::string& neu);
  void Fuse_Datei(const std::string& name, const std::string& inhalt);

  std::shared_ptr<Feste_Ports> ports = std::make_shared<Feste_Ports>();
};

// Picks item `index` of a combo box as a user does: the list is opened and
// the item clicked.
void Auswaehlen(QComboBox& combo, int index);
// Clicks the check box of item `zeile`.
void Haken_klicken(QListWidget& liste, int zeile);
// Clicks the tab `index`.
void Tab_klicken(QTabWidget& seiten, int index);

QImage Bild(const QLabel& label);
QStringList Texte(const QComboBox& combo);
QStringList Texte(const QListWidget& liste);

}  // namespace tivora::test
