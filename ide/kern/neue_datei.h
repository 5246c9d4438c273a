// The new-program dialog without its window: creates the main source of a
// new program in a folder of the user's choice, either as a skeleton for a
// freely chosen controller (board 0) or as a copy of a board's ready program,
// copies the controller's register file and "SYSTEM.INC" beside it, and hands
// the new file to the main window.
//
// The window is a thin view: it forwards each user action to one event
// method below and redraws from the state accessors whenever the observer is
// told of a change. The main window and the device window are reached
// through `Neu_Hauptfenster`, the question box and the folder dialog through
// `Neu_Rueckfragen`.
//
// The board table, the templates, "SYSTEM.INC" and the register files are
// found below the data folder given at construction (tv_device,
// tv_templates, tv_register); the program passes its current folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/kern/board_tabelle.h"
#include "ide/kern/meldungsliste.h"

namespace tivora {

class Controller_Tabelle;
struct ATMEGA_Array_Record;
struct Einstellungen;

// What the dialog needs of the main window and of the device window.
class Neu_Hauptfenster {
 public:
  virtual ~Neu_Hauptfenster() = default;
  // The settings fields: the dialog reads source_path, source_name,
  // Board_Index and Device_Index and writes them.
  virtual Einstellungen& Einstellungsfelder() = 0;
  // Asked before anything of a new program is written: a text typed into
  // the main editor while no file belongs to it is saved or dropped as the
  // user chooses. False when the user cancelled (or the text could not be
  // saved): then nothing is written.
  virtual bool Text_ohne_Datei_sichern() = 0;
  // Makes the written file the main source: the program shown so far is
  // saved (when its file still exists) and its include tabs are saved and
  // closed, then source_path and source_name switch and the new source is
  // loaded. False, with the names unchanged, when the program shown so far
  // could not be kept.
  virtual bool Hauptquelle_wechseln(const std::filesystem::path& pas_datei) = 0;
  // The device window reads its controller table again (into the table
  // given to the dialog at construction; its messages go to its own list).
  virtual void ATMEGA_Array_einlesen() = 0;
};

// The dialog's questions to the user.
class Neu_Rueckfragen {
 public:
  virtual ~Neu_Rueckfragen() = default;
  // Question box with the buttons Yes and Cancel; true for Yes.
  virtual bool Ueberschreiben_bestaetigen(const std::string& frage) = 0;
  // Folder dialog opened at `start`; nullopt when the user cancels.
  virtual std::optional<std::filesystem::path> Ordner_waehlen(const std::filesystem::path& start) = 0;
};

class Neue_Datei {
 public:
  // All references outlive the dialog. `controller` is the device window's
  // table, read again by `hauptfenster.ATMEGA_Array_einlesen()`.
  Neue_Datei(std::filesystem::path datenordner, const Controller_Tabelle& controller,
             Neu_Hauptfenster& hauptfenster, Neu_Rueckfragen& rueckfragen);

  // ---- Events of the window -------------------------------------------
  // The dialog is shown: fields from the settings, board table and
  // controller table read again, both lists rebuilt and selected.
  void Anzeigen();
  // The user picked board `index` (-1 or out of range: none).
  void Board_gewaehlt(int32_t index);
  // The user picked controller list item `index` (-1 or out of range: none).
  void Controller_gewaehlt(int32_t index);
  // The user edited the folder field or the name field.
  void Pfad_geaendert(std::string text);
  void Name_geaendert(std::string text);
  // Button "auswählen": the folder dialog; a chosen folder goes into the
  // folder field.
  void Ordner_auswaehlen();
  // Button "Datei erzeugen". Once the inputs are sound, the main window
  // first settles a text without a file; cancelled there, nothing is
  // written.
  void Datei_erzeugen();

  // ---- State the window shows ------------------------------------------
  Meldungsliste& Meldungen() { return meldungen_; }
  const Meldungsliste& Meldungen() const { return meldungen_; }
  const std::string& Pfad_Text() const { return pfad_text_; }   // Edit_Neu_Pfad
  const std::string& Name_Text() const { return name_text_; }   // Edit_Neu_Name
  const std::vector<std::string>& Board_Liste() const { return board_liste_; }
  int32_t Board_Auswahl() const { return board_auswahl_; }      // -1: none
  const std::vector<std::string>& uC_Liste() const { return uC_liste_; }
  int32_t uC_Auswahl() const { return uC_auswahl_; }            // -1: none
  bool uC_Liste_aktiv() const { return uC_liste_aktiv_; }       // enabled only for board 0
  // Picture to show (board or controller); empty while none was shown.
  const std::filesystem::path& Bild() const { return bild_; }
  const std::vector<std::string>& Bemerkung() const { return bemerkung_; }  // ListBox_Bemerkung
  // Called after every event, once its changes are made.
  void Beobachter_setzen(std::function<void()> b) { beobachter_ = std::move(b); }

  const Board_Tabelle& Boards() const { return boards_; }

  // ---- Operations behind the events ------------------------------------
  void Boards_einlesen();
  void Board_auswaehlen();
  void uC_Typ_auswaehlen();
  // Selects the last controller whose PAS equals `name` without regard to
  // case; without a match no controller is selected.
  void Device_suchen(std::string_view name);
  // Write the new main file `pas_datei`; true when it was written. On
  // success the main window takes the new program.
  bool Programmgeruest_erzeugen(const std::filesystem::path& pas_datei);
  bool Musterdatei_kopieren(const std::filesystem::path& pas_datei);
  // Copy into `ordner` unless it holds that file already.
  void Register_Datei_kopieren(const std::filesystem::path& ordner);
  void SYSTEM_Datei_kopieren(const std::filesystem::path& ordner);

 private:
  const Board_Array_Record* Gewaehltes_Board() const;
  const ATMEGA_Array_Record* Gewaehlter_Controller() const;
  void Bild_zeigen(const std::string& img);
  bool Eingaben_pruefen(const std::string& name);
  bool Programmname_pruefen(const std::string& name);
  bool Ordner_anlegen(const std::filesystem::path& ordner);
  void Neue_Quelle_uebernehmen(const std::filesystem::path& pas_datei);
  void Beifuegen(const std::filesystem::path& quelle, const std::filesystem::path& ordner,
                 const std::string& name, std::string_view art);
  void Meldung(std::string_view text, uint32_t farbe = FARBE_SCHWARZ);
  void Geaendert();

  std::filesystem::path datenordner_;
  const Controller_Tabelle& controller_;
  Neu_Hauptfenster& hauptfenster_;
  Neu_Rueckfragen& rueckfragen_;

  Board_Tabelle boards_;
  Meldungsliste meldungen_;
  std::string pfad_text_, name_text_;
  std::vector<std::string> board_liste_, uC_liste_;
  int32_t board_auswahl_ = -1;
  int32_t uC_auswahl_ = -1;
  bool uC_liste_aktiv_ = true;
  std::filesystem::path bild_;
  std::vector<std::string> bemerkung_;
  std::function<void()> beobachter_;
};

}  // namespace tivora
