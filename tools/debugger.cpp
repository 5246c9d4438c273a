#include "tools/debugger.h"

#include <algorithm>

#include "tools/ports.h"

namespace tivora {

namespace {

// The baud item read as a whole number, its leading blanks skipped.
int32_t Baudrate(std::string_view eintrag) {
  int32_t wert = 0;
  for (const char c : eintrag)
    if (c >= '0' && c <= '9') wert = wert * 10 + (c - '0');
  return wert;
}

}  // namespace

int32_t Antwort_Laenge(int32_t typ, int32_t string_laenge) {
  // A type that is never asked for counts as a BYTE.
  return Antwort_Zeichen(Anfrage_Buchstabe(typ).value_or('B'), string_laenge);
}

int32_t Antwort_Frist_ms(int32_t antwort_laenge, int32_t baudrate) {
  const int64_t zeichen = static_cast<int64_t>(ANFRAGE_LAENGE) + antwort_laenge;
  const int64_t leitung_ms = (zeichen * 10 * 1000 + std::max(baudrate, 1) - 1) / std::max(baudrate, 1);
  return static_cast<int32_t>(std::min<int64_t>(2 * leitung_ms + ANTWORT_ZUSCHLAG_MS, 3'600'000));
}

std::string_view Controller_Fehlertext(std::string_view nummer) {
  if (nummer == "01") return "unbekanntes Kommando";
  if (nummer == "02") return "keine Hexadezimalziffer im Offset";
  if (nummer == "03") return "Empfangspuffer uebergelaufen, Anfrage verworfen";
  if (nummer == "04") return "ausserhalb der Variablentabelle";
  return "unbekannte Fehlernummer";
}

Debugger::Debugger(Einstellungen& einstellungen, Debug_Marken& marken, Meldungsliste& meldungen,
                   Debugger_Anzeige& anzeige, Serielle_Verbindung& verbindung, Uhr& uhr)
    : einstellungen_(einstellungen),
      marken_(marken),
      meldungen_(meldungen),
      anzeige_(anzeige),
      verbindung_(verbindung),
      uhr_(uhr) {
  marken_.DBG_aktiv = false;
  marken_.Debug_Zeilen.clear();
  if (einstellungen_.Index_BaudRate >= 0 &&
      einstellungen_.Index_BaudRate < static_cast<int32_t>(BAUD_LISTE.size()))
    baud_index_ = einstellungen_.Index_BaudRate;
  dbg_com_port_ = einstellungen_.ComPort;
  port_text_ = dbg_com_port_;
}

// ---- Debug mode ----

void Debugger::Button_dbg_aktiv_Click() {
  if (marken_.DBG_aktiv) DBG_deaktivieren();
  else DBG_aktivieren();
  ++stand_;
}

void Debugger::DBG_aktivieren() {
  marken_.DBG_aktiv = true;
  COM_Ports_einlesen();
}

void Debugger::DBG_deaktivieren() {
  Verbindung_trennen();
  marken_.DBG_aktiv = false;
}

std::string_view Debugger::Button_dbg_aktiv_Caption() const {
  return marken_.DBG_aktiv ? "DBG deaktivieren" : "DBG aktivieren";
}

// ---- Ports ----

void Debugger::COM_Ports_einlesen() {
  port_liste_ = verbindung_.Ports_auflisten();
  int32_t gefunden = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(port_liste_.size()); ++i)
    if (port_liste_[static_cast<std::size_t>(i)] == dbg_com_port_) gefunden = i;
  // A port the list does not hold (a path the user typed, such as a
  // pseudo-terminal or a /dev/serial/by-id link) stays as it was; without a
  // name, or with the default of a settings file that held none, the first
  // port is taken.
  const bool kein_port = dbg_com_port_.empty() || dbg_com_port_ == COMPORT_VORGABE;
  if (gefunden < 0 && kein_port && !port_liste_.empty()) gefunden = 0;
  if (gefunden >= 0) {
    Port_waehlen(gefunden);
  } else {
    port_index_ = -1;
    port_text_ = dbg_com_port_;
  }
}

void Debugger::Port_waehlen(int32_t index) {
  port_index_ = index;
  port_text_ = index >= 0 ? port_liste_[static_cast<std::size_t>(index)] : std::string();
}

void Debugger::ComboBoxPort_Change(std::string_view text) {
  port_text_ = std::string(text);
  port_index_ = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(port_liste_.size()); ++i)
    if (port_liste_[static_cast<std::size_t>(i)] == port_text_) port_index_ = i;
  dbg_com_port_ = port_text_;
  einstellungen_.ComPort = dbg_com_port_;
  ++stand_;
}

void Debugger::ComboBoxBauds_Change(int32_t index) {
  baud_index_ = index >= 0 && index < static_cast<int32_t>(BAUD_LISTE.size()) ? index : -1;
  ++stand_;
}

void Debugger::Button_ohne_USB_Click() {
  port_liste_ = verbindung_.Ports_auflisten();
  ports_ohne_usb_ = port_liste_;
  std::sort(ports_ohne_usb_.begin(), ports_ohne_usb_.end());
  Port_waehlen(-1);
  ++stand_;
}

void Debugger::Button_mit_USB_Click() {
  port_liste_ = verbindung_.Ports_auflisten();
  Port_waehlen(-1);
  for (int32_t i = 0; i < static_cast<int32_t>(port_liste_.size()); ++i)
    if (!std::binary_search(ports_ohne_usb_.begin(), ports_ohne_usb_.end(), port_liste_[static_cast<std::size_t>(i)]))
      Port_waehlen(i);
  if (port_index_ >= 0) {
    einstellungen_.Port_Name = port_text_;
    Terminal_Zeile("... COM-Port:" + port_text_ + " gefunden");
  } else {
    Terminal_Zeile("*** kein neuer COM-Port gefunden");
  }
  ++stand_;
}

// ---- Connection ----

std::string Debugger::Button_Connect_Click() {
  std::string fehler;
  if (port_verbunden_) {
    Verbindung_trennen();
  } else if (port_text_.empty()) {
    fehler = "kein COM-Port ausgewaehlt";
  } else if (baud_index_ < 0) {
    fehler = "keine Baudrate ausgewaehlt";
  } else if (programmer_port_belegt_ && programmer_port_belegt_(port_text_)) {
    fehler = "der Port <" + port_text_ + "> ist vom Programmer belegt, avrdude laeuft dort noch - bitte warten, "
             "bis es beendet ist";
  } else {
    dbg_com_port_ = port_text_;
    const int32_t baudrate = Baudrate(BAUD_LISTE[static_cast<std::size_t>(baud_index_)]);
    if (auto grund = verbindung_.Oeffnen(dbg_com_port_, baudrate)) {
      fehler = *grund;
    } else {
      baudrate_ = baudrate;
      Verbindung_anzeigen();
    }
  }
  if (!fehler.empty()) Terminal_Zeile("*** Fehler: " + fehler);
  ++stand_;
  return fehler;
}

void Debugger::Verbindung_anzeigen() {
  // Whatever an earlier connection left unprocessed belongs to another run.
  protokoll_.Puffer_leeren();
  // A stop reported before stays; otherwise the board may have reached a
  // mark while no port was open, and its report is gone.
  if (brett_ != Brettzustand::angehalten) brett_ = Brettzustand::unbekannt;
  port_verbunden_ = true;
  Terminal_Zeile("--- Port " + dbg_com_port_ + " ist mit einer Baudrate von " +
                 std::string(BAUD_LISTE[static_cast<std::size_t>(baud_index_)]) + " verbunden");
  timer_aktiv_ = true;
}

void Debugger::Verbindung_trennen() {
  // A board that still stands at its stop stays there: after connecting
  // again, "Weiter" lets it go on; its values are not asked for again.
  Anfragen_verwerfen();
  timer_aktiv_ = false;
  if (verbindung_.Offen()) verbindung_.Schliessen();
  port_verbunden_ = false;
  Terminal_Zeile("--- Port wurde getrennt");
}

std::string_view Debugger::Button_Connect_Caption() const { return port_verbunden_ ? "Trennen" : "Verbinden"; }

bool Debugger::Port_belegt(std::string_view port) const {
  return port_verbunden_ && Gleicher_Port(port, dbg_com_port_);
}

// ---- Commands to the target ----

void Debugger::BitBtn_Weiter_Click() {
  if (!port_verbunden_) {
    Terminal_Zeile("*** Fehler: Port ist nicht verbunden");
  } else if (brett_ == Brettzustand::laeuft) {
    // The board would take the "D" at its next stop and pass that one.
    Terminal_Zeile("*** Hinweis: das Programm haelt an keiner Marke, \"Weiter\" wurde nicht gesendet");
  } else if (verbindung_.Senden(DBG_WEITER)) {
    // A board that reached its mark before the connection was made stands
    // there without a report: one "D" lets it go on. Further clicks wait
    // for the next stop it reports.
    if (brett_ == Brettzustand::unbekannt)
      Terminal_Zeile("*** Hinweis: seit dem Verbinden hat das Programm keinen Halt gemeldet, sein Zustand ist "
                     "unbekannt; \"Weiter\" wurde einmal gesendet");
    Terminal_Zeile(">> " + std::string(DBG_WEITER) + "\r\n");
    brett_ = Brettzustand::laeuft;
    Anfragen_verwerfen();
  } else {
    Terminal_Zeile("*** Fehler: Senden auf Port " + dbg_com_port_ + " fehlgeschlagen");
    Abbruch_pruefen();
  }
  ++stand_;
}

void Debugger::DBG_Variablen_anfordern() {
  Anfragen_verwerfen();
  for (int32_t i = 0; i < variablen_.Anzahl(); ++i) {
    if (!variablen_.Geprueft(i)) continue;
    const auto& v = variablen_.Eintrag(i);
    const auto buchstabe = Anfrage_Buchstabe(v.Typ);
    if (!buchstabe) continue;
    // The index on the wire is one byte: a variable beyond it cannot be
    // asked for without its answer naming another variable.
    if (i > 0xFF) {
      Terminal_Zeile("*** Fehler: Variable " + v.Name + " hat den Index " + std::to_string(i) +
                     " und kann nicht angefordert werden (hoechstens 255)");
      continue;
    }
    anfragen_.push_back(Anfrage{i, *buchstabe, Antwort_Laenge(v.Typ, v.String_Laenge)});
  }
  Naechste_Anfrage_senden();
}

void Debugger::Naechste_Anfrage_senden() {
  unterwegs_.reset();
  if (anfragen_.empty() || !port_verbunden_) return;
  const Anfrage a = anfragen_.front();
  anfragen_.pop_front();
  const auto& v = variablen_.Eintrag(a.index);
  if (!verbindung_.Senden(Anfrage_Text(a.buchstabe, a.index, v.Offset))) {
    Terminal_Zeile("*** Fehler: Senden auf Port " + dbg_com_port_ + " fehlgeschlagen");
    Anfragen_verwerfen();
    return;
  }
  unterwegs_ = Unterwegs{a.index, uhr_.Jetzt_ms() + Antwort_Frist_ms(a.antwort_laenge, baudrate_)};
}

void Debugger::Anfragen_verwerfen() {
  anfragen_.clear();
  unterwegs_.reset();
}

void Debugger::Wert_erhalten(uint32_t index) {
  // A late reply to an overdue request does not stand for the one on its way.
  if (unterwegs_ && static_cast<uint32_t>(unterwegs_->index & 0xFF) == index) Naechste_Anfrage_senden();
}

void Debugger::Fehler_erhalten(const std::string& nummer) {
  if (!unterwegs_) return;
  meldungen_.Meldung_ausgeben("*** Fehler: " + variablen_.Name(unterwegs_->index) +
                                  " - der Controller meldet Fehler Nr: " + Latin1_nach_UTF8(nummer) + " (" +
                                  std::string(Controller_Fehlertext(nummer)) + ")",
                              FARBE_ROT);
  Naechste_Anfrage_senden();
}

void Debugger::Ziel_zurueckgesetzt() {
  brett_ = Brettzustand::laeuft;
  Anfragen_verwerfen();
}

// ---- Receiving ----

std::string Debugger::Timer1Timer() {
  if (!timer_aktiv_ || !port_verbunden_) return {};
  if (std::string grund = Abbruch_pruefen(); !grund.empty()) return grund;
  if (verbindung_.Daten_vorhanden()) Verarbeiten(verbindung_.Empfangen(EMPFANG_WARTEN_MS));
  if (std::string grund = Antwort_abwarten(); !grund.empty()) return grund;
  return port_verbunden_ ? Abbruch_pruefen() : std::string();
}

std::string Debugger::Abbruch_pruefen() {
  if (!port_verbunden_) return {};
  const std::optional<std::string> grund = verbindung_.Verbindungsfehler();
  if (!grund) return {};
  Terminal_Zeile("*** Fehler: " + *grund);
  Verbindung_trennen();
  ++stand_;
  return *grund;
}

void Debugger::Verarbeiten(const std::string& daten) {
  if (daten.empty()) return;
  protokoll_.Empfangen(daten, variablen_, *this);
  ++stand_;
}

std::string Debugger::Antwort_abwarten() {
  const int64_t anfang = uhr_.Jetzt_ms();
  // Bounded by the clock, and by the number of steps whatever the clock says.
  int32_t ohne_daten = 0;
  for (int32_t schritt = 0; unterwegs_ && port_verbunden_ && schritt < MAX_ANTWORT_SCHRITTE; ++schritt) {
    const int64_t jetzt = uhr_.Jetzt_ms();
    if (jetzt >= unterwegs_->frist) {
      meldungen_.Meldung_ausgeben("*** Fehler: keine Antwort des Controllers fuer " +
                                      variablen_.Name(unterwegs_->index),
                                  FARBE_ROT);
      ++stand_;
      Naechste_Anfrage_senden();
      continue;
    }
    if (jetzt - anfang >= TIMER_INTERVALL_MS || ohne_daten >= TIMER_INTERVALL_MS / ANTWORT_SCHRITT_MS) break;
    const std::string daten = verbindung_.Empfangen(ANTWORT_SCHRITT_MS);
    ohne_daten = daten.empty() ? ohne_daten + 1 : 0;
    Verarbeiten(daten);
    if (std::string grund = Abbruch_pruefen(); !grund.empty()) return grund;
  }
  return {};
}

void Debugger::DBG_Zeile_erreicht(int32_t datei, int32_t zeile) {
  brett_ = Brettzustand::angehalten;
  // A board running an older build may stop at a line the editor does not
  // have (or at line 0): the editor then stays where it is.
  if (zeile >= 1 && zeile <= anzeige_.Zeilen_Anzahl(datei)) {
    anzeige_.Fehlerstelle_anzeigen(datei, zeile - 1);
  } else {
    Terminal_Zeile("*** Fehler: Zeile " + std::to_string(zeile) + " der Datei " + std::to_string(datei) +
                   " gibt es im Editor nicht (passt das Programm im Controller zum Quelltext?)");
  }
  meldungen_.Meldungen_loeschen();
  DBG_Variablen_anfordern();
}

void Debugger::Terminal_Zeile(std::string text) { terminal_.push_back(std::move(text)); }
void Debugger::Terminal_leeren() {
  terminal_.clear();
  ++terminal_leerungen_;
}
void Debugger::Titel_setzen(std::string text) { titel_ = std::move(text); }
void Debugger::Wert_anzeigen(std::string text, int32_t farbcode) {
  meldungen_.Meldung_ausgeben_Farbcode(text, farbcode);
}

// ---- Variable list ----

void Debugger::ASM_VAR_Liste_loeschen() {
  variablen_.ASM_VAR_Liste_loeschen();
  ++stand_;
}

void Debugger::ASM_VAR_eintragen(std::string_view name, int32_t typ, int32_t string_laenge, uint16_t offset) {
  variablen_.ASM_VAR_eintragen(name, typ, string_laenge, offset);
  ++stand_;
}

void Debugger::Checked_Liste_laden() {
  variablen_.Haken_setzen(Checked_Liste_lesen(Checked_Liste_Pfad(einstellungen_.Programmverzeichnis)));
  liste_aus_kompilat_ = true;
  ++stand_;
}

void Debugger::Checked_Liste_speichern() {
  if (!liste_aus_kompilat_) return;
  const auto datei = Checked_Liste_Pfad(einstellungen_.Programmverzeichnis);
  if (!Checked_Liste_schreiben(datei, variablen_.Geprueft_Namen())) {
    Terminal_Zeile("*** Fehler: Datei <" + datei.string() + "> konnte nicht geschrieben werden");
    ++stand_;
  }
}

void Debugger::Button_SaveList_Click() { Checked_Liste_speichern(); }

void Debugger::CheckListBox1_Click(int32_t index, bool geprueft) {
  if (index >= 0 && index < variablen_.Anzahl()) variablen_.Geprueft_setzen(index, geprueft);
  Checked_Liste_speichern();
  ++stand_;
}

void Debugger::CheckListBox1_Click() { Checked_Liste_speichern(); }

// ---- Closing ----

void Debugger::BitBtn_Close_Click(int32_t left, int32_t top) {
  Checked_Liste_speichern();
  einstellungen_.Debugger_Left = left;
  einstellungen_.Debugger_Top = top;
  DBG_deaktivieren();
  ++stand_;
}

void Debugger::Fenster_geschlossen(int32_t left, int32_t top) {
  einstellungen_.Debugger_Left = left;
  einstellungen_.Debugger_Top = top;
  Checked_Liste_speichern();
}

}  // namespace tivora
