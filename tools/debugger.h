// The debugger window's logic without the window: the debug mode switch,
// the variable list with the watched variables, the port and baud choice,
// the serial connection to the target, the terminal lines and the receive
// processing. The Qt window is a thin view: each of its controls calls one
// method here, and it draws what the state getters return; its 20 ms timer
// calls Timer1Timer while Timer_aktiv() is true.
//
// At a stop the watched values are asked for one after another: the next
// request leaves when the reply to the one before has arrived (a value
// under its index, or an error "x"), or when that reply is overdue, so the
// board never gets more requests than it can take.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/kern/einstellungen.h"
#include "ide/kern/meldungsliste.h"
#include "tools/debug_marken.h"
#include "tools/debug_protokoll.h"
#include "tools/debugger_schnittstellen.h"
#include "tools/debugger_variablen.h"

namespace tivora {

// The items of the baud list, right-aligned in six characters.
inline constexpr std::array<std::string_view, 15> BAUD_LISTE{
    "   300", "   600", "  1200", "  2400", "  4800", "  9600", " 19200", " 38400",
    " 57600", "115200", "128000", "230400", "256000", "460800", "921600",
};

inline constexpr int32_t TIMER_INTERVALL_MS = 20;   // poll of the serial port
inline constexpr int32_t EMPFANG_WARTEN_MS = 50;    // receive time-out of a poll
// While a request waits for its reply, a tick keeps receiving in steps of
// this many milliseconds, for at most one poll interval, so that the next
// request follows the reply at once.
inline constexpr int32_t ANTWORT_SCHRITT_MS = 1;
inline constexpr int32_t MAX_ANTWORT_SCHRITTE = 1000;
// A reply is overdue after twice the time the request and its reply take on
// the line, plus this much for the serial layers on the way.
inline constexpr int32_t ANTWORT_ZUSCHLAG_MS = 100;

// The characters of the reply to a request for a variable of this type
// (letter, index, value digits, CR LF); a STRING counts with its declared
// length (at most 254 characters are sent).
int32_t Antwort_Laenge(int32_t typ, int32_t string_laenge);
// How long a request may wait for its reply at this baud rate (8N1: ten
// bits a character).
int32_t Antwort_Frist_ms(int32_t antwort_laenge, int32_t baudrate);
// The German meaning of an error number the board sends ("04").
std::string_view Controller_Fehlertext(std::string_view nummer);

inline constexpr std::string_view DEBUGGER_TITEL = "Debugger";

class Debugger : private Protokoll_Ausgabe {
 public:
  // The window's creation: empty buffer and terminal, timer and debug mode
  // off, not connected, the baud index from the settings, DBG_COM_Port from
  // ComPort, an empty variable list. All references outlive the debugger.
  Debugger(Einstellungen& einstellungen, Debug_Marken& marken, Meldungsliste& meldungen,
           Debugger_Anzeige& anzeige, Serielle_Verbindung& verbindung, Uhr& uhr);
  Debugger(const Debugger&) = delete;
  Debugger& operator=(const Debugger&) = delete;

  // ---- Controls and events of the window ----

  // "DBG aktivieren" / "DBG deaktivieren".
  void Button_dbg_aktiv_Click();
  // The user picked an item of the port list or typed a port path.
  void ComboBoxPort_Change(std::string_view text);
  // The user picked a baud item: used for the next connection, not stored
  // (Index_BaudRate is the settings file's alone).
  void ComboBoxBauds_Change(int32_t index);
  // "ohne USB": remembers the ports present before an adapter is plugged in.
  void Button_ohne_USB_Click();
  // "mit USB": selects the port that appeared since "ohne USB".
  void Button_mit_USB_Click();
  // "Verbinden" / "Trennen". Returns the German reason when the port could
  // not be opened (the window shows it in a message box), else empty.
  std::string Button_Connect_Click();
  // "Weiter": sends the continue command while the board stands at a stop
  // it reported, and once, with a notice, when it has reported no stop
  // since the connection was made (it may stand at a mark it reached
  // before); otherwise says so in the terminal and sends nothing.
  void BitBtn_Weiter_Click();
  // "Liste speichern".
  void Button_SaveList_Click();
  // A click into the check list that set item `index` to `geprueft`.
  void CheckListBox1_Click(int32_t index, bool geprueft);
  // A click into the check list beside the items.
  void CheckListBox1_Click();
  // "Debugger schliessen": saves the watched list, stores the window's
  // position, turns the debug mode off; the window then hides itself.
  void BitBtn_Close_Click(int32_t left, int32_t top);
  // The window was closed by its title bar, or is destroyed.
  void Fenster_geschlossen(int32_t left, int32_t top);
  // The 20 ms timer: receives and processes the target's replies. A link
  // that broke meanwhile (the adapter unplugged) is reported in the
  // terminal and the debugger goes to the disconnected state; the German
  // reason is returned then (the window shows it in a message box), else
  // empty.
  std::string Timer1Timer();

  // ---- Variable list, called by the compiler's host in debug mode ----

  void ASM_VAR_Liste_loeschen();
  void ASM_VAR_eintragen(std::string_view name, int32_t typ, int32_t string_laenge, uint16_t offset);
  void Checked_Liste_laden();
  // Writes the checked names to "checked_Liste.txt"; only once a debug
  // compile has filled the list in this session, so that a session without
  // one never wipes the user's watched variables.
  void Checked_Liste_speichern();

  // ---- State for the view and the other windows ----

  bool DBG_aktiv() const { return marken_.DBG_aktiv; }
  bool Port_verbunden() const { return port_verbunden_; }
  // Whether the debugger holds this port now (the programmer refuses it then).
  bool Port_belegt(std::string_view port) const;
  // Asks whether a run of the programmer uses a serial port; "Verbinden"
  // refuses such a port, since the tool and the debugger would read each
  // other's bytes. Empty: every port is free.
  void Programmer_Abfrage_setzen(std::function<bool(const std::string& port)> abfrage) {
    programmer_port_belegt_ = std::move(abfrage);
  }
  const std::string& DBG_COM_Port() const { return dbg_com_port_; }
  std::string_view Button_dbg_aktiv_Caption() const;
  std::string_view Button_Connect_Caption() const;

  const std::vector<std::string>& Port_Liste() const { return port_liste_; }
  int32_t Port_Index() const { return port_index_; }   // -1: no item selected
  const std::string& Port_Text() const { return port_text_; }  // the combo box's text
  const std::vector<std::string>& Ports_ohne_USB() const { return ports_ohne_usb_; }

  int32_t Baud_Index() const { return baud_index_; }   // -1: none

  const ASM_VAR_REC& Variablen() const { return variablen_; }
  const std::vector<std::string>& Terminal() const { return terminal_; }
  // How often the terminal was emptied (a reset of the board): a view that
  // saw another count shows the terminal anew, else only the lines added.
  uint64_t Terminal_Leerungen() const { return terminal_leerungen_; }
  const std::string& Titel() const { return titel_; }
  bool Timer_aktiv() const { return timer_aktiv_; }
  // What the debugger knows of the board: it reported a stop and was not
  // told to go on since; it runs (told to go on, or reset); or nothing has
  // come since the connection was made.
  enum class Brettzustand { unbekannt, angehalten, laeuft };
  Brettzustand Zustand() const { return brett_; }
  bool Angehalten() const { return brett_ == Brettzustand::angehalten; }
  // Requests of this stop not answered yet (the one on its way included).
  std::size_t Offene_Anfragen() const { return anfragen_.size() + (unterwegs_ ? 1 : 0); }
  const std::string& Empfangs_Puffer() const { return protokoll_.Empfangs_Puffer(); }

  // Grows with every change of the state above, so the view repaints only
  // when something changed.
  uint64_t Aenderungsstand() const { return stand_; }

 private:
  void DBG_aktivieren();
  void DBG_deaktivieren();
  void COM_Ports_einlesen();
  void Port_waehlen(int32_t index);
  void Verbindung_anzeigen();
  void Verbindung_trennen();
  // A broken link: reported, and disconnected. The reason, or empty.
  std::string Abbruch_pruefen();
  void DBG_Variablen_anfordern();
  // Sends the next request of the stop, if there is one.
  void Naechste_Anfrage_senden();
  void Anfragen_verwerfen();
  // Processes received bytes.
  void Verarbeiten(const std::string& daten);
  // While a request is on its way: receives until its reply came, it is
  // overdue, or one poll interval is spent. A broken link's reason, or empty.
  std::string Antwort_abwarten();

  // Protokoll_Ausgabe
  void Terminal_Zeile(std::string text) override;
  void Terminal_leeren() override;
  void Titel_setzen(std::string text) override;
  void Wert_anzeigen(std::string text, int32_t farbcode) override;
  void DBG_Zeile_erreicht(int32_t datei, int32_t zeile) override;
  void Wert_erhalten(uint32_t index) override;
  void Fehler_erhalten(const std::string& nummer) override;
  void Ziel_zurueckgesetzt() override;

  // A request of a stop: the variable, its letter and the length of its reply.
  struct Anfrage {
    int32_t index = 0;
    char buchstabe = 0;
    int32_t antwort_laenge = 0;
  };
  struct Unterwegs {
    int32_t index = 0;
    int64_t frist = 0;  // Uhr time when its reply is overdue
  };

  Einstellungen& einstellungen_;
  Debug_Marken& marken_;
  Meldungsliste& meldungen_;
  Debugger_Anzeige& anzeige_;
  Serielle_Verbindung& verbindung_;
  Uhr& uhr_;

  Debug_Protokoll protokoll_;
  ASM_VAR_REC variablen_;
  bool liste_aus_kompilat_ = false;  // a debug compile filled the list
  bool port_verbunden_ = false;
  std::function<bool(const std::string&)> programmer_port_belegt_;
  bool timer_aktiv_ = false;
  int32_t baudrate_ = 0;  // of the open connection
  Brettzustand brett_ = Brettzustand::unbekannt;
  std::deque<Anfrage> anfragen_;       // still to send at this stop
  std::optional<Unterwegs> unterwegs_; // sent, its reply not yet here
  std::string dbg_com_port_;
  std::vector<std::string> port_liste_;
  int32_t port_index_ = -1;
  std::string port_text_;
  std::vector<std::string> ports_ohne_usb_;
  int32_t baud_index_ = -1;
  std::vector<std::string> terminal_;
  uint64_t terminal_leerungen_ = 0;
  std::string titel_{DEBUGGER_TITEL};
  uint64_t stand_ = 0;
};

}  // namespace tivora
