// The running development environment as one object: it creates and holds
// the shared plain objects and the six windows, and ends the program in the
// right order.
//
// Start (constructor), in this order:
//   0. Qt's own texts (file and folder dialogs, message box buttons, the
//      context menus of edit fields) become German: Qt's catalog
//      "qtbase_de" from its translations folder is installed for as long as
//      the program object lives (without it they stay English);
//   1. the command-line argument is made absolute against the current folder;
//   2. the program folder is chosen (the executable's folder, or a per-user
//      data folder with copies of the tv_* folders when that one is
//      read-only) and becomes the process's program folder and current
//      folder;
//   3. the shared objects: Einstellungen, Meldungsliste, Controller_Tabelle
//      with Controller_Auswahl, Debug_Marken, the variable-list hooks, the
//      windowed compiler host (Fenster_Host) and the compile road
//      (Uebersetzung) over it;
//   4. the windows, each once: TForm_TV (main window; reads the settings
//      file and loads the main source), TEinstellungen_Form (applies the
//      font sizes), TForm_Neu, TForm_Debugger, TForm_Prommer, TForm_Device
//      (loads the controller table and writes "device_names.txt", whose
//      names go to the source highlighter). The programmer window fills the
//      programmer entry points of the context. A data file of the device or
//      programmer window that is missing or unreadable is named in the main
//      message list too.
// The main window is shown by Anzeigen(); the secondary windows are hidden
// until the tool bar shows them.
//
// Exit (Beenden, also run by the destructor): every secondary window writes
// its fields (Nebenfenster::Felder_zurueckschreiben), then the main window
// saves the sources and writes the settings file (TForm_TV::FormDestroy).
//
// A secondary window gets everything through the Programm_Kontext it is
// constructed with (settings fields, message list, controller table and
// selection, line marks, compiler host, variable-list hooks); windows of
// ide/ also get the main window. Tests create a Programm offscreen with
// Start_Optionen naming a temporary program folder and a file chooser that
// returns at once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/uebersetzung.h"
#include "ide/fenster_host.h"
#include "ide/kern/einstellungen.h"
#include "ide/kern/meldungsliste.h"
#include "ide/kern/programm_kontext.h"
#include "tools/controller_auswahl.h"
#include "tools/controller_tabelle.h"
#include "tools/debug_marken.h"
#include "tools/ports.h"

class QTranslator;

namespace tivora {

class TForm_TV;
class TEinstellungen_Form;
class TForm_Neu;
class TForm_Debugger;
class TForm_Prommer;
class TForm_Device;

struct Start_Optionen {
  // The command-line arguments after the program name; the first names the
  // main source.
  std::vector<std::string> Argumente;
  // The current folder at start; a relative argument is taken from it.
  // Empty: the process's current folder.
  std::filesystem::path Arbeitsordner;
  // The folder holding the tv_* data folders. Empty: the executable's folder
  // (or TIVORA_PROGRAMMVERZEICHNIS).
  std::filesystem::path Programmordner;
  // Whether that folder is writable; empty: tested on the file system.
  std::function<bool(const std::filesystem::path&)> Beschreibbar;
  // The per-user data folder used when it is not. Empty: Benutzer_Datenordner().
  std::filesystem::path Datenordner;
  // Whether the process changes into the program folder.
  bool Ordner_wechseln = true;
  // Asks for the main source on a first start without an argument. Empty:
  // the file-open dialog.
  std::function<std::filesystem::path(const std::filesystem::path& startordner)> Datei_waehlen;
  // The serial ports the programmer window lists. Empty: the system's.
  std::shared_ptr<Port_Liste_Quelle> Ports;
};

class Programm {
 public:
  explicit Programm(Start_Optionen optionen);
  ~Programm();
  Programm(const Programm&) = delete;
  Programm& operator=(const Programm&) = delete;

  // Shows the main window.
  void Anzeigen();
  // The exit steps; runs once (the destructor runs it when it was not).
  void Beenden();

  Programm_Kontext& Kontext() { return kontext_; }
  tivora::Einstellungen& Einstellungen() { return einstellungen_; }
  Meldungsliste& Meldungen() { return meldungen_; }
  Controller_Tabelle& Controller() { return controller_; }
  Controller_Auswahl& Auswahl() { return auswahl_; }
  Debug_Marken& Marken() { return debug_marken_; }
  Variablenliste_Haken& Variablen() { return variablen_; }
  Programmer_Haken& Programmer() { return programmer_haken_; }
  Debugger_Haken& Debugger() { return debugger_haken_; }
  Fenster_Host& Host() { return host_; }
  tivora::Uebersetzung& Uebersetzung() { return *uebersetzung_; }

  TForm_TV& Form_TV() { return *form_tv_; }
  TEinstellungen_Form& Einstellungen_Form() { return *einstellungen_form_; }
  TForm_Neu& Form_Neu() { return *form_neu_; }
  TForm_Debugger& Form_Debugger() { return *form_debugger_; }
  TForm_Prommer& Form_Prommer() { return *form_prommer_; }
  TForm_Device& Form_Device() { return *form_device_; }

 private:
  // The names of "device_names.txt" become the source highlighter's
  // controller names.
  void Controller_Namen_laden();
  // The device and programmer windows' complaints about their data files
  // (missing, unreadable, not writable) go to the main message list too.
  void Datenfehler_melden();

  std::unique_ptr<QTranslator> qt_texte_;  // installed while it exists
  tivora::Einstellungen einstellungen_;
  Meldungsliste meldungen_;
  Controller_Tabelle controller_;
  Controller_Auswahl auswahl_;
  Debug_Marken debug_marken_;
  Variablenliste_Haken variablen_;
  Programmer_Haken programmer_haken_;
  Debugger_Haken debugger_haken_;
  Fenster_Host host_;
  std::unique_ptr<tivora::Uebersetzung> uebersetzung_;
  Programm_Kontext kontext_;

  std::unique_ptr<TForm_TV> form_tv_;
  // Children of the main window, deleted before it.
  std::unique_ptr<TEinstellungen_Form> einstellungen_form_;
  std::unique_ptr<TForm_Neu> form_neu_;
  std::unique_ptr<TForm_Debugger> form_debugger_;
  std::unique_ptr<TForm_Prommer> form_prommer_;
  std::unique_ptr<TForm_Device> form_device_;
  bool beendet_ = false;
};

}  // namespace tivora
