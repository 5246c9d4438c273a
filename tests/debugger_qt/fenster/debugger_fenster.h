// The debugger window as a user drives it: a program object in a temporary
// program folder, the main window shown, and helpers that press the real
// buttons, tick the real check boxes, pick real combo items, type into the
// port field and click the main editor's gutter. Also a bare pseudo-terminal
// to stand in for a board that says only what a test writes.
#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/uebersetzung.h"
#include "tests/ide/ide_fixture.h"

class QAbstractButton;
class QComboBox;
class QListWidget;

namespace tivora {
class Editor;
class TForm_Debugger;
}  // namespace tivora

namespace tivora::test {

// A pseudo-terminal whose slave path the debugger opens like a port; the
// test reads and writes the other end.
class Pty_Gegenstelle {
 public:
  Pty_Gegenstelle();
  ~Pty_Gegenstelle();
  Pty_Gegenstelle(const Pty_Gegenstelle&) = delete;
  Pty_Gegenstelle& operator=(const Pty_Gegenstelle&) = delete;

  const std::string& Pfad() const { return pfad_; }
  void Schreiben(const std::string& bytes);
  // What the host sent so far (does not wait).
  std::string Lesen();
  // The baud rate the host set on the line (as a number, 0 when unknown).
  int Baudrate() const;

 private:
  int master_ = -1;
  std::string pfad_;
};

// The number of open file descriptors of this process.
std::size_t Offene_Dateien();

class Debugger_Fenster : public IDE_Test {
 protected:
  // Writes `quelle` as p/prog.pas with the shipped SYSTEM.INC beside it and
  // a settings file (main window at 0,0 900x700, debugger window at
  // `links`, `oben`, baud index `baud_index`), starts the program and
  // shows the main window.
  Programm& Mit_Programm(const std::string& quelle, int links = 910, int oben = 0, int baud_index = 5,
                         const std::string& com_port = "/dev/ttyS9");
  TForm_Debugger& D();

  // The tool button "Debugger" of the main window.
  void Debugger_oeffnen();
  void Klicken(QAbstractButton& knopf);
  // A click into the marks margin of the editor beside line `zeile` (1-based).
  void Rand_klicken(Editor& e, int zeile);
  // A click on the check box of item `zeile` of the list.
  void Haken_klicken(QListWidget& liste, int zeile);
  // A click beside the items of the list.
  void Neben_die_Eintraege_klicken(QListWidget& liste);
  // Opens the combo box's list and clicks item `index`.
  void Eintrag_waehlen(QComboBox& combo, int index);
  // Replaces the text of the editable combo box by typing.
  void Tippen(QComboBox& combo, const QString& text);
  // A click on the tab of page `seite`.
  void Seite_waehlen(int seite);

  // Compiles the main source as the compile command does (through
  // TForm_TV::Compiler_starten); on failure the message list is the reason.
  ::testing::AssertionResult Kompilieren(const Uebersetzungs_Optionen& optionen,
                                         Uebersetzungs_Ergebnis* ergebnis = nullptr);

  // Lets the event loop run until `fertig` holds; false after `frist`.
  static bool Warten_bis(const std::function<bool()>& fertig,
                         std::chrono::milliseconds frist = std::chrono::seconds(20));

  // The message list: each line with the palette code of its colour (0
  // when it has none of the twelve).
  std::vector<std::pair<std::string, int32_t>> Meldungen_mit_Farbcode() const;
  std::vector<std::string> Terminal_Zeilen();
  // The names of the checked items, as they stand in the list.
  std::vector<std::string> Haken();
  std::vector<std::string> Checked_Liste() const;
  // The line (0-based) where the main editor's selection starts; -1 without one.
  int Markierte_Zeile();

  std::vector<QString> fehlermeldungen_;  // what the window would show in a message box
};

}  // namespace tivora::test
