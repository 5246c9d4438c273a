// The journeys of a user through the running program, in a real X server:
// one program object per journey (two for the first start), its real
// windows shown, driven by mouse clicks and key presses on the real widgets.
// Only the outside world is stood in for: the answer of the open dialog, the
// folder dialog and the overwrite question, the help's browser, the list of
// serial ports, and message boxes that would wait for a click. The
// programmer on the serial port is the STK500 peer on a pseudo-terminal,
// run by the real avrdude; a board is a simulated controller.
//
// Every window a journey passes through is photographed into the folder
// that TIVORA_REISE_BILDER names (else a folder in the temporary folder),
// as "reise<N>_<NN>_<what>.png".
#pragma once

#include <QImage>
#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ide/hauptfenster.h"
#include "ide/kern/neue_datei.h"
#include "tests/ide/ide_fixture.h"
#include "tests/prommer/prommer_umgebung.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QWidget;

namespace tivora {
class Editor;
class TForm_Prommer;
}  // namespace tivora

namespace tivora::test {

// The answers a user gives to the new-program dialog's folder dialog and
// overwrite question.
struct Neu_Antworten : Neu_Rueckfragen {
  std::filesystem::path ordner;  // empty: the dialog is cancelled
  bool ueberschreiben = false;
  int ordner_dialoge = 0;
  std::vector<std::string> fragen;

  bool Ueberschreiben_bestaetigen(const std::string& frage) override {
    fragen.push_back(frage);
    return ueberschreiben;
  }
  std::optional<std::filesystem::path> Ordner_waehlen(const std::filesystem::path&) override {
    ++ordner_dialoge;
    if (ordner.empty()) return std::nullopt;
    return ordner;
  }
};

class Reise : public IDE_Test {
 protected:
  // How long a run of the programming tool or a wait for the board may take.
  static constexpr std::chrono::milliseconds FRIST{60'000};

  void SetUp() override;
  void TearDown() override;

  // Writes the settings file bin/TIVORA.ini.
  void Einstellungsdatei(const std::string& text);
  // Starts the program as its executable does (the open dialog of a first
  // start answered with `gewaehlt`) and shows the main window. The help,
  // the new-program dialog and the debugger ask the stand-ins below.
  Programm& Starten_und_zeigen(const std::filesystem::path& gewaehlt = {});
  TForm_TV& Haupt() { return p_->Form_TV(); }

  // --- What a user does ---
  void Werkzeug_klicken(Werkzeugknopf knopf);
  static void Klicken(QAbstractButton& knopf);
  // Replaces the text of an edit: a click into it, all selected, typed.
  static void Tippen(QLineEdit& feld, const QString& text);
  // Opens the combo box's list with F4 and clicks entry `index`.
  static void Waehlen(QComboBox& combo, int index);
  // The entry of the combo box whose text is `text`, picked as above.
  static void Waehlen(QComboBox& combo, const QString& text);
  static void Tab_waehlen(QTabWidget& seiten, int index);
  // A click on the check box of entry `zeile`.
  static void Haken(QListWidget& liste, int zeile);
  // A click into the marks margin of the editor beside line `zeile` (1-based).
  static void Rand_klicken(Editor& e, int zeile);
  // A click into the text between the characters `spalte` - 1 and `spalte`
  // (1-based, `spalte` = 1 before the first) of line `zeile` (1-based).
  static void In_Text_klicken(Editor& e, int zeile, int spalte);
  // Types the lines, each ended with the Return key.
  static void Zeilen_tippen(Editor& e, const std::vector<QString>& zeilen);

  // Lets the windows run until `fertig` holds; false after `frist`.
  static bool Warten_bis(const std::function<bool()>& fertig, std::chrono::milliseconds frist = FRIST);

  // --- The programmer window ---
  // Shows it from the tool bar, picks the STK500 (version 1) in its list
  // and, after "Ports neu einlesen", the peer's port.
  TForm_Prommer& Programmer_einrichten(const std::string& peer_port);
  // Clicks a command of the programmer window and waits until its run of
  // avrdude has ended.
  void Prommer_Befehl(QAbstractButton& knopf);
  QStringList Prommer_Meldungen();

  // --- What the windows show ---
  std::string Meldungen() const;  // the main message list, one line each
  bool Gemeldet(const std::string& zeile) const;
  int Lampe();

  // Photographs a shown window as it is painted now and checks that the
  // picture is not blank.
  QImage Foto(QWidget& fenster, const std::string& name);
  // Several shown windows side by side as they stand on the screen, on a
  // plain background.
  QImage Foto(std::initializer_list<QWidget*> fenster, const std::string& name);

  // The flash the peer holds as an Intel HEX file of the test folder.
  std::filesystem::path Peer_Abbild(const std::vector<uint8_t>& flash, const std::string& name);

  std::shared_ptr<Feste_Ports> port_liste_ = std::make_shared<Feste_Ports>();
  Neu_Antworten neu_antworten_;            // the new-program dialog's questions
  std::vector<QString> debugger_meldungen_;  // the debugger's message boxes
  std::filesystem::path startordner_;  // where the open dialog of a first start began
  std::filesystem::path bilder_;       // where the photographs go

 private:
  QImage Foto_pruefen_und_speichern(const QImage& bild, const std::string& name);
};

// Every photograph of a window must show something: at least this many
// colours.
inline constexpr int MINDEST_FARBEN = 16;

}  // namespace tivora::test
