/*
 * Fuzz checks for the readers and writers of the settings file, the controller, programmer and
 * board tables, the fuse descriptions, the help index, the debugger's received bytes and avrdude's
 * output and read-back files. Each public check empties the working folder, writes the input there
 * as the file under test and runs the real code on it. What breaks a rule is collected as a text
 * in the returned Befunde, so one run reports every finding rather than stopping at the first. The
 * rules are round trips, a second run changing nothing, results that do not depend on how the
 * input is cut into pieces, and values that stay in range. Bei_Befund_abbrechen turns any finding
 * into a crash the fuzzer keeps.
 */
#include "fuzz/leser.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>

#include "fuzz/eingabe_teile.h"
#include "ide/kern/board_tabelle.h"
#include "ide/kern/einstellungen.h"
#include "ide/kern/einstellungsdatei.h"
#include "ide/kern/hilfe.h"
#include "ide/kern/ini_datei.h"
#include "ide/kern/meldungsliste.h"
#include "ide/kern/neue_datei.h"
#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"
#include "tools/avrdude_befehle.h"
#include "tools/controller_auswahl.h"
#include "tools/controller_tabelle.h"
#include "tools/debug_marken.h"
#include "tools/debug_protokoll.h"
#include "tools/debugger.h"
#include "tools/fuse_beschreibung.h"
#include "tools/ports.h"
#include "tools/prommer_lauf.h"
#include "tools/prommer_steuerung.h"
#include "tools/prommer_tabelle.h"

namespace tivora::fuzz {

namespace {

namespace fs = std::filesystem;

// Errors of create_directories are swallowed in `ec`, so a missing parent folder shows up only
// when the file is read.
void Schreiben(const fs::path& datei, std::string_view inhalt) {
  std::error_code ec;
  fs::create_directories(datei.parent_path(), ec);
  // Binary mode writes the bytes unchanged, CRs and NULs included, so a check sees exactly the
  // fuzz input.
  std::ofstream f(datei, std::ios::binary);
  f.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

// Reads the whole file through the platform helper. The checks compare these bytes across rounds.
std::string Lesen(const fs::path& datei) {
  std::string inhalt;
  plattform::Datei_einlesen(datei, inhalt);
  return inhalt;
}

// A short printable excerpt of a text for a finding.
std::string Auszug(std::string_view text) {
  std::string s;
  // Keeps only the first 60 bytes and replaces everything outside printable ASCII (0x20 to 0x7E)
  // with '?', so "a\tb" becomes "a?b".
  for (const char c : text.substr(0, 60)) {
    const auto b = static_cast<unsigned char>(c);
    s += (b >= 0x20 && b < 0x7F) ? c : '?';
  }
  // A text of 61 bytes gives its first 60 with "..." appended; one of 60 or fewer bytes gives no
  // "...".
  return text.size() > 60 ? s + "..." : s;
}

// Piece lengths from a seed: a small deterministic generator, so a saved
// input replays the same pieces.
class Stueckelung {
 public:
  // Spreads the seed with a multiplication modulo 2^32 plus one.
  explicit Stueckelung(uint32_t saat) : zustand_(saat * 2654435761u + 1) {
    // A xorshift state of 0 would stay 0 forever and give only short pieces, so 0 becomes 1.
    if (zustand_ == 0) zustand_ = 1;
  }
  std::size_t Naechste(std::size_t rest) {
    // One xorshift32 step (shifts 13, 17, 5); the same seed always gives the same sequence of
    // lengths.
    zustand_ ^= zustand_ << 13;
    zustand_ ^= zustand_ >> 17;
    zustand_ ^= zustand_ << 5;
    // Mostly short pieces, now and then a long one.
    const std::size_t laenge = (zustand_ & 7) == 0 ? 1 + (zustand_ >> 8) % 700 : 1 + (zustand_ >> 8) % 9;
    // Clipped to what is left, so the last piece ends exactly at the end of the data. A length is
    // never 0, so the loops that call this always advance.
    return std::min(laenge, rest);
  }

 private:
  uint32_t zustand_;
};

// ===========================================================================
// Settings file

constexpr std::string_view kGeschriebene_Schluessel[] = {
    "source_path",       "source_name", "TRC_Datei_erzeugen", "LOG_Dateien_erzeugen",
    "Left",              "Top",         "Width",              "Height",
    "CaretY",            "CaretX",      "Item_Index_FontGroesse", "Item_Index_Meldungen_FontGroesse",
    "Device_Index",      "Board_Index", "Prommer_Index",      "Port_Name",
    "Port_Typ",          "PageControl_Index", "Index_BaudRate", "ComPort"};

// Trims spaces, tabs and CRs at both ends, but not LF; the lines it gets are already split at LF.
std::string_view Getrimmt(std::string_view s) {
  const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && leer(s.front())) s.remove_prefix(1);
  while (!s.empty() && leer(s.back())) s.remove_suffix(1);
  return s;
}

// The lines of a settings text as the settings file object splits them:
// at LF, a CR before it belonging to the line end.
std::vector<std::string> Ini_Zeilen(std::string_view text) {
  // A leading UTF-8 byte-order mark is not part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> zeilen;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t ende = text.find('\n', pos);
    const bool lf = ende != std::string_view::npos;
    if (!lf) ende = text.size();
    std::string_view z = text.substr(pos, ende - pos);
    // A CR is dropped only in front of an LF: "a\r\nb\r" gives "a" and "b\r". Text ending in LF
    // gives no empty last line, so "a\n" gives just "a".
    if (lf && !z.empty() && z.back() == '\r') z.remove_suffix(1);
    zeilen.emplace_back(z);
    pos = ende + 1;
  }
  return zeilen;
}

// A line that may hold one of the keys written at exit (in whatever section).
bool Geschriebener_Schluessel(std::string_view zeile) {
  // Comment lines (';' or '#') and lines without '=' never count as key lines.
  const std::string_view t = Getrimmt(zeile);
  if (t.empty() || t.front() == ';' || t.front() == '#') return false;
  const auto gleich = t.find('=');
  if (gleich == std::string_view::npos) return false;
  // The key is what stands before the first '=', trimmed and compared without regard to case, so "
  // width = 3" counts as a written key.
  const std::string_view name = Getrimmt(t.substr(0, gleich));
  return std::any_of(std::begin(kGeschriebene_Schluessel), std::end(kGeschriebene_Schluessel),
                     [&](std::string_view s) { return plattform::Gleich_ohne_Gross_Klein(s, name); });
}

// What one read of the settings file gave: the load state, its message, and the settings and
// window data taken from it.
struct Gelesen {
  Einstellungsdatei_Stand stand = Einstellungsdatei_Stand::fehlt;
  std::string meldung;
  Einstellungen e;
  Fensterdaten f;
};

// Start and exit of the main window on the file: read, then write back.
Gelesen Einstellungen_Rundlauf(const fs::path& datei, bool& gespeichert) {
  // Each round trip uses a fresh Ini_Datei, so nothing carries over from the previous round but
  // the file itself.
  Gelesen g;
  Ini_Datei ini;
  g.stand = Einstellungsdatei_laden(ini, datei, g.meldung);
  // A missing file leaves the defaults of `g.e` and `g.f`; Caret_einlesen below still runs either
  // way.
  if (g.stand != Einstellungsdatei_Stand::fehlt) Einstellungen_einlesen(ini, {}, g.e, g.f);
  Caret_einlesen(ini, g.f);
  // Writing goes into the same ini object that was read, so the file's other lines and sections
  // can stay in it.
  Einstellungen_schreiben(ini, g.e, g.f);
  gespeichert = ini.Speichern(datei);
  return g;
}

// Flattens the compared values into strings so that two reads can be compared with one `!=`.
std::vector<std::string> Felder(const Einstellungen& e, const Fensterdaten& f) {
  return {e.source_path.string(),
          e.source_name,
          e.Port_Name,
          e.Port_Typ,
          e.ComPort,
          std::to_string(e.TRC_Datei_erzeugen),
          std::to_string(e.LOG_Dateien_erzeugen),
          std::to_string(e.Item_Index_FontGroesse),
          std::to_string(e.Item_Index_Meldungen_FontGroesse),
          std::to_string(e.Device_Index),
          std::to_string(e.Board_Index),
          std::to_string(e.Prommer_Index),
          std::to_string(e.PageControl_Index),
          std::to_string(e.Debugger_Left),
          std::to_string(e.Debugger_Top),
          std::to_string(e.Index_BaudRate),
          std::to_string(f.Left),
          std::to_string(f.Top),
          std::to_string(f.Width),
          std::to_string(f.Height),
          std::to_string(f.PageControl1_Height),
          std::to_string(f.CaretX),
          std::to_string(f.CaretY)};
}

}  // namespace

Befunde Einstellungsdatei_pruefen(const Arbeitsordner& ordner, std::string_view eingabe) {
  Befunde b;
  // Files of an earlier run would otherwise be read as part of this input.
  ordner.leeren();
  const fs::path datei = ordner.pfad() / "TIVORA.ini";
  Schreiben(datei, eingabe);

  bool gespeichert = false;
  // The first round trip is the start and exit of the main window on the fuzzed file.
  const Gelesen erst = Einstellungen_Rundlauf(datei, gespeichert);
  if (!gespeichert) b.push_back("die Einstellungsdatei wurde nicht geschrieben");
  // The file was written just above, so a "fehlt" state means the loader did not see it.
  if (erst.stand == Einstellungsdatei_Stand::fehlt) b.push_back("eine vorhandene Datei gilt als fehlend");
  // The message must be non-empty exactly when the file counts as damaged: damaged with no
  // message, or not damaged with a message, is a finding.
  if ((erst.stand == Einstellungsdatei_Stand::beschaedigt) == erst.meldung.empty())
    b.push_back("Meldung und Zustand passen nicht zusammen: <" + erst.meldung + ">");
  // `text1` is the file as the first round wrote it; the other checks compare against it.
  const std::string text1 = Lesen(datei);

  if (erst.stand == Einstellungsdatei_Stand::beschaedigt) {
    // Defaults, and a file of nothing but the written keys.
    Ini_Datei leer;
    // The defaults are what an empty ini object reads as.
    Gelesen vorgabe;
    Einstellungen_einlesen(leer, {}, vorgabe.e, vorgabe.f);
    Caret_einlesen(leer, vorgabe.f);
    // A damaged file must be read as if it were empty.
    if (Felder(erst.e, erst.f) != Felder(vorgabe.e, vorgabe.f))
      b.push_back("eine beschaedigte Datei gibt nicht die Vorgaben");
    // After a damaged read, the rewritten file may hold only section headers and key lines, so no
    // content of the damaged file is carried over.
    for (const std::string& z : Ini_Zeilen(text1)) {
      const std::string_view t = Getrimmt(z);
      if (!(t.size() >= 2 && t.front() == '[' && t.back() == ']') && !Geschriebener_Schluessel(z))
        b.push_back("die neu geschriebene Datei enthaelt die fremde Zeile <" + Auszug(z) + ">");
    }
  } else {
    // Every line without a key that is written stays, in its order. (A
    // last line ending in CR without LF gets an LF: its bytes stay, but
    // read again that CR belongs to the line end.)
    const auto ohne_cr = [](std::string z) {
      while (!z.empty() && z.back() == '\r') z.pop_back();
      return z;
    };
    // Trailing CRs are dropped on both sides because the written file ends a CR-terminated last
    // line with an LF, which the reader then takes as part of the line end.
    std::vector<std::string> neu = Ini_Zeilen(text1);
    for (std::string& z : neu) z = ohne_cr(z);
    // `j` only moves forward, so this is a subsequence test. Every line of the input that is not a
    // written key must appear in the new file, in the same order; key lines may move or change.
    std::size_t j = 0;
    for (const std::string& zeile : Ini_Zeilen(eingabe)) {
      if (Geschriebener_Schluessel(zeile)) continue;
      const std::string z = ohne_cr(zeile);
      while (j < neu.size() && neu[j] != z) ++j;
      // The first line not found ends the scan; every later line would be reported lost as well.
      if (j == neu.size()) {
        b.push_back("die Zeile <" + Auszug(z) + "> ging beim Zurueckschreiben verloren");
        break;
      }
      // Moves past the match, so a line that occurs twice in the input needs two matching lines in
      // the new file.
      ++j;
    }
  }

  // The file written reads back as what was written, and writing it again
  // changes no byte.
  const Gelesen zweit = Einstellungen_Rundlauf(datei, gespeichert);
  // A file this code wrote itself must load cleanly.
  if (zweit.stand != Einstellungsdatei_Stand::gelesen)
    b.push_back("die geschriebene Datei ist nicht lesbar: <" + zweit.meldung + ">");
  // Reading the written file must give the same values as the first read.
  if (Felder(zweit.e, zweit.f) != Felder(erst.e, erst.f))
    b.push_back("die zurueckgeschriebenen Werte lesen sich anders");
  // A second write must reproduce the first byte for byte.
  if (Lesen(datei) != text1) b.push_back("ein zweiter Rundlauf aendert die Datei");
  return b;
}

// ===========================================================================
// Data tables

namespace {

// The new-program dialog's view of the main window, for the board list.
class Ruhiges_Hauptfenster : public Neu_Hauptfenster {
 public:
  // The dialog reads and writes these settings.
  Einstellungen e;
  Einstellungen& Einstellungsfelder() override { return e; }
  bool Text_ohne_Datei_sichern() override { return true; }
  // Refusing to change the main source keeps the dialog from switching to another program.
  bool Hauptquelle_wechseln(const fs::path&) override { return false; }
  void ATMEGA_Array_einlesen() override {}
};

class Keine_Rueckfragen : public Neu_Rueckfragen {
 public:
  // Refusing every overwrite and every folder choice keeps the dialog from writing anywhere the
  // check did not set up.
  bool Ueberschreiben_bestaetigen(const std::string&) override { return false; }
  std::optional<fs::path> Ordner_waehlen(const fs::path&) override { return std::nullopt; }
};

// The last message must close the read: either the error line saying none were read, or "... es
// wurden N <art> eingelesen", such as "... es wurden 3 Boards eingelesen" for art "Boards".
bool Abschlussmeldung(const std::vector<std::string>& meldungen, std::string_view art) {
  if (meldungen.empty()) return false;
  const std::string& m = meldungen.back();
  return m == "*** Fehler: es wurden keine " + std::string(art) + " eingelesen" ||
         (m.starts_with("... es wurden ") && m.ends_with(" " + std::string(art) + " eingelesen"));
}

void Controller_pruefen(const Arbeitsordner& ordner, Befunde& b) {
  Controller_Tabelle t;
  std::vector<std::string> meldungen;
  // Reads the table that was just written into the working folder.
  t.ATMEGA_Array_einlesen(ordner.pfad(), meldungen);
  if (!Abschlussmeldung(meldungen, "ATmega-Typen")) b.push_back("Abschlussmeldung fehlt");
  // A count outside 0 to max_Datensaetze is reported. The checks below that index by it run only
  // after the guard a few lines on.
  if (t.ATMEGA_Anzahl < 0 || t.ATMEGA_Anzahl > Controller_Tabelle::max_Datensaetze)
    b.push_back("Anzahl " + std::to_string(t.ATMEGA_Anzahl) + " ausserhalb der Tabelle");
  // Records are counted from 1, so the slots from count+1 onward must stay empty. The max with 0
  // makes a negative count start the scan at slot 1.
  for (std::size_t i = static_cast<std::size_t>(std::max(t.ATMEGA_Anzahl, 0)) + 1; i < t.ATMEGA_Array.size(); ++i)
    if (!t.ATMEGA_Array[i].BEZ.empty() || !t.ATMEGA_Array[i].PAS.empty())
      b.push_back("Datensatz " + std::to_string(i) + " hinter dem letzten ist belegt");
  // Past this point ATMEGA_Anzahl indexes the table, so an out-of-range count stops the check.
  if (t.ATMEGA_Anzahl < 0 || t.ATMEGA_Anzahl > Controller_Tabelle::max_Datensaetze) return;

  const std::vector<std::string> namen = t.Device_Namen();
  // Each name must be greater than the one before it in upper case, which rules out both wrong
  // order and duplicates that differ only in case.
  for (std::size_t i = 1; i < namen.size(); ++i)
    if (plattform::Grossbuchstaben(namen[i - 1]) >= plattform::Grossbuchstaben(namen[i]))
      b.push_back("Namensliste nicht sortiert oder doppelt: " + Auszug(namen[i]));
  // Records are numbered from 1, while DEFINE_NAME_IN_uC gives a 0-based index.
  for (int32_t nr = 1; nr <= t.ATMEGA_Anzahl; ++nr) {
    const std::string& pas = t.ATMEGA_Array[static_cast<std::size_t>(nr)].PAS;
    if (std::none_of(namen.begin(), namen.end(), [&](const std::string& n) { return plattform::Gleich_ohne_Gross_Klein(n, pas); }))
      b.push_back("Name " + Auszug(pas) + " fehlt in der Namensliste");
    const int32_t index = t.DEFINE_NAME_IN_uC(pas);
    // The lookup must land on this record (index nr-1) or a later one, inside the count, and the
    // record it names (index+1) must carry the looked-up name, ignoring case.
    if (index < nr - 1 || index >= t.ATMEGA_Anzahl ||
        !plattform::Gleich_ohne_Gross_Klein(t.ATMEGA_Array[static_cast<std::size_t>(index) + 1].PAS, pas))
      b.push_back("DEVICE " + Auszug(pas) + " wird nicht gefunden");
  }
  // A name starting with a control character must not be matched to any record.
  if (t.DEFINE_NAME_IN_uC("\x01kein Controller") != -1) b.push_back("ein fremder DEVICE-Name wird gefunden");

  // The name file holds the list, line by line.
  std::vector<std::string> schreib_meldungen;
  // Writes the name list to device_names.txt in the working folder and reads it back.
  if (!t.Device_Namen_schreiben(ordner.pfad(), schreib_meldungen)) {
    b.push_back("device_names.txt wurde nicht geschrieben");
  } else {
    std::vector<std::string> zeilen;
    plattform::Textdatei_lesen(Controller_Tabelle::Device_Namen_Pfad(ordner.pfad()), zeilen);
    // (A first name that begins like a byte-order mark loses it on reading.)
    const bool bom = !namen.empty() && namen[0].rfind("\xEF\xBB\xBF", 0) == 0;
    if (!bom && zeilen != namen) b.push_back("device_names.txt gibt die Namensliste nicht wieder");
  }

  // Reading again gives the same table.
  Controller_Tabelle zweit;
  std::vector<std::string> m2;
  // A second table read from the same folder must give the same count and the same messages.
  zweit.ATMEGA_Array_einlesen(ordner.pfad(), m2);
  if (zweit.ATMEGA_Anzahl != t.ATMEGA_Anzahl || m2 != meldungen) b.push_back("zweites Einlesen weicht ab");
}

void Programmer_pruefen(const Arbeitsordner& ordner, Befunde& b) {
  Prommer_Tabelle t;
  std::vector<std::string> meldungen;
  t.Prommer_Array_einlesen(ordner.pfad(), meldungen);
  if (!Abschlussmeldung(meldungen, "Programmer")) b.push_back("Abschlussmeldung fehlt");
  // Datensatz and the list below are indexed by the count, so an out-of-range count ends the check
  // here.
  if (t.Prommer_Anzahl < 0 || t.Prommer_Anzahl > Prommer_Tabelle::max_Datensaetze) {
    b.push_back("Anzahl " + std::to_string(t.Prommer_Anzahl) + " ausserhalb der Tabelle");
    return;
  }
  const std::vector<std::string> liste = t.Listeneintraege();
  if (liste.size() != static_cast<std::size_t>(t.Prommer_Anzahl)) b.push_back("Liste und Anzahl passen nicht");
  for (int32_t i = 0; i < t.Prommer_Anzahl; ++i) {
    // Datensatz takes a 0-based index.
    const Prommer_Array_Record* r = t.Datensatz(i);
    if (r == nullptr) {
      b.push_back("Datensatz " + std::to_string(i) + " fehlt");
      continue;
    }
    // The list shows each programmer as "BEZ (PID)", e.g. "USBasp (usbasp)".
    if (liste[static_cast<std::size_t>(i)] != r->BEZ + " (" + r->PID + ")") b.push_back("Listeneintrag weicht ab");
    const auto con = static_cast<int32_t>(r->CON);
    // The connection type, read as a number, must be 0, 1 or 2.
    if (con < 0 || con > 2) b.push_back("Verbindungsart " + std::to_string(con));
  }
  // Both neighbours of the valid range, -1 and the count, must give no record.
  if (t.Datensatz(-1) != nullptr || t.Datensatz(t.Prommer_Anzahl) != nullptr)
    b.push_back("Datensatz ausserhalb der Tabelle");
}

void Boards_pruefen(const Arbeitsordner& ordner, const fs::path& daten, Befunde& b) {
  Board_Tabelle t;
  std::vector<std::string> meldungen;
  t.Boards_einlesen(ordner.pfad(), meldungen);
  if (!Abschlussmeldung(meldungen, "Boards")) b.push_back("Abschlussmeldung fehlt");
  // An out-of-range count ends the check before the dialog uses the table.
  if (t.Board_Anzahl < 0 || t.Board_Anzahl > Board_Tabelle::Kapazitaet) {
    b.push_back("Anzahl " + std::to_string(t.Board_Anzahl) + " ausserhalb der Tabelle");
    return;
  }

  // The new-program dialog lists the boards and shows each one. Its data
  // folder is the working folder; the controller table is the shipped one.
  static const Controller_Tabelle controller = [&] {
    Controller_Tabelle c;
    std::vector<std::string> m;
    c.ATMEGA_Array_einlesen(daten, m);
    return c;
  }();
  Ruhiges_Hauptfenster haupt;
  // The settings point into the working folder, so anything the dialog derives from them stays
  // there.
  haupt.e.Programmverzeichnis = ordner.pfad();
  haupt.e.source_path = ordner.pfad() / "quelle";
  haupt.e.source_name = "prog";
  Keine_Rueckfragen rueckfragen;
  // The working folder is the dialog's data folder, so it shows the fuzzed board table.
  Neue_Datei dialog(ordner.pfad(), controller, haupt, rueckfragen);
  // Showing the dialog fills the board list and the controller list.
  dialog.Anzeigen();
  if (dialog.Board_Liste().size() != static_cast<std::size_t>(t.Board_Anzahl))
    b.push_back("die Board-Liste hat " + std::to_string(dialog.Board_Liste().size()) + " statt " +
                std::to_string(t.Board_Anzahl) + " Eintraege");
  // Runs from -1 to the count inclusive, so both out-of-range ends are chosen as well. Afterwards
  // the board selection must lie in -1 to count-1 and the controller selection in -1 to the size
  // of the controller list minus 1.
  for (int32_t i = -1; i <= t.Board_Anzahl; ++i) {
    dialog.Board_gewaehlt(i);
    const int32_t auswahl = dialog.Board_Auswahl();
    if (auswahl < -1 || auswahl >= t.Board_Anzahl) b.push_back("Board-Auswahl " + std::to_string(auswahl));
    if (dialog.uC_Auswahl() < -1 || dialog.uC_Auswahl() >= static_cast<int32_t>(dialog.uC_Liste().size()))
      b.push_back("Controller-Auswahl " + std::to_string(dialog.uC_Auswahl()));
  }
}

}  // namespace

Befunde Datentabelle_pruefen(const Arbeitsordner& ordner, const fs::path& daten, std::string_view eingabe) {
  Befunde b;
  // An empty input has no byte to choose the table with, so it gives no finding.
  if (eingabe.empty()) return b;
  ordner.leeren();
  // The first byte chooses the table: 0 the controllers, 1 the programmers, 2 the boards. 'a' (97)
  // gives 97 % 3 = 1, the programmer table.
  const auto art = static_cast<unsigned char>(eingabe[0]) % 3;
  // The rest of the input is the table file.
  const std::string_view text = eingabe.substr(1);
  switch (art) {
    case 0:
      Schreiben(Controller_Tabelle::Tabellenpfad(ordner.pfad()), text);
      Controller_pruefen(ordner, b);
      break;
    case 1:
      Schreiben(Prommer_Tabelle::Tabellenpfad(ordner.pfad()), text);
      Programmer_pruefen(ordner, b);
      break;
    default:
      Schreiben(Board_Tabelle::Tabellenpfad(ordner.pfad()), text);
      Boards_pruefen(ordner, daten, b);
      break;
  }
  return b;
}

// ===========================================================================
// Fuse descriptions

Befunde Fuse_Beschreibung_pruefen(const Arbeitsordner& ordner, std::string_view eingabe) {
  Befunde b;
  if (eingabe.empty()) return b;
  ordner.leeren();
  // The first byte modulo 12 gives the number of images, 0 to 11.
  const int32_t bilder = static_cast<unsigned char>(eingabe[0]) % 12;
  const std::string_view text = eingabe.substr(1);
  ATMEGA_Array_Record controller;
  // A made-up controller whose fuse description file is "probe.txt"; Fuse_Datei_Pfad places it in
  // the working folder.
  controller.BEZ = "Probe";
  controller.FUS = "probe.txt";
  Schreiben(Fuse_Datei_Pfad(ordner.pfad(), controller), text);

  std::vector<std::string> meldungen;
  const Fuse_Info info = Fuse_Info_laden(&controller, ordner.pfad(), meldungen, bilder);
  // The file was just written and so is readable; any message about it is a finding.
  if (!meldungen.empty()) b.push_back("Meldung zu einer lesbaren Datei: " + meldungen.front());

  // The file gives what its lines give.
  Fuse_Info direkt;
  // Parses the same text straight from its lines, starting from cleared lists. Loading through the
  // file must give the same lists and presets.
  Fuse_Listen_leeren(direkt.Listen);
  Fuse_Zeilen_auswerten(plattform::Text_in_Zeilen(text), direkt, bilder);
  if (info.Listen != direkt.Listen || info.Button_Fuses != direkt.Button_Fuses)
    b.push_back("die Datei gibt anderes als ihre Zeilen");

  for (const Fuse_Eintraege& liste : info.Listen) {
    for (const Fuse_Eintrag& e : liste) {
      // A bit is active exactly when it has a text and that text is not "not used".
      if (e.Aktiv && (e.Text.empty() || e.Text == "not used")) b.push_back("Bit ohne Text ist aktiv");
      if (!e.Aktiv && !e.Text.empty() && e.Text != "not used") b.push_back("Bit mit Text ist nicht aktiv");
    }
  }
  for (std::size_t i = 0; i < FUSE_PRESETS; ++i) {
    const REC_Button_Fuses& p = info.Button_Fuses[i];
    const REC_Button_Fuses v = Preset_Vorgabe(i);
    // An image number of 0 is always allowed; any other must be positive and below the image
    // count. With 0 images only 0 passes.
    if (p.Bild_Index < 0 || (p.Bild_Index != 0 && p.Bild_Index >= bilder))
      b.push_back("Bildnummer " + std::to_string(p.Bild_Index) + " bei " + std::to_string(bilder) + " Bildern");
    // A caption is either the default or 1 to 29 characters long.
    if (p.Caption != v.Caption && (p.Caption.empty() || p.Caption.size() > 29)) b.push_back("Beschriftung zu lang");
    for (const std::string& t : p.T)
      if (t.size() > 29) b.push_back("Textzeile zu lang");
    // A byte marked invalid must hold 0xFF.
    if ((!p.H_gueltig && p.H != 0xFF) || (!p.L_gueltig && p.L != 0xFF)) b.push_back("ungueltiger Wert nicht $FF");
    // The H byte must survive the trip into a bit list and back.
    if (Fuse_Byte_aus_Liste(Fuse_Byte_in_Liste(p.H)) != p.H) b.push_back("Bitliste gibt den Wert nicht wieder");
    // The value text has the form "H=" + Hex2(H) + "H  L=" + Hex2(L) + "H", with two spaces
    // between the parts.
    if (Preset_Werte_Text(p) != "H=" + Hex2(p.H) + "H  L=" + Hex2(p.L) + "H") b.push_back("Wertetext");
  }
  // Shown presets must be valid and must follow each other from the first one with no gap: a
  // preset shown after a hidden one is a finding.
  const auto gezeigt = Presets_gezeigt(info);
  for (std::size_t i = 0; i < FUSE_PRESETS; ++i) {
    if (gezeigt[i] && !Preset_gueltig(info.Button_Fuses[i])) b.push_back("ungueltige Einstellung gezeigt");
    if (i > 0 && gezeigt[i] && !gezeigt[i - 1]) b.push_back("Einstellung nach einer Luecke gezeigt");
  }
  return b;
}

// ===========================================================================
// Help index

namespace {

// Records every page the help opens and reports success, so nothing is started.
class Aufzeichnender_Oeffner : public Hilfe_Oeffner {
 public:
  std::vector<fs::path> geoeffnet;
  bool Seite_oeffnen(const fs::path& datei, const std::string&) override {
    geoeffnet.push_back(datei);
    return true;
  }
};

// Records the messages the help would show in a window.
class Aufzeichnendes_Meldungsfenster : public Hilfe_Meldungsfenster {
 public:
  std::vector<std::string> gezeigt;
  void Meldung_zeigen(const std::string& text) override { gezeigt.push_back(text); }
};

}  // namespace

Befunde Hilfeindex_pruefen(const Arbeitsordner& ordner, std::string_view eingabe) {
  Befunde b;
  ordner.leeren();
  // The first line of the input is the search word and the rest is the index. Without an LF the
  // whole input is the word and the index is empty, so "PORTB\nA=x" searches "PORTB" in the index
  // "A=x".
  const std::size_t zeilenende = eingabe.find('\n');
  const std::string_view wort = eingabe.substr(0, zeilenende);
  const std::string_view index_text =
      zeilenende == std::string_view::npos ? std::string_view() : eingabe.substr(zeilenende + 1);
  // The help folder gets the fuzzed index and a minimal start page.
  const fs::path hilfeordner = ordner.pfad() / HILFE_ORDNER;
  Schreiben(hilfeordner / HILFE_INDEX, index_text);
  Schreiben(hilfeordner / HILFE_STARTSEITE, "<html></html>\n");

  Einstellungen e;
  e.Programmverzeichnis = ordner.pfad();
  Meldungsliste meldungen;
  Aufzeichnender_Oeffner oeffner;
  Aufzeichnendes_Meldungsfenster fenster;
  Hilfe hilfe(e, meldungen, oeffner, fenster);

  // A false result means the index could not be brought into normal form.
  if (!hilfe.Hilfe_Datenbank_einlesen()) b.push_back("der Index wurde nicht in Normalform gebracht");
  std::vector<std::string> normal;
  if (!plattform::Textdatei_lesen(hilfe.Indexdatei(), normal)) {
    b.push_back("der Index ist danach nicht lesbar");
    return b;
  }
  // The stored index must be the normal form of the input lines.
  if (normal != Hilfeindex_Normalform(plattform::Text_in_Zeilen(index_text)))
    b.push_back("der Index ist nicht die Normalform seiner Zeilen");
  // Normalising an index that is already in normal form must change nothing.
  if (Hilfeindex_Normalform(normal) != normal) b.push_back("die Normalform ist nicht normal");
  const std::string text = Lesen(hilfe.Indexdatei());
  // A second read must succeed and leave the index file byte for byte as it was.
  if (!hilfe.Hilfe_Datenbank_einlesen() || Lesen(hilfe.Indexdatei()) != text)
    b.push_back("ein zweites Einlesen aendert den Index");

  // The search: the last line of the word that names a page.
  const std::string gross = plattform::Grossbuchstaben(wort);
  std::string erwartet;
  for (const std::string& z : normal) {
    const Hilfeindex_Zeile l = Hilfeindex_Zeile_lesen(z);
    if (!l.Seite.empty() && l.Schluessel == gross) erwartet = l.Seite;
  }
  if (hilfe.Hilfeseite_suchen(gross) != erwartet) b.push_back("die Suche findet eine andere Seite");

  // The help command opens a page that exists, or says it found none.
  hilfe.Keyword_Hilfe(wort);
  // Exactly one answer: either one page was opened or one message was shown.
  if (oeffner.geoeffnet.size() + fenster.gezeigt.size() != 1) b.push_back("die Hilfe antwortet nicht genau einmal");
  for (const fs::path& p : oeffner.geoeffnet)
    if (!plattform::Datei_existiert(p)) b.push_back("die Hilfe oeffnet eine fehlende Seite");
  // The only message allowed is the one for a word not found.
  for (const std::string& m : fenster.gezeigt)
    if (m != HILFE_NICHT_GEFUNDEN) b.push_back("unerwartete Meldung: " + m);
  return b;
}

// ===========================================================================
// Debugger: received bytes

namespace {

// Plays the serial port and the clock in one object, so the debugger's sending can be recorded and
// its input scripted.
class Geskriptete_Verbindung : public Serielle_Verbindung, public Uhr {
 public:
  std::vector<std::string> gesendet;
  std::string eingang;
  bool offen = false;

  // Lists the one port that the settings name.
  std::vector<std::string> Ports_auflisten() override { return {"/dev/ttyFUZZ"}; }
  // Opening always succeeds; `nullopt` means no error.
  std::optional<std::string> Oeffnen(const std::string&, int32_t) override {
    offen = true;
    return std::nullopt;
  }
  void Schliessen() override { offen = false; }
  bool Offen() const override { return offen; }
  // Records every send, even on a closed port, and reports success only while the port is open.
  bool Senden(std::string_view bytes) override {
    gesendet.emplace_back(bytes);
    return offen;
  }
  bool Daten_vorhanden() override { return offen && !eingang.empty(); }
  // Hands over all waiting bytes and leaves the input empty, whatever count is asked for.
  std::string Empfangen(int32_t) override {
    std::string s;
    s.swap(eingang);
    return s;
  }
  // The clock stands: no reply is ever overdue, so what is sent depends on
  // the received bytes alone.
  int64_t Jetzt_ms() override { return 0; }
};

class Aufzeichnende_Anzeige : public Debugger_Anzeige {
 public:
  std::vector<std::string> gezeigt;
  // A position outside file 1's 40 lines is marked "AUSSERHALB" before it is recorded, so the
  // caller can report it.
  std::string Fehlerstelle_anzeigen(int32_t datei, int32_t zeile) override {
    if (datei != 1 || zeile < 0 || zeile >= 40) gezeigt.push_back("AUSSERHALB");
    gezeigt.push_back(std::to_string(datei) + ":" + std::to_string(zeile));
    return {};
  }
  int32_t Zeilen_Anzahl(int32_t datei) const override { return datei == 1 ? 40 : 0; }
};

// Everything one debugger run shows, sends and keeps, compared as a whole by the defaulted `==`.
struct Empfangsbild {
  std::vector<std::string> terminal, meldungen, gezeigt, gesendet;
  uint64_t leerungen = 0;
  std::string puffer;
  bool operator==(const Empfangsbild&) const = default;
};

// One debugger with every type watched, connected; the pieces arrive one
// per timer tick.
Empfangsbild Empfangen_lassen(const Arbeitsordner& ordner, const std::vector<std::string_view>& stuecke,
                              Befunde& b) {
  Einstellungen e;
  e.Programmverzeichnis = ordner.pfad();
  // Baud-rate index 5 and the scripted port's name, so connecting finds and opens that port.
  e.Index_BaudRate = 5;
  e.ComPort = "/dev/ttyFUZZ";
  Debug_Marken marken;
  Meldungsliste meldungen;
  Aufzeichnende_Anzeige anzeige;
  Geskriptete_Verbindung port;
  Debugger dbg(e, marken, meldungen, anzeige, port, port);
  // Registers one variable per type 0 to 12 (V0 to V12) at addresses 0, 3, ..., 36, with 20 as the
  // third argument for type 12, and ticks each in the list so every type is watched.
  for (int32_t typ = 0; typ <= 12; ++typ) {
    dbg.ASM_VAR_eintragen("V" + std::to_string(typ), typ, typ == 12 ? 20 : 0, static_cast<uint16_t>(typ * 3));
    dbg.CheckListBox1_Click(typ, true);
  }
  dbg.Button_dbg_aktiv_Click();
  // Connecting returns an empty text when it succeeds; it must succeed and the port must count as
  // connected.
  if (!dbg.Button_Connect_Click().empty() || !dbg.Port_verbunden()) b.push_back("keine Verbindung");
  for (const std::string_view s : stuecke) {
    // Each piece is handed to the port and then read by exactly one timer tick.
    port.eingang = std::string(s);
    dbg.Timer1Timer();
    // The receive buffer must never grow past MAX_EMPFANGS_PUFFER between ticks.
    if (dbg.Empfangs_Puffer().size() > MAX_EMPFANGS_PUFFER)
      b.push_back("der Empfangspuffer haelt " + std::to_string(dbg.Empfangs_Puffer().size()) + " Zeichen");
  }
  for (const std::string& g : anzeige.gezeigt)
    if (g == "AUSSERHALB") b.push_back("eine Zeile ausserhalb des Editors wird gezeigt");
  // Snapshot of the terminal, messages, shown positions, sent bytes, terminal clears and the
  // remaining buffer.
  return {dbg.Terminal(), meldungen.Zeilen(), anzeige.gezeigt, port.gesendet, dbg.Terminal_Leerungen(),
          dbg.Empfangs_Puffer()};
}

}  // namespace

Befunde Debug_Empfang_pruefen(const Arbeitsordner& ordner, std::string_view eingabe) {
  Befunde b;
  // The first two bytes are the seed, so shorter inputs are skipped.
  if (eingabe.size() < 2) return b;
  ordner.leeren();
  // The seed is read big-endian: 0x01 0x02 gives 258.
  const uint32_t saat = static_cast<unsigned char>(eingabe[0]) * 256u + static_cast<unsigned char>(eingabe[1]);
  const std::string_view daten = eingabe.substr(2);

  std::vector<std::string_view> stuecke;
  Stueckelung stueckelung(saat);
  // Every piece is at least 1 byte long, so the loop ends and the pieces together cover `daten`
  // exactly.
  for (std::size_t pos = 0; pos < daten.size();) {
    const std::size_t n = stueckelung.Naechste(daten.size() - pos);
    stuecke.push_back(daten.substr(pos, n));
    pos += n;
  }
  // Each call builds a fresh debugger and port, so the two runs share nothing but the working
  // folder.
  const Empfangsbild gestueckelt = Empfangen_lassen(ordner, stuecke, b);
  const Empfangsbild am_stueck = Empfangen_lassen(ordner, {daten}, b);
  // Data received in many small pieces must look exactly like the same data received at once.
  if (!(gestueckelt == am_stueck)) b.push_back("die Stueckelung des Datenstroms aendert, was gezeigt wird");
  return b;
}

// ===========================================================================
// avrdude's output and read-back files

namespace {

// Serial ports: none (the programmer is a USB one).
class Keine_Ports : public Port_Liste_Quelle {
 public:
  std::vector<REC_Port_Liste> Ports_auflisten() override { return {}; }
};

// Hinzufuegen returns only the completed lines; Abschliessen returns the unfinished rest.
std::vector<std::string> Zeilen_von(std::string_view text) {
  plattform::Zeilen_Sammler sammler;
  std::vector<std::string> zeilen = sammler.Hinzufuegen(text);
  for (std::string& z : sammler.Abschliessen()) zeilen.push_back(std::move(z));
  return zeilen;
}

// The lines the window shows of the output: everything up to a NUL; of
// longer output its first KOPF characters, the line on what was left out,
// and its last ENDE characters as they are, a line cut at their start with
// "..." in front (a line of which only the end is left is none).
std::vector<std::string> Gezeigte_Zeilen(std::string_view ausgabe) {
  // Everything from the first NUL on is dropped.
  const std::string_view s = ausgabe.substr(0, ausgabe.find('\0'));
  constexpr std::size_t kopf = Gekuerzte_Ausgabe::KOPF, ende = Gekuerzte_Ausgabe::ENDE;
  // Output no longer than KOPF + ENDE characters is shown whole.
  if (s.size() <= kopf + ende) return Zeilen_von(s);
  // `anfang` is where the kept tail begins; everything from KOPF up to it is left out.
  const std::size_t anfang = s.size() - ende;
  const char davor = s[anfang - 1];
  std::string_view rest = s.substr(anfang);
  bool angeschnitten = davor != '\n' && davor != '\r';
  // When the cut falls between a CR and its LF, that LF ends a line already counted in the part
  // left out, so it is dropped and the tail is not marked as cut.
  if (davor == '\r' && rest.front() == '\n') {
    rest.remove_prefix(1);
  } else if (angeschnitten && (rest.front() == '\n' || rest.front() == '\r')) {
    rest.remove_prefix(rest.starts_with("\r\n") ? 2 : 1);
    angeschnitten = false;
  }
  std::vector<std::string> zeilen = Zeilen_von(s.substr(0, kopf));
  // The omission line gets the number of characters left out, `anfang - kopf`.
  zeilen.push_back(Gekuerzte_Ausgabe::Auslassung(anfang - kopf));
  std::vector<std::string> letzte = Zeilen_von(rest);
  // Only a tail line that really was cut gets "..." in front.
  if (angeschnitten && !letzte.empty()) letzte.front().insert(0, "...");
  for (std::string& z : letzte) zeilen.push_back(std::move(z));
  return zeilen;
}

std::optional<uint8_t> Fuse_Wert_erwartet(std::string_view inhalt) {
  // The expected value needs exactly one line: "0x" plus one or two hexadecimal digits in either
  // case. "0xD9" gives 217 and "0x7" gives 7; "0x" and "0xABC" give none.
  const std::vector<std::string> zeilen = plattform::Text_in_Zeilen(inhalt);
  if (zeilen.size() != 1) return std::nullopt;
  const std::string& z = zeilen[0];
  if (z.size() < 3 || z.size() > 4 || z[0] != '0' || z[1] != 'x') return std::nullopt;
  unsigned wert = 0;
  for (const char c : z.substr(2)) {
    const int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    wert = wert * 16 + static_cast<unsigned>(d);
  }
  return static_cast<uint8_t>(wert);
}

// The programmer window's logic runs a stand-in "avrdude" that prints the
// output and leaves the read-back files; PATH finds it first.
void Programmerfenster_laufen_lassen(const Arbeitsordner& ordner, const fs::path& daten, bool fuses,
                                     const std::string& ausgabe, const std::optional<uint8_t>& h,
                                     const std::optional<uint8_t>& l, Befunde& b) {
  const fs::path& o = ordner.pfad();
  std::error_code ec;
  // Errors of these folder and link steps land in `ec` and are not checked. The links make the
  // shipped controller table, fuse folder and programmer table appear inside the working folder.
  fs::create_directories(o / "tv_device", ec);
  fs::create_directories(o / "tv_prommer", ec);
  fs::create_symlink(daten / "tv_device" / "atmega_array.txt", o / "tv_device" / "atmega_array.txt", ec);
  fs::create_directory_symlink(daten / "tv_device" / "fuse", o / "tv_device" / "fuse", ec);
  fs::create_symlink(daten / "tv_prommer" / "prommer_array.txt", o / "tv_prommer" / "prommer_array.txt", ec);
  // The script prints this file as avrdude's output.
  Schreiben(o / "ausgabe", ausgabe);
  const fs::path werkzeug = o / "bin" / "avrdude";
  // The script prints the output, copies any temp_hfuse.txt and temp_lfuse.txt from the working
  // folder into the folder it runs in, and always exits with 0.
  Schreiben(werkzeug,
            "#!/bin/sh\n"
            "d=\"$(dirname \"$0\")/..\"\n"
            "cat \"$d/ausgabe\"\n"
            "[ -f \"$d/temp_hfuse.txt\" ] && cp \"$d/temp_hfuse.txt\" temp_hfuse.txt\n"
            "[ -f \"$d/temp_lfuse.txt\" ] && cp \"$d/temp_lfuse.txt\" temp_lfuse.txt\n"
            "exit 0\n");
  // The owner's read, write and execute bits let the script run.
  fs::permissions(werkzeug, fs::perms::owner_all, ec);
  // The old PATH is kept so it can be set back after the run; an unset PATH counts as empty.
  const char* alter = ::getenv("PATH");
  const std::string alter_pfad = alter != nullptr ? alter : "";
  ::setenv("PATH", ((o / "bin").string() + ":" + alter_pfad).c_str(), 1);

  Einstellungen e;
  e.Programmverzeichnis = o;
  Controller_Tabelle tabelle;
  std::vector<std::string> m;
  // Reads the controller table through the link in the working folder.
  tabelle.ATMEGA_Array_einlesen(o, m);
  Controller_Auswahl auswahl(tabelle);
  Keine_Ports ports;
  {
    // The inner block ends the programmer control before PATH is set back.
    Prommer_Steuerung p(e, auswahl, ports);
    p.Erzeugen();
    // Chooses the usbasp programmer and the controller whose DUD is "m328p"; the selection takes a
    // 0-based index, hence nr - 1.
    for (int32_t i = 0; i < p.Tabelle().Prommer_Anzahl; ++i)
      if (p.Tabelle().Datensatz(i)->PID == "usbasp") p.Prommer_gewaehlt(i);
    for (int32_t nr = 1; nr <= tabelle.ATMEGA_Anzahl; ++nr)
      if (tabelle.ATMEGA_Array[static_cast<std::size_t>(nr)].DUD == "m328p") auswahl.Waehlen(nr - 1, Auswahl_Grund::Benutzer);
    p.Anzeigen();
    // Bit 0 of the first byte chose between reading the fuses and reading the signature.
    const bool gestartet = fuses ? p.Lese_Fuses() : p.Lese_Signatur();
    if (!gestartet) b.push_back("avrdude wurde nicht gestartet");
    // Waits for the tool to end, for at most 20 seconds.
    if (!p.Bis_Ende_warten(std::chrono::seconds(20))) b.push_back("der Lauf endete nicht");

    // The tool's lines as kept, then the evaluation, then the line on how
    // the tool ended.
    const std::vector<std::string> werkzeug_zeilen = Gezeigte_Zeilen(ausgabe);
    const std::size_t n = werkzeug_zeilen.size();
    const std::vector<std::string>& zeilen = p.Meldungen().Zeilen();
    // The first n message lines must be exactly the lines the window shows of the output.
    if (zeilen.size() < n || !std::equal(werkzeug_zeilen.begin(), werkzeug_zeilen.end(), zeilen.begin()))
      b.push_back("die gezeigten Zeilen weichen von der Ausgabe ab");
    // The line right after the tool's lines is the evaluation, or "(keine)" when there is none.
    const std::string bewertung = n < zeilen.size() ? zeilen[n] : std::string("(keine)");
    if (zeilen.empty() || zeilen.back() != "... avrdude wurde erfolgreich beendet (Exit-Code 0)")
      b.push_back("die letzte Zeile sagt nicht, dass avrdude erfolgreich war");
    if (fuses) {
      // Reading the fuses counts as successful only when both files held a value that parses.
      const bool gelesen = h && l;
      if (bewertung != (gelesen ? "... FUSES gelesen" : "*** Fehler: FUSES konnten nicht gelesen werden"))
        b.push_back("die Fuse-Meldung <" + Auszug(bewertung) + "> passt nicht zu den Dateien");
      // A fuse that could not be read is expected as 0xFF.
      if (p.Fuse_H() != h.value_or(0xFF) || p.Fuse_L() != l.value_or(0xFF)) b.push_back("falsche Fuse-Werte");
      // A fuse file that was read must not be left in tv_prommer.
      if (h && plattform::Datei_existiert(o / "tv_prommer" / HFUSE_DATEI)) b.push_back("gelesene Datei blieb liegen");
    } else {
      // The expected signature is found in the shown lines, not in the raw output. When there is
      // one, the evaluation is "Device Signature =" plus the signature and the edit field must
      // hold it.
      const auto sig = Signatur_finden(werkzeug_zeilen);
      if (sig ? bewertung != "Device Signature =" + *sig || p.Edit_Device_Signature() != *sig
              : bewertung != "*** Fehler: Device Signature konnte nicht gelesen werden")
        b.push_back("die Signatur-Meldung <" + Auszug(bewertung) + "> passt nicht zur Ausgabe");
    }
  }
  ::setenv("PATH", alter_pfad.c_str(), 1);
}

}  // namespace

Befunde Avrdude_Ausgabe_pruefen(const Arbeitsordner& ordner, const fs::path& daten, std::string_view eingabe) {
  Befunde b;
  ordner.leeren();
  // The input is cut into files: the main part is the tool's output, and parts named like the fuse
  // read-back files are their contents.
  const std::vector<Quelldatei> teile = Programm_als_Dateien(eingabe);
  const std::string& ausgabe = teile[0].inhalt;
  // The first byte of the output steers the check. Bit 0 chooses fuses or signature, bit 1 whether
  // the window runs, and the whole byte seeds the piece lengths. Empty output counts as 0.
  const unsigned wahl = ausgabe.empty() ? 0 : static_cast<unsigned char>(ausgabe[0]);
  // An input without one of these parts gives an empty text for it.
  const std::string h_text = Teil(teile, HFUSE_DATEI);
  const std::string l_text = Teil(teile, LFUSE_DATEI);

  // The lines as they arrive in pieces are the lines of the whole text.
  plattform::Zeilen_Sammler sammler;
  std::vector<std::string> zeilen;
  // Feeds the output to the line collector in seeded pieces of varying length.
  Stueckelung stueckelung(wahl);
  for (std::size_t pos = 0; pos < ausgabe.size();) {
    const std::size_t n = stueckelung.Naechste(ausgabe.size() - pos);
    for (std::string& z : sammler.Hinzufuegen(std::string_view(ausgabe).substr(pos, n))) zeilen.push_back(std::move(z));
    pos += n;
  }
  for (std::string& z : sammler.Abschliessen()) zeilen.push_back(std::move(z));
  // Output that begins with the UTF-8 byte-order mark is left out of this comparison.
  if (ausgabe.rfind("\xEF\xBB\xBF", 0) != 0 && zeilen != plattform::Text_in_Zeilen(ausgabe))
    b.push_back("die Zeilen des Laufs weichen von den Zeilen des Textes ab");

  // The signature: six hexadecimal digits right after the phrase.
  if (const auto sig = Signatur_finden(zeilen)) {
    // A signature found must be six characters long and must compare equal to itself.
    if (sig->size() != 6 || !Signatur_gleich(*sig, *sig)) b.push_back("Signatur <" + Auszug(*sig) + ">");
    const std::string gross = plattform::Grossbuchstaben(ausgabe);
    // Compared in upper case, the output must contain "DEVICE SIGNATURE = 0X" followed by the
    // signature.
    if (gross.find("DEVICE SIGNATURE = 0X" + plattform::Grossbuchstaben(*sig)) == std::string::npos)
      b.push_back("die Signatur steht nicht in der Ausgabe");
  }

  // A read-back file: its value, and deleted exactly when read.
  for (const std::string* inhalt : {&h_text, &l_text}) {
    // Each read-back text is written in turn to the same file, rueck.txt.
    const fs::path datei = ordner.pfad() / "rueck.txt";
    Schreiben(datei, *inhalt);
    const std::optional<uint8_t> wert = Fuse_Datei_lesen(datei);
    if (wert != Fuse_Wert_erwartet(*inhalt)) b.push_back("Fuse-Datei <" + Auszug(*inhalt) + "> falsch gelesen");
    // The file must be gone exactly when a value was read: a value with the file still there, or
    // no value with the file gone, is a finding.
    if (wert.has_value() == plattform::Datei_existiert(datei)) b.push_back("Fuse-Datei falsch geloescht");
    // Deleted either way, so the next text starts without the file.
    Temp_Datei_loeschen(datei);
  }

  // The window runs only when bit 1 is set, e.g. for a first byte of 2 or 3.
  if ((wahl & 2) != 0) {
    if (teile.size() > 1) {
      for (const auto& t : teile)
        if (t.name == HFUSE_DATEI || t.name == LFUSE_DATEI) Schreiben(ordner.pfad() / t.name, t.inhalt);
    }
    // A part that is absent gives no expected value. One that is present gives its parsed value,
    // or none if it does not parse.
    const bool hat_h = std::any_of(teile.begin(), teile.end(), [](const Quelldatei& t) { return t.name == HFUSE_DATEI; });
    const bool hat_l = std::any_of(teile.begin(), teile.end(), [](const Quelldatei& t) { return t.name == LFUSE_DATEI; });
    Programmerfenster_laufen_lassen(ordner, daten, (wahl & 1) != 0, ausgabe,
                                    hat_h ? Fuse_Wert_erwartet(h_text) : std::nullopt,
                                    hat_l ? Fuse_Wert_erwartet(l_text) : std::nullopt, b);
  }
  return b;
}

void Bei_Befund_abbrechen(const Befunde& befunde) {
  if (befunde.empty()) return;
  // Each finding is printed with "BEFUND:" in front before the process ends.
  for (const std::string& b : befunde) std::fprintf(stderr, "BEFUND: %s\n", b.c_str());
  // The abort makes the fuzzer record the input as a crash.
  std::abort();
}

}  // namespace tivora::fuzz
