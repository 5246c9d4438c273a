// One source editor, used by every tab of the main window: the main source,
// the include files, the assembler text and the parser trace.
//
// Its gutter, left to right: line numbers, the debugger's line marks, the
// change bar and the fold column. The change bar shows the lines changed
// since the file was loaded: yellow while the change is not saved, green
// once it is. The fold column folds what the highlighter's word lists mark
// as blocks (in the source editors BEGIN ... END, the statements with their
// closing words and brace comments over several lines).
//
// The horizontal scroll range follows the longest line of the text, as it
// is loaded, typed or replaced, and with the font and zoom in use; a text
// whose lines all fit leaves nothing to scroll.
//
// Loading and saving keep the file's bytes: valid UTF-8 stays UTF-8, any
// other file is shown converted from Windows-1252 and written back as
// Windows-1252; line ends stay as the file has them (a CR LF file stays
// CR LF, new lines get the file's first line end).
#pragma once

#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ide/kern/dateistand.h"
#include "ide/kern/suchen.h"
#include "ide/kern/textkodierung.h"

namespace tivora {

class Editor : public QsciScintilla {
  Q_OBJECT
 public:
  // Marker numbers of the two gutter pictures.
  static constexpr int MARKE_MARKIERBAR = 0;  // an empty line that can be marked
  static constexpr int MARKE_MARKIERT = 1;    // a marked stop point
  // Marker numbers of the change bar.
  static constexpr int MARKE_GEAENDERT = 2;    // changed since loading, not saved
  static constexpr int MARKE_GESPEICHERT = 3;  // changed since loading, saved
  // The margins: line numbers, the marks, the change bar, the fold column.
  static constexpr int RAND_ZEILENNUMMERN = 0;
  static constexpr int RAND_MARKEN = 1;
  static constexpr int RAND_AENDERUNGEN = 2;
  static constexpr int RAND_FALTUNG = 3;

  explicit Editor(QWidget* parent = nullptr);

  // Loads the file; false when it cannot be read (the text is then
  // unchanged). The gutter marks of the old text are taken off.
  bool Laden(const std::filesystem::path& pfad);
  // Writes the text in the file's encoding and line ends; false on failure
  // (`fehlernummer`, when given, receives the reason as an errno value).
  bool Speichern(const std::filesystem::path& pfad, int* fehlernummer = nullptr);
  // Empties the text (a later save writes LF line ends in UTF-8).
  void Leeren();
  // The file last loaded or saved and what it held then: tells a change by
  // another program from the editor's own saves.
  Datei_Abgleich& Abgleich() { return abgleich_; }

  // Lines as the file has them: a line end after the last line does not
  // start another line, an empty text has no line.
  int32_t Zeilenanzahl() const;
  // Line `index` (0-based) without its line end, UTF-8; empty past the end.
  std::string Zeile(int32_t index) const;
  std::vector<std::string> Zeilen() const;

  // The caret: line and column counted from 1. Setting clamps to the text.
  // An editor not shown yet is scrolled to the caret when it is shown, with
  // the size it has then.
  void Caret_setzen(int32_t spalte, int32_t zeile);
  int32_t Caret_Spalte() const;
  int32_t Caret_Zeile() const;

  // The whole text, UTF-8; valid until the next change.
  std::string_view Text() const;

  // The selection as byte positions of Text(); empty at the caret.
  Textbereich Auswahl() const;
  // Selects the range (the caret at its end) and scrolls it into view.
  void Auswahl_setzen(Textbereich bereich);

  // "Suchen": selects the next match of `muster` after the selection.
  // "Ersetzen": replaces the match at the selection start, or the next one,
  // and leaves the caret after the replacement. Both follow
  // ide/kern/suchen.h and return false when there is no match.
  bool Weitersuchen(std::string_view muster);
  bool Ersetzen(std::string_view muster, std::string_view ersetzung);

  // Selects line L (1-based) and the first character of its line end; the
  // caret stands at the end of the selection. Nothing for a line outside
  // 1 .. Zeilenanzahl().
  void Zeile_markieren(int32_t zeile);

  Kodierung Dateikodierung() const { return kodierung_; }

  // Whether F1 is taken by the editor (and reported) or left to it.
  void F1_abfangen(bool ja) { f1_ = ja; }
  // Whether clicks on the gutter are reported.
  void Randklicks_melden(bool ja);

  // The debugger's gutter marks on a line (1-based) as a bit set of
  // marker numbers (MARKE_MARKIERBAR, MARKE_MARKIERT).
  unsigned Marken(int32_t zeile) const;
  // The change bar on a line (1-based) as a bit set of marker numbers
  // (MARKE_GEAENDERT, MARKE_GESPEICHERT); 0 for an unchanged line.
  unsigned Aenderungsmarken(int32_t zeile) const;

  // The font of the text and the gutter.
  void Schrift_setzen(const QFont& schrift);

 signals:
  void F1_gedrueckt();
  void Rand_geklickt(int zeile);  // 1-based

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Bytes_setzen(const std::string& utf8);
  // Puts the changed lines of an insertion or deletion on the change bar.
  void Aenderung_markieren(int position, int art, int laenge, int neue_zeilen);
  // The unsaved changes become saved ones.
  void Aenderungen_gespeichert();
  // The scroll range after a change of the text: a line that grew past the
  // longest widens it at once; a deletion from the longest line has the
  // whole text measured again.
  void Laufweite_nach_Aenderung(int position, int art, int laenge, int neue_zeilen);
  // Measures the whole text and sets the scroll range.
  void Laufweite_messen();
  // The same once the current event is done (several changes, fonts and
  // zoom set in a row, are measured once).
  void Laufweite_vormerken();
  // Makes the scroll range fit line `zeile` with `spalten` columns.
  void Laufweite_setzen(long zeile, long spalten);
  long Spalten(long zeile) const;

  Kodierung kodierung_ = Kodierung::UTF8;
  Datei_Abgleich abgleich_;
  bool bom_ = false;
  bool f1_ = false;
  bool caret_zeigen_ = false;  // bring the caret into view when shown
  bool text_setzen_ = false;   // the text is being replaced as a whole
  long laengste_spalten_ = 0;  // columns of the longest line measured
  bool laufweite_vorgemerkt_ = false;
};

}  // namespace tivora
