/*
 * Drives the programmer window: builds tool commands for the chosen programmer, port and
 * controller, runs them one at a time through a Prommer_Lauf, shows their output among the
 * messages and evaluates signature and fuse results. The Lese_ and Schreibe_ actions go through
 * Befehl_ausfuehren and Lauf_starten; afterwards Pruefen or Warten must be called until the run
 * ends, when Lauf_auswerten parses the results and calls lauf_ende_. lauf_aktiv_ blocks every new
 * action while a run is active. Fuse bytes count as known only while fuses_bekannt_ holds; the
 * selection observer clears it when a controller other than fuse_controller_ is chosen.
 */
#include "tools/prommer_steuerung.h"

#include <algorithm>
#include <system_error>

#include "compiler/backend/abbild_pruefung.h"
#include "platform/laufender_prozess.h"
#include "platform/pfade.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Bis_Ende_warten checks its deadline between steps of this length.
constexpr milliseconds kWarteschritt(20);

// Why nothing can be done with the fuse bytes of the controller yet: for a
// write, and for a click on one bit.
constexpr std::string_view kFuses_unbekannt_Grund =
    "die Fuses dieses Controllers sind unbekannt, bitte zuerst \"Lese Fuses\" oder eine Voreinstellung waehlen";
const std::string kFuses_unbekannt =
    "*** Fehler: es wurde nichts geschrieben - " + std::string(kFuses_unbekannt_Grund);
const std::string kFuses_unbekannt_Bit = "*** Fehler: " + std::string(kFuses_unbekannt_Grund);

// "60 Sekunden", "1,5 Sekunden", "1 Sekunde".
std::string Sekunden_Text(milliseconds dauer) {
  const long long ms = dauer.count();
  // Only exactly one second is singular; 0 ms gives "0 Sekunden".
  if (ms == 1000) return "1 Sekunde";
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    // Adding 1000 pads the fraction to three digits: 1500 ms gives "1500", then "500", then "5"
    // after stripping zeros, so "1,5 Sekunden"; 1050 gives "05".
    std::string rest = std::to_string(1000 + ms % 1000).substr(1);
    while (rest.back() == '0') rest.pop_back();
    text += "," + rest;
  }
  return text + " Sekunden";
}

}  // namespace

Prommer_Steuerung::Prommer_Steuerung(Einstellungen& einstellungen, Controller_Auswahl& auswahl,
                                     Port_Liste_Quelle& ports)
    : einstellungen_(einstellungen), auswahl_(auswahl), port_quelle_(ports) {
  // Whatever selects another controller (the device window, a compile's
  // DEVICE clause, a signature read) brings its name and its fuse
  // description along, so a preset never writes another controller's fuses,
  // nor "Schreibe Fuses" the bytes read from another one.
  auswahl_beobachter_ = auswahl_.Beobachter_anmelden([this](Auswahl_Grund) {
    // The flag is cleared before Controller_anzeigen loads the new controller's fuse info and
    // repaints.
    Fuses_pruefen_nach_Auswahl();
    Controller_anzeigen();
  });
}

Prommer_Steuerung::~Prommer_Steuerung() {
  // Unregistering first stops the lambda that holds this from being called once the object is
  // gone; then a running tool is stopped.
  auswahl_.Beobachter_abmelden(auswahl_beobachter_);
  lauf_.Abbrechen();
}

// ---- Events of the window ---------------------------------------------------

void Prommer_Steuerung::Erzeugen() {
  operation_ = AVRDUDE_Operation::Signatur_lesen;
  // All bytes start at 0xFF and unknown, so no fuse write can run before a read or a preset.
  lock_byte_ = fuse_e_ = fuse_h_ = fuse_l_ = 0xFF;
  fuses_bekannt_ = false;
  meldungen_.Meldungen_loeschen();
  Meldung("TGUI wurde gestartet ...");
  std::vector<std::string> texte;
  tabelle_.Prommer_Array_einlesen(einstellungen_.Programmverzeichnis, texte);
  Melden(texte);
  // An index without a record in the table selects no programmer (-1).
  prommer_index_ = tabelle_.Datensatz(einstellungen_.Prommer_Index) ? einstellungen_.Prommer_Index : -1;
  Prommer_auswaehlen();
  Hex_Datei_setzen();
  seite_ = einstellungen_.PageControl_Index;
  Geaendert();
}

void Prommer_Steuerung::Anzeigen() {
  Controller_anzeigen();
}

void Prommer_Steuerung::Prommer_gewaehlt(int32_t index) {
  // Ignored while a run is active; the stored setting stays as well.
  if (lauf_aktiv_) return;
  einstellungen_.Prommer_Index = index;
  prommer_index_ = tabelle_.Datensatz(index) ? index : -1;
  Prommer_auswaehlen();
  Geaendert();
}

void Prommer_Steuerung::Port_gewaehlt(int32_t index) {
  ports_.Benutzer_waehlt(index, einstellungen_);
  Geaendert();
}

void Prommer_Steuerung::Port_eingegeben(std::string_view text) {
  ports_.Benutzer_gibt_ein(text, einstellungen_);
  Geaendert();
}

void Prommer_Steuerung::Ports_neu_einlesen() {
  if (lauf_aktiv_) return;
  const Prommer_Array_Record* p = Prommer_Gewaehlt();
  std::vector<std::string> texte;
  // Without a selected programmer an empty DNA is passed.
  ports_.Prommer_Port_suchen(port_quelle_, p ? std::string_view(p->DNA) : std::string_view(), texte);
  Melden(texte);
  Geaendert();
}

void Prommer_Steuerung::Seite_gewechselt(int32_t seite) {
  seite_ = seite;
  einstellungen_.PageControl_Index = seite;
}

void Prommer_Steuerung::Schliessen(int32_t aktive_seite) { Seite_gewechselt(aktive_seite); }

void Prommer_Steuerung::Beenden(int32_t aktive_seite) {
  Seite_gewechselt(aktive_seite);
  // Closing only stores the page; ending also cancels a running tool.
  if (lauf_aktiv_) Abbrechen();
}

void Prommer_Steuerung::Flash_Quelle_setzen(std::string pfad) {
  edit_flash_quelle_ = std::move(pfad);
  Geaendert();
}

bool Prommer_Steuerung::Schreibe_Flash() {
  if (lauf_aktiv_) return false;
  return Befehl_ausfuehren(AVRDUDE_Operation::Flash_schreiben,
                           AVRDUDE_Flash_Befehl(Ziel(), edit_flash_quelle_));
}

bool Prommer_Steuerung::Lese_Signatur() {
  if (lauf_aktiv_) return false;
  return Befehl_ausfuehren(AVRDUDE_Operation::Signatur_lesen, AVRDUDE_Signatur_Befehl(Ziel()));
}

bool Prommer_Steuerung::Lese_Fuses() {
  if (lauf_aktiv_) return false;
  return Befehl_ausfuehren(AVRDUDE_Operation::Fuses_lesen, AVRDUDE_Fuses_lesen_Befehl(Ziel()));
}

bool Prommer_Steuerung::Schreibe_Fuses() {
  if (lauf_aktiv_) return false;
  // Bytes never read would be written as $FF, which on many controllers
  // turns serial programming off and locks the user out of the chip.
  if (!fuses_bekannt_)
    return Befehl_ausfuehren(AVRDUDE_Operation::Fuses_schreiben, {std::nullopt, kFuses_unbekannt});
  return Befehl_ausfuehren(AVRDUDE_Operation::Fuses_schreiben,
                           AVRDUDE_Fuses_schreiben_Befehl(Ziel(), fuse_h_, fuse_l_));
}

bool Prommer_Steuerung::Preset_schreiben(std::size_t preset) {
  // preset is an index below FUSE_PRESETS; an index outside it, or an active run, does nothing.
  if (lauf_aktiv_ || preset >= FUSE_PRESETS) return false;
  if (!Gezeigte_Presets()[preset]) {
    Meldung(std::string("*** Fehler: die Fuse-Einstellung ") + PRESET_BUCHSTABEN[preset] +
            " ist nicht vollstaendig angegeben");
    return false;
  }
  const REC_Button_Fuses& p = fuse_info_.Button_Fuses[preset];
  fuse_h_ = p.H;
  fuse_l_ = p.L;
  fuses_bekannt_ = true;
  // The preset's bytes now belong to the selected controller and stay known until another one is
  // chosen.
  fuse_controller_ = Gewaehlter_Controller();
  const bool gestartet = Befehl_ausfuehren(AVRDUDE_Operation::Fuses_schreiben,
                                           AVRDUDE_Fuses_schreiben_Befehl(Ziel(), fuse_h_, fuse_l_));
  // Afterwards the lists show what the controller now holds.
  fuses_danach_lesen_ = gestartet;
  return gestartet;
}

bool Prommer_Steuerung::Fuse_Haken_setzen(Fuse_Liste liste, std::size_t eintrag, bool gesetzt) {
  if (lauf_aktiv_ || eintrag >= FUSE_BITS) return false;
  if (!Fuse_Liste_Eintraege(liste)[eintrag].Aktiv) return false;
  // One bit of a byte nobody knows would make a byte nobody chose.
  if (!Fuse_Liste_bekannt(liste)) {
    Meldung(kFuses_unbekannt_Bit);
    return false;
  }
  // One bit changes by turning the current byte into check marks and back; the other bits keep
  // their values.
  Fuse_Haken haken = Fuse_Liste_Haken(liste);
  haken[eintrag] = gesetzt;
  const uint8_t byte = Fuse_Byte_aus_Liste(haken);
  switch (liste) {
    case Fuse_Liste::H: fuse_h_ = byte; break;
    case Fuse_Liste::L: fuse_l_ = byte; break;
    case Fuse_Liste::E: fuse_e_ = byte; break;
    case Fuse_Liste::Lock: lock_byte_ = byte; break;
  }
  Geaendert();
  return true;
}

bool Prommer_Steuerung::Ausfuehren() {
  if (lauf_aktiv_) return false;
  // A fuse write built for the controller selected before.
  if (operation_ == AVRDUDE_Operation::Fuses_schreiben && !befehl_.Leer() && !fuses_bekannt_)
    return Verweigern(kFuses_unbekannt);
  // A fuse read would file another controller's bytes under the one
  // selected now, and a write would give them to it.
  const bool fuse_befehl =
      operation_ == AVRDUDE_Operation::Fuses_lesen || operation_ == AVRDUDE_Operation::Fuses_schreiben;
  // Compares the controller recorded when the command was built with the current one, so a fuse
  // command built before a new selection is refused.
  if (fuse_befehl && !befehl_.Leer() && befehl_controller_ != Gewaehlter_Controller())
    return Verweigern("*** Fehler: der Fuse-Befehl wurde nicht ausgefuehrt - er wurde fuer den Controller <" +
                      befehl_controller_.BEZ + "> erzeugt, gewaehlt ist jetzt <" + Gewaehlter_Controller().BEZ +
                      ">, bitte \"Lese Fuses\" oder \"Schreibe Fuses\" neu waehlen");
  return Lauf_starten();
}

// ---- Entry points of the main window ----------------------------------------

void Prommer_Steuerung::Hex_Datei_setzen() {
  // The flash source follows the current source: name "blink" in folder d gives d/blink.hex.
  edit_flash_quelle_ = (einstellungen_.source_path / (einstellungen_.source_name + ".hex")).string();
  Geaendert();
}

bool Prommer_Steuerung::Programmer_starten() {
  if (lauf_aktiv_) return false;
  Meldung("Programmer wurde gestartet ...");
  seite_ = einstellungen_.PageControl_Index;
  Hex_Datei_setzen();
  // Goes through the same checks as the flash button.
  return Schreibe_Flash();
}

// ---- The run ----------------------------------------------------------------

bool Prommer_Steuerung::Befehl_ausfuehren(AVRDUDE_Operation operation, Befehl_Ergebnis ergebnis) {
  operation_ = operation;
  // Recorded even when the command is refused, for the comparison in Ausfuehren.
  befehl_controller_ = Gewaehlter_Controller();
  if (!ergebnis.Befehl) {
    // No command: "Ausfuerhren" must not run one built for another choice.
    befehl_ = {};
    Geaendert();
    return Verweigern(ergebnis.Fehler);
  }
  befehl_ = std::move(*ergebnis.Befehl);
  Meldung("AVRDUDE Parameter wurden generiert ...");
  Geaendert();
  return Lauf_starten();
}

bool Prommer_Steuerung::Verweigern(const std::string& grund) {
  Meldung(grund);
  lauffehler_ = grund;
  exit_code_ = -1;
  signal_ = 0;
  return false;
}

bool Prommer_Steuerung::Lauf_starten() {
  if (befehl_.Leer()) return Verweigern("*** Fehler: es wurde noch kein avrdude-Befehl erzeugt");
  // Refused while the debugger holds the port named after "-P" in the command.
  if (const std::optional<std::string> port = Belegter_Port())
    return Verweigern("*** Fehler: der Port <" + *port + "> ist vom Debugger belegt, bitte dort zuerst trennen");
  // The tool would sync with the board and only then find the image
  // missing or cut, and say so in English.
  if (!befehl_.Abbild.empty()) {
    // The image path is relative to the tool folder, where the tool runs.
    const std::string grund = Abbild_zum_Schreiben_pruefen(Werkzeugordner() / befehl_.Abbild);
    if (!grund.empty()) return Verweigern("*** Fehler: " + grund + " - " + befehl_.Programm + " wurde nicht gestartet");
  }
  // Cleared so the window shows only this run's output.
  meldungen_.Meldungen_loeschen();
  lauf_operation_ = operation_;
  // Operation and controller are copied, so the evaluation uses what this run was built for even
  // when operation_ changes meanwhile.
  lauf_controller_ = befehl_controller_;
  // Old read-back files must not pass for the values of this run, nor an
  // old signature for the one this run reads.
  if (Liest_Fuse_Dateien(lauf_operation_)) Fuse_Dateien_loeschen();
  if (Wertet_Signatur_aus(lauf_operation_)) edit_device_signature_.clear();
  // No started line of this run is on screen yet.
  offene_zeile_gezeigt_ = false;
  lauf_aktiv_ = true;
  lauffehler_.clear();
  exit_code_ = -1;
  signal_ = 0;
  // A failed start still leaves lauf_aktiv_ set; Pruefen then finds the tool not running and
  // reports why.
  gestartet_ = lauf_.Starten(befehl_, Werkzeugordner());
  Geaendert();
  // Checks at once, so a failed start or a run that ends at once is evaluated without waiting.
  Pruefen();
  return true;
}

std::optional<std::string> Prommer_Steuerung::Serieller_Port() const {
  const std::vector<std::string>& a = befehl_.Argumente;
  const auto p = std::find(a.begin(), a.end(), "-P");
  // Takes the value after the first "-P"; "usb" is no serial port, and "-P" as the last argument
  // gives none: {"-P", "COM3"} gives "COM3".
  if (p == a.end() || p + 1 == a.end() || p[1] == "usb") return std::nullopt;
  return p[1];
}

std::optional<std::string> Prommer_Steuerung::Belegter_Port() const {
  // Without a check callback no port counts as taken.
  if (!port_belegt_) return std::nullopt;
  const std::optional<std::string> port = Serieller_Port();
  if (!port || !port_belegt_(*port)) return std::nullopt;
  return port;
}

bool Prommer_Steuerung::Port_in_Gebrauch(std::string_view port) const {
  // Only the port of an active run is in use; ports compare through Gleicher_Port.
  if (!lauf_aktiv_ || port.empty()) return false;
  const std::optional<std::string> eigener = Serieller_Port();
  return eigener && Gleicher_Port(*eigener, port);
}

std::string Prommer_Steuerung::Laeuft_noch_Text() const {
  return "*** Fehler: im Programmer-Fenster laeuft noch " + befehl_.Programm +
         ", bitte warten, bis es beendet ist";
}

void Prommer_Steuerung::Pruefen() {
  if (!lauf_aktiv_) return;
  Ausgabe_uebernehmen(lauf_.Abholen());
  // A tool that writes nothing for STILLE_GRENZE is ended; its remaining output is shown first,
  // then the error line.
  if (lauf_.Laeuft() && lauf_.Stille() >= STILLE_GRENZE) {
    lauf_.Abbrechen();
    Ausgabe_uebernehmen(lauf_.Abholen());
    lauffehler_ = "*** Fehler: " + befehl_.Programm + " hat " + Sekunden_Text(STILLE_GRENZE) +
                  " lang nichts ausgegeben und wurde beendet";
    Meldung(lauffehler_);
  }
  // Still running: a later call evaluates it.
  if (lauf_.Laeuft()) return;
  // Asking whether the tool runs reads what it wrote meanwhile: its last
  // output (and its unfinished last line) is taken now, before the
  // evaluation, or it would be lost whenever the tool ended between the
  // two.
  Ausgabe_uebernehmen(lauf_.Abholen());
  lauf_aktiv_ = false;
  if (!gestartet_) {
    std::error_code ec;
    // Tells a missing tool folder from a tool not found in PATH; with ec, an error while checking
    // counts as no folder instead of throwing.
    lauffehler_ = fs::is_directory(Werkzeugordner(), ec)
                      ? "*** Fehler: " + befehl_.Programm +
                            " konnte nicht gestartet werden - ist es installiert und im Suchpfad (PATH)?"
                      : "*** Fehler: der Ordner " + Werkzeugordner().string() + " fehlt, " + befehl_.Programm +
                            " kann nicht gestartet werden";
    // A preset's follow-up read is skipped when the tool did not start.
    fuses_danach_lesen_ = false;  // the follow-up run could not start either
  } else {
    exit_code_ = lauf_.Exit_Status();
    signal_ = lauf_.Signal();
  }
  Lauf_auswerten();
}

void Prommer_Steuerung::Warten(milliseconds hoechstens) {
  if (!lauf_aktiv_) return;
  // Blocks for at most hoechstens, then takes whatever arrived.
  lauf_.Warten(hoechstens);
  Pruefen();
}

bool Prommer_Steuerung::Bis_Ende_warten(milliseconds hoechstens) {
  // Waits in kWarteschritt steps until the run ends or the deadline passes; an unfinished run is
  // then cancelled and false returned.
  const auto ende = std::chrono::steady_clock::now() + hoechstens;
  while (lauf_aktiv_ && std::chrono::steady_clock::now() < ende) Warten(kWarteschritt);
  if (!lauf_aktiv_) return true;
  Abbrechen();
  return false;
}

void Prommer_Steuerung::Abbrechen() {
  if (!lauf_aktiv_) return;
  // Ends the tool first, then takes its remaining output so the lines written before the end still
  // appear.
  lauf_.Abbrechen();
  Ausgabe_uebernehmen(lauf_.Abholen());
  lauf_aktiv_ = false;
  exit_code_ = lauf_.Exit_Status();
  signal_ = lauf_.Signal();
  // A preset's follow-up read is dropped.
  fuses_danach_lesen_ = false;
  // What the tool wrote before it was ended is not evaluated; nothing of it stays.
  if (Liest_Fuse_Dateien(lauf_operation_)) Fuse_Dateien_loeschen();
  lauffehler_ = "*** Fehler: avrdude wurde abgebrochen";
  Meldung(lauffehler_);
  Geaendert();
  // The end is reported as for a normal end, but nothing is evaluated.
  if (lauf_ende_) lauf_ende_();
}

void Prommer_Steuerung::Ausgabe_uebernehmen(const Prommer_Lauf::Neues& neu) {
  for (const std::string& zeile : neu.Zeilen) {
    // The first completed line is the one shown while it was written.
    if (offene_zeile_gezeigt_) {
      // Replaces the provisional line in place, so the completed line appears only once.
      meldungen_.Letzte_Zeile_ersetzen(zeile);
      offene_zeile_gezeigt_ = false;
    } else {
      meldungen_.Zeile_hinzufuegen(zeile);
    }
  }
  // An empty open line changes nothing; a started line is added once and replaced on later calls.
  if (neu.Offene_Zeile.empty()) return;
  if (offene_zeile_gezeigt_) {
    meldungen_.Letzte_Zeile_ersetzen(neu.Offene_Zeile);
  } else {
    meldungen_.Zeile_hinzufuegen(neu.Offene_Zeile);
    offene_zeile_gezeigt_ = true;
  }
}

void Prommer_Steuerung::Lauf_auswerten() {
  // Signature and fuse files are evaluated before the result line is written.
  if (Wertet_Signatur_aus(lauf_operation_)) Signatur_auswerten();
  if (Liest_Fuse_Dateien(lauf_operation_)) Fuses_aus_Dateien();
  Meldung(Ergebnis_Zeile());
  meldungen_.Ans_Ende_scrollen();
  Geaendert();
  // After a preset write a fuse read follows; when it starts, its own evaluation calls lauf_ende_,
  // so this one does not.
  if (fuses_danach_lesen_) {
    fuses_danach_lesen_ = false;
    if (Lese_Fuses()) return;  // its end tells the observer
  }
  if (lauf_ende_) lauf_ende_();
}

void Prommer_Steuerung::Signatur_auswerten() {
  const std::optional<std::string> gelesen = Signatur_finden(lauf_.Ausgabe());
  if (!gelesen) {
    Meldung("*** Fehler: Device Signature konnte nicht gelesen werden");
    return;
  }
  Meldung("Device Signature =" + *gelesen);
  edit_device_signature_ = *gelesen;
  const ATMEGA_Array_Record* c = auswahl_.Gewaehlt();
  // No selected controller gives an empty expected signature, which never matches.
  const std::string sig = c ? c->SIG : std::string();
  if (Signatur_gleich(sig, *gelesen)) {
    Meldung("Device Signature ist richtig");
    return;
  }
  // The length tells a wrong stored signature from a missing one.
  if (sig.size() == 6) {
    Meldung("*** Fehler: die vorgegebene Device Signature <" + sig +
            "> stimmt nicht mit der gelesenen Device Signature <" + *gelesen + "> ueberein");
  } else {
    Meldung("*** Fehler: keine Device signature angegeben");
  }
  // Then tries to select the controller the read signature belongs to.
  Signatur_im_Device_Array_suchen(*gelesen);
}

void Prommer_Steuerung::Signatur_im_Device_Array_suchen(const std::string& signatur) {
  Meldung("gelesene Signatur wird im Device-Array gesucht ...");
  const Controller_Tabelle& t = auswahl_.Tabelle();
  // The table counts from 1 to ATMEGA_Anzahl while the selection counts from 0, so record nr is
  // chosen as nr - 1; every match is selected in turn, so the last one stays selected.
  for (int32_t nr = 1; nr <= t.ATMEGA_Anzahl; ++nr) {
    const ATMEGA_Array_Record& r = t.ATMEGA_Array[static_cast<std::size_t>(nr)];
    if (!Signatur_gleich(r.SIG, signatur)) continue;
    // As if the user had chosen it in the device window.
    einstellungen_.Device_Index = nr - 1;
    auswahl_.Waehlen(nr - 1, Auswahl_Grund::Signatur);
    Meldung("ATMEGA-Device zur gelesenen Signatur gefunden: " + r.BEZ);
  }
}

void Prommer_Steuerung::Fuses_aus_Dateien() {
  const std::optional<uint8_t> h = Fuse_Datei_lesen(Werkzeugordner() / HFUSE_DATEI);
  const std::optional<uint8_t> l = Fuse_Datei_lesen(Werkzeugordner() / LFUSE_DATEI);
  // A missing or malformed file leaves 0xFF, and such bytes are not marked known.
  fuse_h_ = h.value_or(0xFF);
  fuse_l_ = l.value_or(0xFF);
  // Known only while the controller read is still the one selected.
  fuses_bekannt_ = h && l && lauf_controller_ == Gewaehlter_Controller();
  // The bytes are filed under the run's controller even when another one is selected now; choosing
  // it again does not mark them known.
  fuse_controller_ = lauf_controller_;
  Meldung(h && l ? "... FUSES gelesen" : "*** Fehler: FUSES konnten nicht gelesen werden");
}

std::string Prommer_Steuerung::Ergebnis_Zeile() const {
  if (!gestartet_) return lauffehler_;  // why it did not start
  // A signal takes precedence over the exit code.
  if (signal_ > 0)
    return "*** Fehler: " + befehl_.Programm + " wurde durch das Signal " + plattform::Signal_Text(signal_) + " beendet";
  if (exit_code_ == 0) return "... " + befehl_.Programm + " wurde erfolgreich beendet (Exit-Code 0)";
  return "*** Fehler: " + befehl_.Programm + " wurde mit dem Fehlercode " + std::to_string(exit_code_) + " beendet";
}

bool Prommer_Steuerung::Schreibt() const {
  return lauf_aktiv_ && (lauf_operation_ == AVRDUDE_Operation::Flash_schreiben ||
                         lauf_operation_ == AVRDUDE_Operation::Fuses_schreiben);
}

std::string Prommer_Steuerung::Beenden_Frage() const {
  // Empty text when no write is running.
  if (!Schreibt()) return {};
  const char* was = lauf_operation_ == AVRDUDE_Operation::Flash_schreiben ? "den Flash-Speicher" : "die Fuses";
  return befehl_.Programm + " schreibt gerade " + was +
         " des Controllers.\nWird TIVORA jetzt beendet, bricht der Schreibvorgang ab und der Controller bleibt "
         "halb beschrieben.\n\nTrotzdem beenden?";
}

Prommer_Steuerung::Controller_Kennung Prommer_Steuerung::Gewaehlter_Controller() const {
  const ATMEGA_Array_Record* c = auswahl_.Gewaehlt();
  // No selection gives a default Controller_Kennung.
  return c ? Controller_Kennung{auswahl_.Index(), c->DUD, c->BEZ} : Controller_Kennung{};
}

void Prommer_Steuerung::Fuses_pruefen_nach_Auswahl() {
  // Only clears the flag; only a fuse read or a preset sets it.
  if (Gewaehlter_Controller() != fuse_controller_) fuses_bekannt_ = false;
}

// ---- Helpers ----------------------------------------------------------------

void Prommer_Steuerung::Fuse_Dateien_loeschen() {
  Temp_Datei_loeschen(Werkzeugordner() / HFUSE_DATEI);
  Temp_Datei_loeschen(Werkzeugordner() / LFUSE_DATEI);
}

void Prommer_Steuerung::Prommer_auswaehlen() {
  // Port choice and picture are reset before the new programmer sets them.
  ports_.Leeren();
  bild_pfad_.clear();
  const Prommer_Array_Record* p = Prommer_Gewaehlt();
  if (!p) return;
  // Serial connections search for a port that matches the programmer's DNA; USB sets the port to
  // usb.
  if (Braucht_seriellen_Port(p->CON)) {
    std::vector<std::string> texte;
    ports_.Prommer_Port_suchen(port_quelle_, p->DNA, texte);
    Melden(texte);
  } else if (p->CON == Verbindung::usb) {
    ports_.USB_setzen();
  }
  if (!p->PIC.empty()) {
    const fs::path bild = einstellungen_.Programmverzeichnis / "tv_prommer" / "picture" / p->PIC;
    // The picture path is set only when the file exists.
    if (plattform::Datei_existiert(bild)) bild_pfad_ = bild;
  }
}

void Prommer_Steuerung::Controller_anzeigen() {
  const ATMEGA_Array_Record* c = auswahl_.Gewaehlt();
  edit_atmega_typ_ = c ? c->PAS : std::string();
  Fuse_Info_laden();
  Geaendert();
}

void Prommer_Steuerung::Fuse_Info_laden() {
  std::vector<std::string> texte;
  fuse_info_ = tivora::Fuse_Info_laden(auswahl_.Gewaehlt(), einstellungen_.Programmverzeichnis, texte,
                                       bilder_anzahl_);
  Melden(texte);
}

const Fuse_Eintraege& Prommer_Steuerung::Fuse_Liste_Eintraege(Fuse_Liste liste) const {
  return fuse_info_.Listen[static_cast<std::size_t>(liste)];
}

bool Prommer_Steuerung::Fuse_Liste_bekannt(Fuse_Liste liste) const {
  // Only the H and L lists depend on fuses_bekannt_; E and Lock can always be edited.
  return fuses_bekannt_ || (liste != Fuse_Liste::H && liste != Fuse_Liste::L);
}

Fuse_Haken Prommer_Steuerung::Fuse_Liste_Haken(Fuse_Liste liste) const {
  switch (liste) {
    case Fuse_Liste::H: return Fuse_Byte_in_Liste(fuse_h_);
    case Fuse_Liste::L: return Fuse_Byte_in_Liste(fuse_l_);
    case Fuse_Liste::E: return Fuse_Byte_in_Liste(fuse_e_);
    case Fuse_Liste::Lock: return Fuse_Byte_in_Liste(lock_byte_);
  }
  // Reached only for a value outside the four enumerators.
  return {};
}

Befehl_Ziel Prommer_Steuerung::Ziel() const {
  return {auswahl_.Gewaehlt(), Prommer_Gewaehlt(), ports_.Gewaehlter_Port()};
}

fs::path Prommer_Steuerung::Werkzeugordner() const {
  return einstellungen_.Programmverzeichnis / "tv_prommer";
}

void Prommer_Steuerung::Meldung(std::string_view text) {
  // While a started tool line is shown last, a message goes before it: the open line is copied,
  // overwritten with the message and added again, so later output still replaces the last line.
  if (!offene_zeile_gezeigt_) {
    meldungen_.Zeile_hinzufuegen(text);
    return;
  }
  const std::string offen = meldungen_.Zeilen().back();
  meldungen_.Letzte_Zeile_ersetzen(text);
  meldungen_.Zeile_hinzufuegen(offen);
}

void Prommer_Steuerung::Melden(const std::vector<std::string>& texte) {
  for (const std::string& t : texte) Meldung(t);
}

}  // namespace tivora
