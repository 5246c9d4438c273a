// The main window TForm_TV: tool bar, search row with the source path and
// the compile lamp, the 28 editor tabs (main source, 25 include files,
// assembler text, parser trace), the message list below a splitter.
//
// It reads the settings file when it is created and writes it when the
// program ends (FormDestroy); in between the settings fields of the program
// context are the only copy. The compiler reaches it through the windowed
// host (Fenster_Host): include tabs, error position, lamp, assembler output.
//
// The tool-bar commands (open, save, compile, compile and program, keyword
// help) and the search row live in hauptfenster_befehle.cpp. Each command is
// a public method, so the other windows and the tests run exactly what a
// click runs. A file that cannot be read or written is reported in red with
// its name; the editor keeps its text and nothing is reported as saved.
// How the source editors are saved (before a compile, by "Speichern",
// before another program is opened, when the window is closed) lives in
// hauptfenster_speichern.cpp, by the rules of ide/kern/quelle_sichern.h.
#pragma once

#include <QMainWindow>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/uebersetzung.h"
#include "ide/kern/einstellungsdatei.h"
#include "ide/kern/hilfe.h"
#include "ide/kern/hervorhebung.h"
#include "ide/kern/ini_datei.h"
#include "ide/kern/programm_kontext.h"
#include "ide/kern/programmordner.h"
#include "ide/kern/quelle_sichern.h"

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;

namespace tivora {

class Compile_Lampe;
class Editor;
class Meldungsliste_Ansicht;
class Nebenfenster;
class Schluesselwort_Lexer;
struct INCLUDE_RECORD;

// The tool-bar buttons, left to right; the value is the image index.
enum class Werkzeugknopf : int {
  Datei_neu = 0,
  Datei_oeffnen = 1,
  Speichern = 2,
  Device = 3,
  Compilieren = 4,
  Prommer = 5,
  Compile_and_Run = 6,
  Debugger = 7,
  Einstellungen = 8,
  Hilfe = 9,
  Beenden = 10,
};

class TForm_TV : public QMainWindow {
  Q_OBJECT
 public:
  // Tabs of PageControl1: the main source, include file k (file index
  // 2..26) at k - 1, then the assembler text and the trace.
  static constexpr int TAB_PAS = 0;
  static constexpr int TAB_ASM = 26;
  static constexpr int TAB_TRC = 27;
  static constexpr int TABS = 28;
  static constexpr int INCLUDE_TABS = 25;

  // What the program start hands to the window.
  struct Startdaten {
    // The main source named on the command line, absolute; empty for none.
    std::filesystem::path Argument;
    // The program folder chosen at start and the messages about it.
    Programmordner_Wahl Programmordner;
    // Asks for the main source on a first start without an argument
    // (receives the start folder); an empty result means cancelled.
    std::function<std::filesystem::path(const std::filesystem::path&)> Datei_waehlen;
  };

  // The file filter of the open dialog.
  static const char* Dateifilter();

  // Creates the window and runs its creation steps: start message, program
  // folder, settings file (or the open dialog), main source, highlighter
  // word lists, hidden include tabs, caret, grey lamp.
  TForm_TV(Programm_Kontext& kontext, Uebersetzung& uebersetzung, const Startdaten& start);
  ~TForm_TV() override;

  // The secondary windows the tool bar shows; set once they exist.
  struct Nebenfenster_Liste {
    Nebenfenster* Einstellungen_Form = nullptr;
    Nebenfenster* Form_Neu = nullptr;
    Nebenfenster* Form_Debugger = nullptr;
    Nebenfenster* Form_Prommer = nullptr;
    Nebenfenster* Form_Device = nullptr;
  };
  void Nebenfenster_setzen(const Nebenfenster_Liste& fenster) { nebenfenster_ = fenster; }

  // Moves and shrinks the window as far as needed to lie on the screen
  // (bounds saved on a larger or a second screen); called before it is shown.
  void Auf_Bildschirm_bringen();

  // At exit: saves the main source when its file still exists and every
  // loaded include file, then writes the settings file. Runs once. When the
  // window was closed by the user, the sources were saved then (closeEvent)
  // and are not touched again. Otherwise (the program ended by a signal)
  // no one is asked: a file that cannot be written, or that another program
  // changed while its editor holds edits, stays as it is, is reported in
  // red and once more through the exit message (Beenden_Meldung_setzen)
  // with every such file named. The settings file is told there too.
  void FormDestroy();
  // How the files that could not be written at exit are told; a message box
  // unless replaced (tests record it; an exit by a signal writes to the
  // error output, since no one may be there to close a box).
  void Beenden_Meldung_setzen(std::function<void(const std::string& text)> meldung) {
    beenden_meldung_ = std::move(meldung);
  }
  // Closing the window (which leaves the program) while the programmer
  // writes to the controller asks first (Programmer_Haken::Beenden_Frage);
  // the window stays open unless the answer is yes. Who answers: a box
  // with "Ja" and "Nein" unless replaced (tests).
  void Beenden_Frage_setzen(std::function<bool(const std::string& frage)> frage) {
    beenden_frage_ = std::move(frage);
  }

  // --- Editors and tabs ---
  Editor& SynEdit_PAS() { return *editoren_[TAB_PAS]; }
  Editor& SynEdit_INC(int nummer) { return *editoren_[static_cast<std::size_t>(nummer)]; }  // 1..25
  Editor& SynEdit_ASM() { return *editoren_[TAB_ASM]; }
  Editor& SynEdit_TRC() { return *editoren_[TAB_TRC]; }
  Editor& Editor_in_Tab(int tab) { return *editoren_[static_cast<std::size_t>(tab)]; }
  Schluesselwort_Lexer& Lexer_in_Tab(int tab) { return *lexer_[static_cast<std::size_t>(tab)]; }
  // The editor of file index 1 (main source) or 2..26 (include files).
  Editor* Editor_der_Datei(int32_t datei_index);
  QTabWidget& PageControl1() { return *page_control_; }

  // source_path/source_name.pas (a name differing in case is found too).
  std::filesystem::path PAS_Datei_Pfad() const;
  // Loads the main source into its editor (or says it is missing, and the
  // editor keeps its text), sets the caption and the source-path label.
  // A loaded source empties the assembler and trace editors and turns the
  // compile lamp grey: they belonged to the program shown before. True when
  // the file was loaded.
  bool Quelldatei_laden();
  void INC_Tab_anzeigen(int32_t k);
  void INC_Datei_laden(int32_t k, const INCLUDE_RECORD& eintrag);
  // Empties and hides the tab of every loaded include editor and forgets
  // the include files. Their edits are to be saved first (Quellen_sichern).
  void INC_Dateien_schliessen();
  // Shows and selects a line of the main or an include editor and returns
  // its text; empty for a line the editor does not have (the debugger asks
  // for lines of an older build).
  std::string Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile);
  // Shows the trace tab exactly while TRC_Datei_erzeugen is set.
  void TRC_Tab_anpassen();

  // --- Commands of the tool bar ---
  // "Datei oeffnen": asks for another main source (Dateiwahl_setzen) and
  // shows it: the main editor is saved first when its file still exists,
  // the include tabs are saved and closed, source_path and source_name
  // follow the chosen file (the name without its last extension), then
  // Quelldatei_laden. A file that cannot be loaded, or an editor that
  // cannot be saved, keeps the current program, names and caption.
  void Datei_oeffnen();
  // Makes `pas_datei` the main source: the program shown so far is saved
  // (when its file still exists), its include tabs are saved and closed,
  // the names switch and the new source is loaded. False, with names and
  // editors as they were, when the shown program could not be kept or the
  // new one cannot be loaded. Used by the open command and the new-program
  // dialog. `neu_geschrieben`: the environment has just written the file
  // (the new-program dialog, after asking to overwrite it, and after
  // Text_vor_neuem_Programm_sichern); when it is the program shown, its
  // editor is not saved over the new file, and a text without a file is
  // not asked about again.
  bool Hauptquelle_wechseln(const std::filesystem::path& pas_datei, bool neu_geschrieben = false);
  // Before the new-program dialog writes anything: a text typed into the
  // main editor while no file belongs to it is saved or dropped as the user
  // chooses ("Speichern unter ...", "Verwerfen", "Abbrechen"). False when
  // the user cancelled or it could not be saved; then nothing new may be
  // written. True at once when a file belongs to the editor, or nothing was
  // typed.
  bool Text_vor_neuem_Programm_sichern();
  // "Speichern": the main editor to PAS_Datei_Pfad (by the saving rules),
  // the assembler and trace editors to the ".asm" and ".par" of the main
  // source.
  void ToolButton_SpeichernClick();
  // The compile command: empties the message list, saves the main and the
  // include editors (ide/kern/quelle_sichern.h: an editor without edits is
  // not written, one whose file another program changed takes the file or
  // asks), compiles, loads the ".asm" (and the trace this compile wrote,
  // with the trace option) or shows the error. Nothing is compiled
  // (nullopt) without a main source, when a source is not saved, or while a
  // compile is already running.
  std::optional<Uebersetzungs_Ergebnis> Kompilieren();
  // "Kompilieren": Kompilieren; after a fully successful compile (the
  // assembler wrote the ".hex") the programmer takes the new ".hex".
  void ToolButton_CompilierenClick();
  // "Kompilieren und Programmieren": Kompilieren; only after a fully
  // successful compile the programmer is started, and the "Brenndauer="
  // line follows when its run has ended.
  void ToolButton_Compile_and_RunClick();
  // The keyword help for the selected text of the main editor (tool button
  // and F1 in the main editor and the first twenty include editors).
  void Keyword_Hilfe();
  // The search row: "Suchen" and "Ersetzen" in the editor of the active
  // tab (see ide/kern/suchen.h).
  void BitBtn_SuchenClick();
  void BitBtn_Suchen_und_ErsetzenClick();

  // Who answers the open dialog (receives the start folder; an empty
  // result means cancelled). Set at start from Startdaten::Datei_waehlen.
  void Dateiwahl_setzen(std::function<std::filesystem::path(const std::filesystem::path&)> waehlen) {
    datei_waehlen_ = std::move(waehlen);
  }
  // Who answers the saving's questions (a file another program changed, a
  // file that cannot be written, "Speichern unter"); nullptr: message boxes
  // and a file dialog of this window.
  void Speicher_Rueckfragen_setzen(Speicher_Rueckfragen* rueckfragen) { fremde_fragen_ = rueckfragen; }
  // Where the help page opens and where its two message boxes appear;
  // nullptr: the desktop's handler and a message box of this window.
  void Hilfe_Anbindung_setzen(Hilfe_Oeffner* oeffner, Hilfe_Meldungsfenster* meldungsfenster);
  // True while a compile runs.
  bool Kompiliert_gerade() const { return kompiliert_gerade_; }

  // --- Compile road ---
  // Runs one compile through the windowed host. The compile lamp turns grey
  // first; the assembler run then sets it. In debug mode the stop points
  // are first taken from where the gutter marks now stand.
  Uebersetzungs_Ergebnis Compiler_starten(const Uebersetzungs_Optionen& optionen = {});
  // The options the compile command hands to the compile road (tests ask
  // for the assembler's symbol map this way).
  void Kompilier_Optionen_setzen(const Uebersetzungs_Optionen& optionen) { kompilier_optionen_ = optionen; }
  void Compile_Status_setzen(int32_t lampe);
  Compile_Lampe& Lampe() { return *lampe_; }
  // The assembler's whole output after a failed run, in a dialog; the
  // reason beyond the assembler's own messages, where there is one, above
  // it in the error colour.
  void Assembler_Ausgabe_zeigen(const std::vector<std::string>& zeilen, std::string_view grund);
  QDialog* Assembler_Dialog() { return asm_dialog_; }

  // --- Message list ---
  Meldungsliste_Ansicht& ListBox_Meldungen() { return *meldungen_ansicht_; }

  // --- Debugger line marks in the main editor's gutter ---
  void Debug_Marke_setzen(int32_t zeile, int bild);
  void Debug_Marke_entfernen(int32_t zeile, int bild);
  // Takes every mark off, rebuilds Debug_Zeilen from the main source and
  // marks its empty lines.
  void Debug_Zeilen_eintragen();
  // Toggles the stop point of a line (1-based) clicked in the gutter.
  void SynEdit_PASGutterClick(int32_t zeile);
  // Rebuilds Debug_Zeilen from the text as it stands, keeping the stop
  // points where their marks are now (lines inserted above move them).
  void Debug_Marken_nachfuehren();

  // --- Fonts (from the settings fields) ---
  void Editor_Font_setzen();
  void Meldungen_Font_setzen();

  // --- Highlighting ---
  // The controller names for the source highlighter (its objects).
  void Controller_Namen_setzen(const std::vector<std::string>& namen);

  // --- Tool bar and search row ---
  QAction* Werkzeug(Werkzeugknopf knopf) { return werkzeuge_[static_cast<std::size_t>(knopf)]; }
  QToolBar& ToolBar1() { return *toolbar_; }
  QLineEdit& Edit_Suchen() { return *edit_suchen_; }
  QLineEdit& Edit_Ersetzen() { return *edit_ersetzen_; }
  QLabel& Label3() { return *label3_; }

  // False until the keyword help has read its index in this run.
  bool Hilfe_Index_gelesen() const { return hilfe_->Hilfe_Datenbank_eingelesen(); }

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Closing the window asks first while a programmer run writes, then saves
  // the sources; the window stays open when the user goes back to it.
  void closeEvent(QCloseEvent* e) override;

 private:
  Uebersetzungs_Optionen kompilier_optionen_;
  void Oberflaeche_bauen();
  void Werkzeugleiste_bauen();
  void Suchzeile_bauen(QWidget* panel);
  void FormCreate(const Startdaten& start);
  void Fenster_anordnen(const Fensterdaten& f);
  // Gives the focus to the editor of the active tab; that editor, or
  // nullptr when no tab is active.
  Editor* Aktiven_Editor_fokussieren();
  void Nebenfenster_zeigen(Nebenfenster* fenster);
  void Debugger_zeigen();
  int Tab_der_Datei(int32_t datei_index) const;
  void Befehle_verbinden();
  void Titel_setzen();
  // Saves or loads one editor; a failure is reported in red with the file.
  bool Editor_speichern(Editor& editor, const std::filesystem::path& pfad);
  bool Editor_laden(Editor& editor, const std::filesystem::path& pfad);
  // The notice for a source loaded from a file that cannot be written.
  void Schreibschutz_melden(const std::filesystem::path& pfad);
  // Saves the main source (file index 1) or an include file (2..26) by the
  // saving rules.
  Sicherung Quelle_sichern(int32_t datei_index, Sicherungsart art, Speicher_Rueckfragen& rueckfragen);
  // Saves the main source (with `hauptquelle`, when there is one; `art`)
  // and every loaded include editor (their missing files are written
  // anew). Once the user cancelled, the files after it are saved only
  // where nothing needs asking. False when one was cancelled; the files not
  // saved go to `nicht_gesichert` when given.
  bool Quellen_sichern(bool hauptquelle, Sicherungsart art, Speicher_Rueckfragen& rueckfragen,
                       std::vector<std::filesystem::path>* nicht_gesichert = nullptr);
  // The questions' answerer: the one set by Speicher_Rueckfragen_setzen, or
  // this window's message boxes.
  Speicher_Rueckfragen& Speicherfragen();
  // Saves the text of the main editor while no file belongs to it (see
  // ide/kern/quelle_sichern.h); a file it is saved to becomes the program.
  Sicherung Text_ohne_Datei_sichern(Textanlass anlass, Sicherungsart art, Speicher_Rueckfragen& rueckfragen);
  // True when there is a main source for a command: a file, or text typed
  // without one that the user has now saved ("Speichern unter", as
  // `anlass` asks). A command with neither is refused with a message; one
  // the user cancelled says nothing more, but a compile tells (as a notice,
  // no failure) that it compiled nothing.
  bool Quelle_vorhanden(Textanlass anlass);
  void Programmieren(std::chrono::steady_clock::time_point anfang);

  Programm_Kontext& kontext_;
  Uebersetzung& uebersetzung_;
  Nebenfenster_Liste nebenfenster_;

  QToolBar* toolbar_ = nullptr;
  std::array<QAction*, 11> werkzeuge_{};
  QLineEdit* edit_suchen_ = nullptr;
  QLineEdit* edit_ersetzen_ = nullptr;
  QPushButton* knopf_suchen_ = nullptr;
  QPushButton* knopf_ersetzen_ = nullptr;
  QLabel* label3_ = nullptr;
  Compile_Lampe* lampe_ = nullptr;
  QTabWidget* page_control_ = nullptr;
  QSplitter* splitter_ = nullptr;
  Meldungsliste_Ansicht* meldungen_ansicht_ = nullptr;
  QDialog* asm_dialog_ = nullptr;
  std::array<Editor*, TABS> editoren_{};
  std::array<Schluesselwort_Lexer*, TABS> lexer_{};

  std::shared_ptr<const Wortlisten> pas_listen_;
  Ini_Datei ini_;
  std::filesystem::path ini_pfad_;
  Fensterdaten gelesen_;
  bool beendet_ = false;
  bool kompiliert_gerade_ = false;
  // The sources were saved when the window was closed.
  bool quellen_gesichert_ = false;

  std::function<std::filesystem::path(const std::filesystem::path&)> datei_waehlen_;
  std::function<void(const std::string&)> beenden_meldung_;
  std::unique_ptr<Speicher_Rueckfragen> eigene_fragen_;
  Speicher_Rueckfragen* fremde_fragen_ = nullptr;
  std::function<bool(const std::string&)> beenden_frage_;
  std::unique_ptr<Hilfe_Oeffner> eigener_oeffner_;
  std::unique_ptr<Hilfe_Meldungsfenster> eigene_meldungsbox_;
  std::unique_ptr<Hilfe> hilfe_;
};

}  // namespace tivora
