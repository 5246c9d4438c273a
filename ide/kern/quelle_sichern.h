// Saving one source editor (the main source or an include file) without
// losing an edit and without overwriting what another program wrote into
// its file since the editor last read or wrote it.
//
// The rules, for the compile, the "Speichern" button, opening another
// program and leaving the program alike:
//   - An editor without unsaved edits is not written over its file. When
//     another program changed the file, the editor takes the file's new
//     content (a compile then compiles what is on disk and shows it).
//   - An editor with edits whose file another program changed asks: load
//     the file anew (the edits are dropped), overwrite it, or cancel.
//   - A save that fails names the file and the reason and offers to save
//     the text under another name; at exit also to leave without saving or
//     to go back to the window; otherwise to cancel.
//   - Text typed into a main editor that belongs to no file yet (the open
//     dialog of a first start was cancelled) is saved under a name the user
//     picks, and that file becomes the program; before it would be dropped
//     (leaving, another program opened or made), the user is asked first.
//     An editor nobody typed into asks nothing.
// Files the environment wrote itself (its saves) are recorded when written
// and never count as changed by another program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ide/kern/dateistand.h"

namespace tivora {

class Meldungsliste;

// A question of the saving to the user.
struct Speicherfrage {
  enum class Art {
    fremde_aenderung,   // Neu laden / Ueberschreiben / Abbrechen
    nicht_speicherbar,  // Speichern unter / Abbrechen
    beim_beenden,       // Speichern unter / Ohne Speichern beenden / Zurueck
    ohne_datei,         // Speichern unter / Verwerfen / Abbrechen
    ohne_datei_kompilieren,  // Speichern unter / Abbrechen
  };
  Art art;
  std::filesystem::path datei;
  std::string text;  // the whole question, German
};

enum class Speicherantwort { neu_laden, ueberschreiben, speichern_unter, ohne_speichern, abbrechen };

// The user's side of the saving: the windows ask with message boxes and a
// file dialog, tests answer directly.
class Speicher_Rueckfragen {
 public:
  virtual ~Speicher_Rueckfragen() = default;
  // The answers a question of the kind allows; anything else counts as
  // abbrechen.
  virtual Speicherantwort Fragen(const Speicherfrage& frage) = 0;
  // The file dialog of "Speichern unter", opened at `vorschlag`; nullopt
  // when cancelled.
  virtual std::optional<std::filesystem::path> Speichern_unter(const std::filesystem::path& vorschlag) = 0;
};

// Answers every question with abbrechen and never picks a file: for an exit
// where no one may be there to answer, and once the user cancelled.
class Keine_Rueckfragen : public Speicher_Rueckfragen {
 public:
  Speicherantwort Fragen(const Speicherfrage&) override { return Speicherantwort::abbrechen; }
  std::optional<std::filesystem::path> Speichern_unter(const std::filesystem::path&) override {
    return std::nullopt;
  }
};

// One editor and its file, as the saving needs it.
class Sicherbare_Quelle {
 public:
  virtual ~Sicherbare_Quelle() = default;
  // The file the editor belongs to.
  virtual std::filesystem::path Datei() const = 0;
  // True while the editor holds edits not written to its file.
  virtual bool Bearbeitet() const = 0;
  // The file as it stands against what the editor last read or wrote.
  virtual Datei_Abgleich::Befund Dateibefund() = 0;
  // Writes the editor's text; 0, or the reason as an errno value.
  virtual int Schreiben(const std::filesystem::path& pfad) = 0;
  // Reads the file into the editor again; false when it cannot be read.
  virtual bool Neu_laden() = 0;
  // The file "Speichern unter" writes for the name the user picked (the
  // main source must end in ".pas").
  virtual std::filesystem::path Speicherziel(const std::filesystem::path& gewaehlt) const { return gewaehlt; }
  // The editor's text went to `pfad` ("Speichern unter"): from now on the
  // editor belongs to that file.
  virtual void Umbenennen(const std::filesystem::path& pfad) = 0;
};

enum class Sicherung {
  gesichert,  // the file holds the editor's text (or the editor the file's)
  verworfen,  // left at exit without saving, as the user chose
  abgebrochen,
  // A text without a file that the user chose not to save: no save was
  // tried, so none failed (Text_ohne_Datei_sichern only).
  abgelehnt,
};

struct Sicherungsart {
  // Leaving the program: a failure offers to leave without saving.
  bool beim_beenden = false;
  // A file that is gone is written anew; otherwise (the main source at
  // exit and when another program is opened) it is not, and edits in the
  // editor count as a save that failed.
  bool neu_anlegen = true;
};

// Saves `quelle` by the rules above. Messages (a file reloaded, a file
// that could not be written, a file saved under another name) go to
// `meldungen`.
Sicherung Quelle_sichern(Sicherbare_Quelle& quelle, Sicherungsart art, Speicher_Rueckfragen& rueckfragen,
                         Meldungsliste& meldungen);

// Why the text of a main editor without a file is to be saved.
enum class Textanlass {
  speichern,    // "Speichern": straight to "Speichern unter"
  kompilieren,  // a compile: asks, offering "Speichern unter"
  ersetzen,     // leaving, or another program shown: asks, offering also to drop it
};

// Saves the text of `quelle`, a main editor that belongs to no file (its
// Datei() is empty), as `anlass` says; "Speichern unter" opens in `ordner`.
// gesichert: nothing was typed, or the text went to a file, which the
// source then belongs to (Umbenennen); verworfen: the user dropped it;
// abgelehnt: the user cancelled before any save was tried; abgebrochen:
// the user cancelled after a save that failed. `art.beim_beenden` words a
// failed save as at exit.
Sicherung Text_ohne_Datei_sichern(Sicherbare_Quelle& quelle, Textanlass anlass, Sicherungsart art,
                                  const std::filesystem::path& ordner, Speicher_Rueckfragen& rueckfragen,
                                  Meldungsliste& meldungen);

// The notice for a source opened from a file that cannot be written;
// empty when it can.
std::string Schreibschutz_Hinweis(const std::filesystem::path& datei);

}  // namespace tivora
