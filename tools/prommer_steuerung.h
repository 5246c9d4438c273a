// The programmer window without its widgets: the programmer list and its
// port list, the flash, signature and fuse commands with their runs of the
// programming tool, the fuse page (bit lists, presets, hexadecimal edits)
// and the window's own message list. A window binds each button and list to
// one method here and shows the state it reads back; a test drives the same
// methods.
//
// A run of the tool goes on while the caller keeps going: Pruefen() (called
// by a timer of the window while Laeuft() is true) moves the tool's lines
// into the message list as they arrive and, when the tool has ended,
// evaluates its output and starts the follow-up run of a preset button.
// While a run is active every command that would start another run or change
// the bytes is refused; a window disables its controls by Befehle_aktiv().
// A run goes on while the window is hidden (Schliessen) and lets the tool
// finish, however long it tries; only a tool that writes nothing for
// STILLE_GRENZE is ended. Every run ends with one line on how the tool
// ended. Leaving the program (Beenden) or destroying this object ends the
// tool.
//
// "Schreibe Fuses" writes only bytes that are known for the selected
// controller: read from it by a successful "Lese Fuses", set by a preset,
// or changed by clicks in the lists since. Selecting another controller, or
// a fuse read that fails, makes them unknown again. "Ausfuerhren" does not
// repeat a fuse command built for a controller other than the one selected
// now: its bytes would be filed under, or written to, the wrong controller.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/kern/einstellungen.h"
#include "ide/kern/meldungsliste.h"
#include "tools/avrdude_befehle.h"
#include "tools/controller_auswahl.h"
#include "tools/fuse_beschreibung.h"
#include "tools/ports.h"
#include "tools/prommer_lauf.h"
#include "tools/prommer_tabelle.h"

namespace tivora {

class Prommer_Steuerung {
 public:
  // `einstellungen` are the main window's settings fields (read and written
  // directly), `auswahl` the controller selection shared with the device
  // window, `ports` the system's serial-port listing. All three outlive
  // this object.
  Prommer_Steuerung(Einstellungen& einstellungen, Controller_Auswahl& auswahl,
                    Port_Liste_Quelle& ports);
  ~Prommer_Steuerung();
  Prommer_Steuerung(const Prommer_Steuerung&) = delete;
  Prommer_Steuerung& operator=(const Prommer_Steuerung&) = delete;

  // ---- Events of the window -------------------------------------------
  // Window created: bytes $FF, message list "TGUI wurde gestartet ...",
  // programmer table read, programmer Prommer_Index selected and applied,
  // flash source from the settings, page PageControl_Index.
  void Erzeugen();
  // Window shown: the selected controller's name and fuse description.
  void Anzeigen();
  // ComboBox_PrommerTyp changed by the user.
  void Prommer_gewaehlt(int32_t index);
  // ComboBoxPort: an entry picked, or a port typed (a path such as
  // /dev/ttyUSB0 or a pseudo-terminal).
  void Port_gewaehlt(int32_t index);
  void Port_eingegeben(std::string_view text);
  // "Ports neu einlesen".
  void Ports_neu_einlesen();
  // PageControl_Prommer changed to page `seite`.
  void Seite_gewechselt(int32_t seite);
  // "Schließen": the page is stored; a running tool goes on.
  void Schliessen(int32_t aktive_seite);
  // Leaving the program: the page is stored, a running tool is ended.
  void Beenden(int32_t aktive_seite);

  // Page "Flash": "Schreibe Flash"; "suchen" (the chosen file) and the edit.
  bool Schreibe_Flash();
  void Flash_Quelle_setzen(std::string pfad);
  // "Lese Signatur".
  bool Lese_Signatur();
  // Page "HL FUSES": "Lese Fuses", "Schreibe Fuses", the preset buttons
  // C, D and E (0, 1, 2), and a click on a check box of a list. A click on
  // a disabled (unused) bit, or on a byte that is unknown, changes nothing
  // and gives false.
  bool Lese_Fuses();
  bool Schreibe_Fuses();
  bool Preset_schreiben(std::size_t preset);
  bool Fuse_Haken_setzen(Fuse_Liste liste, std::size_t eintrag, bool gesetzt);
  // "Ausfuerhren": runs the command built last once more; refused for a
  // fuse command once another controller is selected.
  //
  // A flash write (from here, "Ausfuerhren" or Programmer_starten) does not
  // start the tool unless the image its command names is there, can be
  // read and reads whole (Abbild_zum_Schreiben_pruefen); a relative name
  // is taken from tv_prommer, where the tool runs.
  bool Ausfuehren();

  // ---- Entry points of the main window ----------------------------------
  // After a successful compile: the flash source becomes the new ".hex".
  void Hex_Datei_setzen();
  // Compile and program: "Programmer wurde gestartet ...", page
  // PageControl_Index, Hex_Datei_setzen, "Schreibe Flash". False when no
  // run started (the message, and Lauffehler, say why). Otherwise the run
  // ends later, and the Lauf_Ende observer tells when; Lauf_erfolgreich
  // then says whether the flash was written.
  bool Programmer_starten();

  // ---- The run -----------------------------------------------------------
  bool Laeuft() const { return lauf_aktiv_; }
  bool Befehle_aktiv() const { return !lauf_aktiv_; }
  // True while the running tool writes to the controller (flash or fuses).
  bool Schreibt() const;
  // Leaving the program now would break off a write: the question to ask
  // first; empty when nothing is written.
  std::string Beenden_Frage() const;
  // Why the last run failed beyond its exit code, as its German message:
  // the command was refused, the tool could not be started at all (avrdude
  // not installed or not in PATH, its working folder tv_prommer missing),
  // or it was ended (silent too long, an abort). Empty when the tool ran to
  // its own end, whatever its exit code.
  const std::string& Lauffehler() const { return lauffehler_; }
  // The exit code of the last run's tool; -1 when it did not start (or
  // still runs).
  int Exit_Code() const { return exit_code_; }
  // The signal that ended the last run's tool; 0 when it ended by itself.
  int Signal() const { return signal_; }
  // The last run's tool started, ended by itself and reported success.
  bool Lauf_erfolgreich() const { return !lauf_aktiv_ && lauffehler_.empty() && exit_code_ == 0; }
  // Takes the tool's output that arrived; at the tool's end evaluates it
  // and starts a follow-up run. Does not wait.
  void Pruefen();
  // Waits up to `hoechstens` for output or the end, then Pruefen().
  void Warten(std::chrono::milliseconds hoechstens);
  // Waits until no run is active (follow-up runs included). At `hoechstens`
  // the tool is ended; false then.
  bool Bis_Ende_warten(std::chrono::milliseconds hoechstens);
  // Ends the running tool at once; no evaluation, no follow-up.
  void Abbrechen();
  // Asks whether another part of the program (the debugger) holds a serial
  // port open; a run on such a port is refused, since the tool and the
  // debugger would read each other's bytes. Empty: every port is free.
  void Port_belegt_Abfrage_setzen(std::function<bool(const std::string& port)> abfrage) {
    port_belegt_ = std::move(abfrage);
  }
  // The other way round: true while a run is active whose tool opens the
  // serial port `port` (the same device under another name counts too), so
  // the debugger does not open it.
  bool Port_in_Gebrauch(std::string_view port) const;
  // Why no other run can start while one is active, as its German message
  // (for compile and program, which starts a run from the main window).
  std::string Laeuft_noch_Text() const;
  // A tool that has written nothing for this long hangs: it is ended and
  // its run evaluated as far as it came. A tool that still reports (retries,
  // time-outs of a programmer that answers late) is never ended.
  static constexpr std::chrono::milliseconds STILLE_GRENZE{60'000};
  // The clock the silence of a run is measured by; nullptr (the start): the
  // system's steady clock. `uhr` outlives this object.
  void Uhr_setzen(Uhr* uhr) { lauf_.Uhr_setzen(uhr); }
  // The reading end of the running tool's output (for a notifier), -1.
  int Lesekanal() const { return lauf_.Lesekanal(); }

  // ---- What the window shows -------------------------------------------
  Meldungsliste& Meldungen() { return meldungen_; }
  const Meldungsliste& Meldungen() const { return meldungen_; }
  const Prommer_Tabelle& Tabelle() const { return tabelle_; }
  // ComboBox_PrommerTyp: entries "BEZ (PID)" and the selected index (-1).
  std::vector<std::string> Prommer_Eintraege() const { return tabelle_.Listeneintraege(); }
  int32_t Prommer_Auswahl() const { return prommer_index_; }
  // The selected programmer, nullptr when none.
  const Prommer_Array_Record* Prommer_Gewaehlt() const { return tabelle_.Datensatz(prommer_index_); }
  // ComboBoxPort: entries, selected index, typed path.
  const Port_Liste& Ports() const { return ports_; }
  // Image_PROMMER: the picture file; empty: paint the area white.
  const std::filesystem::path& Bild_Pfad() const { return bild_pfad_; }
  const std::string& Edit_ATMEGA_Typ() const { return edit_atmega_typ_; }
  const std::string& Edit_Flash_Quelle() const { return edit_flash_quelle_; }
  const std::string& Edit_AVRDUDE() const { return befehl_.Text; }
  const std::string& Edit_Device_Signature() const { return edit_device_signature_; }
  // Edit_FUSE_Hfuse and Edit_FUSE_Lfuse: two upper-case hexadecimal digits;
  // FUSE_UNBEKANNT while the bytes are unknown (Fuses_bekannt).
  static constexpr std::string_view FUSE_UNBEKANNT = "??";
  std::string Edit_FUSE_Hfuse() const { return fuses_bekannt_ ? Hex2(fuse_h_) : std::string(FUSE_UNBEKANNT); }
  std::string Edit_FUSE_Lfuse() const { return fuses_bekannt_ ? Hex2(fuse_l_) : std::string(FUSE_UNBEKANNT); }
  uint8_t Fuse_H() const { return fuse_h_; }
  uint8_t Fuse_L() const { return fuse_l_; }
  uint8_t Fuse_E() const { return fuse_e_; }
  uint8_t Lock_Byte() const { return lock_byte_; }
  // Fuse_H and Fuse_L are known for the selected controller and may be
  // written.
  bool Fuses_bekannt() const { return fuses_bekannt_; }
  // The check lists: texts and enabled states, and the check marks of the
  // list's byte.
  const Fuse_Eintraege& Fuse_Liste_Eintraege(Fuse_Liste liste) const;
  Fuse_Haken Fuse_Liste_Haken(Fuse_Liste liste) const;
  // The list's byte is known: false for the high and low fuse while
  // Fuses_bekannt is false; the list then shows no bit of any controller,
  // and its boxes cannot be clicked.
  bool Fuse_Liste_bekannt(Fuse_Liste liste) const;
  // The presets and which of them the page shows (button, the label
  // Preset_Werte_Text, text labels T1 to T3 when not empty).
  const REC_Button_Fuses& Preset(std::size_t preset) const { return fuse_info_.Button_Fuses[preset]; }
  std::array<bool, FUSE_PRESETS> Gezeigte_Presets() const { return Presets_gezeigt(fuse_info_); }
  // The number of images a preset's IN line may name (the window's list).
  void Preset_Bilder_Anzahl_setzen(int32_t anzahl) { bilder_anzahl_ = anzahl; }
  // The page the window shows (PageControl_Index).
  int32_t Aktive_Seite() const { return seite_; }
  AVRDUDE_Operation Operation() const { return operation_; }
  const AVRDUDE_Befehl& Befehl() const { return befehl_; }

  // Told after every change of what the window shows (not of the message
  // list, which has an observer of its own).
  void Beobachter_setzen(std::function<void()> b) { beobachter_ = std::move(b); }
  // Told when a run and its follow-up runs have ended (also an abort).
  void Lauf_Ende_Beobachter_setzen(std::function<void()> b) { lauf_ende_ = std::move(b); }

 private:
  void Prommer_auswaehlen();
  void Fuse_Info_laden();
  void Controller_anzeigen();
  Befehl_Ziel Ziel() const;
  std::filesystem::path Werkzeugordner() const;
  // Stores a built command (or the refusal) and runs it.
  bool Befehl_ausfuehren(AVRDUDE_Operation operation, Befehl_Ergebnis ergebnis);
  bool Lauf_starten();
  // A refused command: the message, and the reason the run failed.
  bool Verweigern(const std::string& grund);
  // The serial port the built command opens; nothing for "usb" or none.
  std::optional<std::string> Serieller_Port() const;
  // The serial port the built command opens, when it is one the debugger
  // holds.
  std::optional<std::string> Belegter_Port() const;
  void Ausgabe_uebernehmen(const Prommer_Lauf::Neues& neu);
  void Lauf_auswerten();
  void Signatur_auswerten();
  void Signatur_im_Device_Array_suchen(const std::string& signatur);
  // The line that ends every run.
  std::string Ergebnis_Zeile() const;
  // A controller as the fuse bytes remember it: list index, part id and
  // display name.
  struct Controller_Kennung {
    int32_t Index = -1;
    std::string DUD;
    std::string BEZ;
    bool operator==(const Controller_Kennung&) const = default;
  };
  Controller_Kennung Gewaehlter_Controller() const;
  // Another controller was selected: the bytes belong to the one before.
  void Fuses_pruefen_nach_Auswahl();
  void Fuses_aus_Dateien();
  void Fuse_Dateien_loeschen();
  // A line of the window's own; while the tool writes a line, that line
  // stays last (it is completed in place).
  void Meldung(std::string_view text);
  void Melden(const std::vector<std::string>& texte);
  void Geaendert() {
    if (beobachter_) beobachter_();
  }

  Einstellungen& einstellungen_;
  Controller_Auswahl& auswahl_;
  Port_Liste_Quelle& port_quelle_;
  int32_t auswahl_beobachter_ = 0;

  Meldungsliste meldungen_;
  Prommer_Tabelle tabelle_;
  int32_t prommer_index_ = -1;
  Port_Liste ports_;
  std::filesystem::path bild_pfad_;
  std::string edit_atmega_typ_;
  std::string edit_flash_quelle_;
  std::string edit_device_signature_;
  int32_t seite_ = 0;

  uint8_t lock_byte_ = 0xFF, fuse_e_ = 0xFF, fuse_h_ = 0xFF, fuse_l_ = 0xFF;
  bool fuses_bekannt_ = false;
  Controller_Kennung fuse_controller_;  // the controller the bytes belong to
  Fuse_Info fuse_info_;
  int32_t bilder_anzahl_ = 1;

  AVRDUDE_Operation operation_ = AVRDUDE_Operation::Signatur_lesen;
  AVRDUDE_Befehl befehl_;
  Controller_Kennung befehl_controller_;  // the controller befehl_ was built for

  Prommer_Lauf lauf_;
  bool lauf_aktiv_ = false;
  AVRDUDE_Operation lauf_operation_ = AVRDUDE_Operation::Signatur_lesen;
  Controller_Kennung lauf_controller_;  // the one the running command was built for
  bool offene_zeile_gezeigt_ = false;
  bool fuses_danach_lesen_ = false;
  bool gestartet_ = false;
  std::string lauffehler_;
  int exit_code_ = -1;
  int signal_ = 0;

  std::function<void()> beobachter_;
  std::function<void()> lauf_ende_;
  std::function<bool(const std::string&)> port_belegt_;
};

}  // namespace tivora
