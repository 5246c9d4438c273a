// Keyword help without its window: looks a selected word of the source up in
// the help index of the help folder and opens the matching page, or the
// start page, in the desktop's own handler for local files.
//
// Help folder: Programmverzeichnis/"tv_html", holding the pages, the start
// page "index.htm" and the index "help_index.txt". An index line holds the
// keyword in columns 1 to 21 (padded with blanks) and the page file, relative
// to the help folder, from column 22 on; a shorter line names no page.
//
// The main window owns one `Hilfe`. Its F1 key (in every editor) and the tool
// button "Keyword Hilfe" both call `Keyword_Hilfe` with the selected text of
// the main source editor. The page is opened through `Hilfe_Oeffner`, the two
// message boxes are shown through `Hilfe_Meldungsfenster`; the window
// implements both, the tests replace them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ide/kern/meldungsliste.h"

namespace tivora {

struct Einstellungen;

inline constexpr std::string_view HILFE_ORDNER = "tv_html";
inline constexpr std::string_view HILFE_INDEX = "help_index.txt";
inline constexpr std::string_view HILFE_STARTSEITE = "index.htm";
// The keyword fills columns 1 to 21 of an index line; the page follows.
inline constexpr std::size_t HILFE_SCHLUESSEL_SPALTEN = 21;

inline constexpr std::string_view HILFE_NICHT_GEOEFFNET = "Hilfeseite konnte nicht geöffnet werden!";
inline constexpr std::string_view HILFE_NICHT_GEFUNDEN = "Hilfeseite konnte nicht gefunden werden!";

// Opens a local file with the desktop's handler for it (for a page: the web
// browser), without waiting for it; `url` is its address as text
// ("file:///..."). False when the handler cannot be started. The window's
// opener watches the handler's end and reports a failure it ends with
// later (Hilfe::Seite_nicht_geoeffnet).
class Hilfe_Oeffner {
 public:
  virtual ~Hilfe_Oeffner() = default;
  virtual bool Seite_oeffnen(const std::filesystem::path& datei, const std::string& url) = 0;
};

// A message box with the text and an OK button; returns once it is closed.
class Hilfe_Meldungsfenster {
 public:
  virtual ~Hilfe_Meldungsfenster() = default;
  virtual void Meldung_zeigen(const std::string& text) = 0;
};

// One line of the help index, read by its columns.
struct Hilfeindex_Zeile {
  std::string Schluessel;  // columns 1 to 21 without surrounding blanks and byte-order marks, upper case
  std::string Seite;       // from column 22, without trailing blanks; empty: no page
};
Hilfeindex_Zeile Hilfeindex_Zeile_lesen(std::string_view zeile);

// The normal form of the index lines: keyword columns upper case, the page
// column as written, blanks and control characters around them removed,
// empty lines dropped, sorted without regard to case, lines that differ
// only in case kept once (the first).
std::vector<std::string> Hilfeindex_Normalform(const std::vector<std::string>& zeilen);

// "file://" address of an absolute path; bytes other than letters, digits,
// "-._~/" are percent-encoded.
std::string Datei_URL(const std::filesystem::path& pfad);

class Hilfe {
 public:
  // `einstellungen` gives the program folder; `meldungen` is the main
  // window's message list. All references outlive this object.
  Hilfe(const Einstellungen& einstellungen, Meldungsliste& meldungen, Hilfe_Oeffner& oeffner,
        Hilfe_Meldungsfenster& meldungsfenster);

  // The help command (F1, tool button "Keyword Hilfe"). `markierter_text`
  // is the selected text of the main source editor, empty when nothing is
  // selected there; an empty selection opens the start page.
  void Keyword_Hilfe(std::string_view markierter_text);

  // The page could not be opened: the message box "Hilfeseite konnte nicht
  // geöffnet werden!" with the page's path on a line of its own, so that it
  // can be opened by hand.
  void Seite_nicht_geoeffnet(const std::filesystem::path& datei);

  // Brings the index file into normal form. The file is replaced at once
  // (a new file renamed over it), and only when its text changes; a missing
  // or unwritable index stays as it is. True when the file is in normal form
  // afterwards.
  bool Hilfe_Datenbank_einlesen();

  // The page file of `wort` (upper case), read anew from the index for
  // every request: the last line whose keyword equals the word wins; empty
  // when no line names a page for it.
  std::string Hilfeseite_suchen(std::string_view wort) const;

  // True once the index was brought into normal form in this run.
  bool Hilfe_Datenbank_eingelesen() const { return datenbank_eingelesen_; }

  std::filesystem::path Hilfeordner() const;
  std::filesystem::path Indexdatei() const;

 private:
  const Einstellungen& einstellungen_;
  Meldungsliste& meldungen_;
  Hilfe_Oeffner& oeffner_;
  Hilfe_Meldungsfenster& meldungsfenster_;
  bool datenbank_eingelesen_ = false;
};

}  // namespace tivora
