/*
 * Logic of the new-program dialog. Anzeigen fills the board and controller lists from the data
 * folder and the main window's settings. The selection and text events keep board_auswahl_,
 * uC_auswahl_, the path and the name in step, and Datei_erzeugen turns them into a program file.
 * Board 0 writes a program skeleton for the controller chosen in the list; any other board copies
 * its template and takes the controller from the board's PAS name. Each event ends in Geaendert,
 * and every report goes to the dialog's own message list.
 */
#include "ide/kern/neue_datei.h"

#include <system_error>

#include "compiler/frontend/compiler_deklarationen.h"
#include "compiler/frontend/scanner.h"
#include "ide/kern/einstellungen.h"
#include "platform/ausgabedatei.h"
#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"
#include "tools/controller_tabelle.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSYSTEM_Datei = "SYSTEM.INC";
constexpr std::string_view kEndung = ".pas";

// Longest name of one file (in bytes) that the usual file systems take.
constexpr std::size_t kLaengster_Dateiname = 255;

// Both separators count on every platform, so "a\b" is refused even where a backslash could be
// part of a file name.
bool Hat_Trenner(std::string_view name) {
  return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos;
}

// Writes `inhalt` as the file `ziel` through a temporary file beside it, so
// a failed write never leaves a half-written file behind.
bool Datei_ersetzen(const fs::path& ziel, const std::string& inhalt) {
  plattform::Ausgabedatei datei(ziel);
  return datei.offen() && datei.schreiben(inhalt) && datei.abschliessen();
}

bool Datei_kopieren(const fs::path& quelle, const fs::path& ziel) {
  std::string inhalt;
  // A source that cannot be read is not copied, and the target is left alone.
  if (plattform::Datei_einlesen(quelle, inhalt) != plattform::Leseergebnis::gelesen) return false;
  return Datei_ersetzen(ziel, inhalt);
}

bool Gleiche_Datei(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // std::filesystem::equivalent reports an error when either path does not exist, and that counts
  // as two different files.
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

Neue_Datei::Neue_Datei(fs::path datenordner, const Controller_Tabelle& controller,
                       Neu_Hauptfenster& hauptfenster, Neu_Rueckfragen& rueckfragen)
    : datenordner_(std::move(datenordner)),
      controller_(controller),
      hauptfenster_(hauptfenster),
      rueckfragen_(rueckfragen) {}

// ---- Events ---------------------------------------------------------------

void Neue_Datei::Anzeigen() {
  Einstellungen& e = hauptfenster_.Einstellungsfelder();
  // Path and name start from the main window's current source.
  pfad_text_ = e.source_path.string();
  name_text_ = e.source_name;

  meldungen_.Meldungen_loeschen();
  Meldung("Formular geoeffnet ...", FARBE_GRUEN);

  Boards_einlesen();
  board_liste_.clear();
  // Board indices are 0-based and match Board_Array directly.
  for (int32_t i = 0; i < boards_.Board_Anzahl; ++i) board_liste_.push_back(boards_.Board_Array[i].BEZ);
  // A stored index out of range leaves no board chosen.
  board_auswahl_ = e.Board_Index >= 0 && e.Board_Index < boards_.Board_Anzahl ? e.Board_Index : -1;
  Board_auswaehlen();

  hauptfenster_.ATMEGA_Array_einlesen();
  uC_liste_.clear();
  // ATMEGA_Array is used from index 1, so list entry i-1 shows record i; Gewaehlter_Controller
  // adds the 1 back.
  for (int32_t i = 1; i <= controller_.ATMEGA_Anzahl; ++i) {
    const ATMEGA_Array_Record& r = controller_.ATMEGA_Array[i];
    uC_liste_.push_back(r.BEZ + " (" + r.DUD + ")");
  }
  const auto anzahl = static_cast<int32_t>(uC_liste_.size());
  uC_auswahl_ = e.Device_Index >= 0 && e.Device_Index < anzahl ? e.Device_Index : -1;
  // For a board other than 0, this replaces the stored controller index with the board's own
  // controller.
  uC_Typ_auswaehlen();
  Geaendert();
}

void Neue_Datei::Board_gewaehlt(int32_t index) {
  // The same range check applies, so -1 from the view clears the board.
  board_auswahl_ = index >= 0 && index < boards_.Board_Anzahl ? index : -1;
  Board_auswaehlen();
  // Changing the board can change the controller, so both are worked out again.
  uC_Typ_auswaehlen();
  Geaendert();
}

void Neue_Datei::Controller_gewaehlt(int32_t index) {
  uC_auswahl_ = index >= 0 && index < static_cast<int32_t>(uC_liste_.size()) ? index : -1;
  uC_Typ_auswaehlen();
  Geaendert();
}

void Neue_Datei::Pfad_geaendert(std::string text) {
  pfad_text_ = std::move(text);
  Geaendert();
}

void Neue_Datei::Name_geaendert(std::string text) {
  name_text_ = std::move(text);
  Geaendert();
}

void Neue_Datei::Ordner_auswaehlen() {
  // A cancelled folder choice leaves the path text as it was.
  if (const auto ordner = rueckfragen_.Ordner_waehlen(fs::path(pfad_text_))) pfad_text_ = ordner->string();
  Geaendert();
}

void Neue_Datei::Datei_erzeugen() {
  // Because of short-circuit evaluation, the main window is asked to save unsaved text only when
  // all inputs pass, and a refusal stops here.
  if (!Eingaben_pruefen(name_text_) || !hauptfenster_.Text_ohne_Datei_sichern()) {
    Geaendert();
    return;
  }
  const fs::path ordner(pfad_text_);
  if (!Ordner_anlegen(ordner)) {
    Geaendert();
    return;
  }

  // The extension the user typed is dropped: "Blink.pas" and "Blink" both give Blink.pas, and the
  // stored name becomes "Blink".
  name_text_ = plattform::Name_ohne_Endung(fs::path(name_text_));
  const fs::path pas_datei = ordner / (name_text_ + std::string(kEndung));

  bool schreiben = true;
  if (plattform::Datei_existiert(pas_datei)) {
    const std::string frage =
        "Die Datei:" + pas_datei.string() + " existiert bereits.\r\n\u00dcberschreiben?";
    // Declining only skips the writing, and the main window then keeps its current source.
    schreiben = rueckfragen_.Ueberschreiben_bestaetigen(frage);
    if (!schreiben) Meldung("Datei:" + pas_datei.string() + " wurde nicht ueberschrieben", FARBE_DUNKELBLAU);
  }

  if (schreiben) {
    // Board 0 leaves the controller to the user and gets a fresh skeleton; every other board gets
    // its template.
    if (board_auswahl_ == 0) {
      Programmgeruest_erzeugen(pas_datei);
    } else {
      Musterdatei_kopieren(pas_datei);
    }
  }
  // Also after "Abbrechen": a program folder that lacks the register file
  // or SYSTEM.INC gets them; files already there are never replaced.
  Register_Datei_kopieren(ordner);
  SYSTEM_Datei_kopieren(ordner);
  Geaendert();
}

// ---- Operations -----------------------------------------------------------

void Neue_Datei::Boards_einlesen() {
  std::vector<std::string> texte;
  // The reading reports lines of text, which go to the message list one by one.
  boards_.Boards_einlesen(datenordner_, texte);
  for (const std::string& t : texte) Meldung(t);
}

void Neue_Datei::Board_auswaehlen() {
  const Board_Array_Record* b = Gewaehltes_Board();
  if (b == nullptr) {
    // Without a board only the remark is cleared; the picture and Board_Index stay as they were.
    bemerkung_.clear();
    return;
  }
  bemerkung_ = {b->BEZ};
  // The board's picture is shown first; for board 0, a controller picture shown after it replaces
  // it.
  Bild_zeigen(b->IMG);
  hauptfenster_.Einstellungsfelder().Board_Index = board_auswahl_;
}

void Neue_Datei::uC_Typ_auswaehlen() {
  const Board_Array_Record* b = Gewaehltes_Board();
  if (b == nullptr) {
    uC_liste_aktiv_ = false;
    return;
  }
  // A fixed board fixes its controller, so the list is switched off and the choice comes from the
  // board's PAS name.
  if (board_auswahl_ != 0) {
    uC_liste_aktiv_ = false;
    Device_suchen(b->PAS);
    return;
  }
  uC_liste_aktiv_ = true;
  // With nothing chosen in the list, Device_Index stays as it was.
  if (const ATMEGA_Array_Record* c = Gewaehlter_Controller()) {
    hauptfenster_.Einstellungsfelder().Device_Index = uC_auswahl_;
    Bild_zeigen(c->IMG);
  }
}

void Neue_Datei::Device_suchen(std::string_view name) {
  const std::string gross = plattform::Grossbuchstaben(name);
  int32_t gefunden = -1;
  for (int32_t i = 1; i <= controller_.ATMEGA_Anzahl; ++i) {
    // There is no break, so when several records share the name the last one wins; i-1 turns the
    // record index into a list index.
    if (plattform::Grossbuchstaben(controller_.ATMEGA_Array[i].PAS) == gross) gefunden = i - 1;
  }
  uC_auswahl_ = gefunden;
  // When the name is not found, no controller is chosen, and Eingaben_pruefen reports that later.
  if (gefunden < 0) Meldung("*** Fehler: Device:" + gross + " konnte nicht gefunden werden");
}

bool Neue_Datei::Programmgeruest_erzeugen(const fs::path& pas_datei) {
  const ATMEGA_Array_Record* c = Gewaehlter_Controller();
  const std::string pas = c != nullptr ? c->PAS : std::string();
  const std::string reg = c != nullptr ? c->REG : std::string();
  const std::string& m = name_text_;
  // For the name Blink the file reads "PROGRAM Blink;", "DEVICE = <PAS>;", the include "{$I
  // <REG>}" and an empty BEGIN block closed by "END Blink.", with blank lines between them.
  const std::string text = "PROGRAM " + m + ";\n" +
                           "\n" +
                           "DEVICE = " + pas + ";\n" +
                           "\n" +
                           "{$I " + reg + "}\n" +
                           "\n" +
                           "BEGIN\n" +
                           "\n" +
                           "END " + m + ".\n";

  const bool geschrieben = Datei_ersetzen(pas_datei, text);
  if (!geschrieben) {
    Meldung("*** Fehler: Datei:" + pas_datei.string() + " konnte nicht geschrieben werden", FARBE_ROT);
  }
  // This is reported separately from the write, so a skeleton whose include has no file name is
  // still written.
  if (reg.empty()) Meldung("*** Fehler: die Register-Datei wurde nicht angegeben", FARBE_ROT);
  // The main window switches only to a file that was written.
  if (geschrieben) Neue_Quelle_uebernehmen(pas_datei);
  return geschrieben;
}

bool Neue_Datei::Musterdatei_kopieren(const fs::path& pas_datei) {
  const Board_Array_Record* b = Gewaehltes_Board();
  const std::string dat = b != nullptr ? b->DAT : std::string();
  // The template lies in tv_templates in the data folder, under the board's DAT name.
  const fs::path muster = datenordner_ / "tv_templates" / dat;
  if (!plattform::Datei_existiert(muster)) {
    Meldung("*** Fehler: Musterdatei:" + dat + " konnte nicht gefunden werden");
    return false;
  }
  // Copying the template onto itself would rewrite it in place; this branch leaves it untouched
  // but still loads it.
  if (Gleiche_Datei(muster, pas_datei)) {
    // The folder is tv_templates itself: the template stays as it is.
    Meldung("Datei:" + pas_datei.string() + " ist die Musterdatei selbst und bleibt unveraendert",
            FARBE_DUNKELBLAU);
  } else if (Datei_kopieren(muster, pas_datei)) {
    Meldung("Datei:" + pas_datei.string() + " wurde kopiert");
  } else {
    Meldung("*** Fehler: Datei:" + pas_datei.string() + " wurde nicht kopiert");
    return false;
  }
  Neue_Quelle_uebernehmen(pas_datei);
  return true;
}

void Neue_Datei::Register_Datei_kopieren(const fs::path& ordner) {
  const ATMEGA_Array_Record* c = Gewaehlter_Controller();
  const std::string reg = c != nullptr ? c->REG : std::string();
  // With no controller the name is empty, which Beifuegen reports as not found.
  Beifuegen(datenordner_ / "tv_register" / reg, ordner, reg, "Register-Datei:");
}

void Neue_Datei::SYSTEM_Datei_kopieren(const fs::path& ordner) {
  const std::string name(kSYSTEM_Datei);
  Beifuegen(datenordner_ / "tv_templates" / name, ordner, name, "SYSTEM-Datei:");
}

// ---- Helpers --------------------------------------------------------------

const Board_Array_Record* Neue_Datei::Gewaehltes_Board() const {
  // board_auswahl_ is the Board_Array index itself, and nullptr stands for no board.
  if (board_auswahl_ < 0 || board_auswahl_ >= boards_.Board_Anzahl) return nullptr;
  return &boards_.Board_Array[board_auswahl_];
}

const ATMEGA_Array_Record* Neue_Datei::Gewaehlter_Controller() const {
  if (uC_auswahl_ < 0 || uC_auswahl_ >= controller_.ATMEGA_Anzahl) return nullptr;
  // List index 0 is record 1.
  return &controller_.ATMEGA_Array[uC_auswahl_ + 1];
}

void Neue_Datei::Bild_zeigen(const std::string& img) {
  if (img.empty()) return;
  // Pictures lie in tv_device/picture in the data folder.
  const fs::path bild = datenordner_ / "tv_device" / "picture" / img;
  if (plattform::Datei_existiert(bild)) {
    bild_ = bild;
  } else {
    // A missing picture leaves the last one shown in bild_.
    Meldung("*** Fehler: Bilddatei:" + img + " konnte nicht gefunden werden");
  }
}

// A new program needs an absolute folder, a name without folder parts that
// the compiler takes as the program's name, a board and a controller;
// otherwise nothing is touched.
bool Neue_Datei::Eingaben_pruefen(const std::string& name) {
  // Every check runs, so all problems are reported at once rather than only the first.
  bool gut = true;
  if (pfad_text_.empty()) {
    Meldung("*** Fehler: es wurde kein Ordner angegeben", FARBE_ROT);
    gut = false;
  } else if (!fs::path(pfad_text_).is_absolute()) {
    Meldung("*** Fehler: der Ordner <" + pfad_text_ + "> ist kein vollstaendiger Pfad", FARBE_ROT);
    gut = false;
  }
  if (Hat_Trenner(name)) {
    Meldung("*** Fehler: der Dateiname <" + name + "> darf keinen Ordner enthalten", FARBE_ROT);
    gut = false;
  } else if (!Programmname_pruefen(plattform::Name_ohne_Endung(fs::path(name)))) {
    gut = false;
  }
  if (Gewaehltes_Board() == nullptr) {
    Meldung("*** Fehler: es ist kein Board ausgewaehlt", FARBE_ROT);
    gut = false;
  } else if (Gewaehlter_Controller() == nullptr) {
    Meldung("*** Fehler: es ist kein Controller ausgewaehlt", FARBE_ROT);
    gut = false;
  }
  return gut;
}

// The program's name is the file name without its extension; the skeleton
// writes it after PROGRAM and END, so it must be a name the compiler reads
// there, and the file name with ".pas" must fit the file system.
bool Neue_Datei::Programmname_pruefen(const std::string& name) {
  const std::string fehler = "*** Fehler: der Programmname <" + name + "> ";
  // Each case except gueltig returns after its message; gueltig goes on to the length check.
  switch (Name_pruefen(name)) {
    case Namenspruefung::gueltig: break;
    case Namenspruefung::leer: Meldung("*** Fehler: es wurde kein Dateiname angegeben", FARBE_ROT); return false;
    case Namenspruefung::fremdes_Zeichen:
      Meldung(fehler + "darf nur die Buchstaben A bis Z (ohne Umlaute), Ziffern und \"_\" enthalten", FARBE_ROT);
      return false;
    case Namenspruefung::Ziffer_am_Anfang:
      Meldung(fehler + "muss mit einem Buchstaben oder \"_\" beginnen", FARBE_ROT);
      return false;
    case Namenspruefung::zu_lang:
      Meldung("*** Fehler: der Programmname ist zu lang (" + std::to_string(name.size()) +
                  " Zeichen; erlaubt sind hoechstens " + std::to_string(MAX_BEZEICHNER_LAENGE) + " Zeichen)",
              FARBE_ROT);
      return false;
    case Namenspruefung::Schluesselwort:
      Meldung(fehler + "ist ein Schluesselwort der Sprache", FARBE_ROT);
      return false;
  }
  // A 252-byte name plus ".pas" makes 256 and is refused, while 251 bytes give exactly 255 and
  // pass.
  const std::size_t laenge = name.size() + kEndung.size();
  if (laenge > kLaengster_Dateiname) {
    Meldung("*** Fehler: der Dateiname ist zu lang (" + std::to_string(laenge) + " Zeichen mit \"" +
                std::string(kEndung) + "\"; erlaubt sind hoechstens " + std::to_string(kLaengster_Dateiname) +
                " Zeichen)",
            FARBE_ROT);
    return false;
  }
  return true;
}

// Creates the folder with every missing level above it, outermost first.
// False, naming the level that could not be created, when one fails.
bool Neue_Datei::Ordner_anlegen(const fs::path& ordner) {
  // An existing folder is accepted at once, without a message.
  if (plattform::Ist_Ordner(ordner)) return true;
  Meldung("Ordner " + pfad_text_ + " nicht vorhanden", FARBE_DUNKELBLAU);
  std::vector<fs::path> ebenen;
  // The walk goes up until it meets an existing folder or the root, which has no relative part,
  // collecting each missing level; for /home/u/a/b with only /home/u present it collects b, then
  // a.
  for (fs::path p = ordner; !plattform::Ist_Ordner(p) && p.has_relative_path(); p = p.parent_path())
    ebenen.push_back(p);
  // The levels are created outermost first, since std::filesystem::create_directory makes only one
  // level.
  for (auto e = ebenen.rbegin(); e != ebenen.rend(); ++e) {
    std::error_code ec;
    const bool erzeugt = fs::create_directory(*e, ec);
    // create_directory reports no error when the name already exists, so the folder check catches
    // a plain file of that name; not_a_directory is then the error number shown.
    if (ec || !plattform::Ist_Ordner(*e)) {
      if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
      Meldung("*** Fehler: Ordner " + e->string() + " konnte nicht erzeugt werden", FARBE_ROT);
      Meldung("    Fehlernummer:" + std::to_string(ec.value()), FARBE_DUNKELROT);
      return false;
    }
    // "." and ".." levels and a trailing separator name a level made before.
    if (erzeugt) Meldung("Ordner " + e->string() + " wurde erzeugt", FARBE_GRUEN);
  }
  return true;
}

// Only once the new file is written does the main window take it: include
// tabs closed, names switched, the new source loaded.
void Neue_Datei::Neue_Quelle_uebernehmen(const fs::path& pas_datei) {
  // A false return means the previous program could not be saved; the new file stays written but
  // is not loaded.
  if (!hauptfenster_.Hauptquelle_wechseln(pas_datei))
    Meldung("*** Fehler: das bisherige Programm konnte nicht gesichert werden; Datei:" + pas_datei.string() +
                " wurde nicht geladen",
            FARBE_ROT);
}

// Copies `quelle` into `ordner` as `name`, unless the folder already holds a
// file of that name (in any letter case): the user's own changes there are
// kept, and a copy onto the data folder itself cannot happen.
void Neue_Datei::Beifuegen(const fs::path& quelle, const fs::path& ordner, const std::string& name,
                           std::string_view art) {
  const std::string titel(art);
  if (!name.empty()) {
    // A file of this name already there, in any letter case, is kept and nothing is copied.
    if (const auto vorhanden = plattform::Datei_finden(ordner, name)) {
      Meldung(titel + vorhanden->string() + " ist bereits vorhanden und bleibt erhalten",
              FARBE_DUNKELBLAU);
      return;
    }
  }
  // An empty name is never searched and is reported as not found.
  if (!plattform::Datei_existiert(quelle) || name.empty()) {
    Meldung("*** Fehler: " + titel + name + " konnte nicht gefunden werden");
    return;
  }
  const fs::path ziel = ordner / name;
  if (Datei_kopieren(quelle, ziel)) {
    Meldung(titel + ziel.string() + " wurde kopiert");
  } else {
    Meldung("*** Fehler: " + titel + ziel.string() + " wurde nicht kopiert");
  }
}

void Neue_Datei::Meldung(std::string_view text, uint32_t farbe) { meldungen_.Meldung_ausgeben(text, farbe); }

void Neue_Datei::Geaendert() {
  // With no view attached, events change the state without telling anyone.
  if (beobachter_) beobachter_();
}

}  // namespace tivora
