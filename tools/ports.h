// The serial ports of the programmer window: the list the system reports,
// the pairing of a programmer with its USB-serial adapter by the adapter's
// name, and the user's own choice (a listed port or a typed path, such as a
// pseudo-terminal or a by-id link, which no listing shows).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/kern/einstellungen.h"

namespace tivora {

// One serial port: its name as the programming tool takes it (the device
// path, such as /dev/ttyUSB0) and its friendly name (the adapter's product
// name as the system reports it, empty when it has none).
struct REC_Port_Liste {
  std::string Port_Name;
  std::string Friendly_Name;

  bool operator==(const REC_Port_Liste&) const = default;
};

// Where the serial ports come from; a window fills it from its toolkit's
// port listing, tests from a table of their own.
class Port_Liste_Quelle {
 public:
  virtual ~Port_Liste_Quelle() = default;
  // Every serial port the system knows, in the order it lists them.
  virtual std::vector<REC_Port_Liste> Ports_auflisten() = 0;
};

// Whether two port names name the same device: the same text, or paths
// that lead to the same file (a /dev/serial/by-id link and its ttyUSB).
bool Gleicher_Port(std::string_view a, std::string_view b);

// A friendly name without the port part that a Windows-style name carries
// (" (COM3)"): from " (COM" to its closing ")" or to the end. A name with
// "(COM" but no blank before it stays whole.
std::string Friendly_Name_kuerzen(std::string_view name);

class Port_Liste {
 public:
  static constexpr int32_t max_Ports = 100;

  // What the port list of the window offers.
  enum class Art {
    keine,    // no programmer, or one of unknown connection: no entry
    seriell,  // the serial ports: name " = " friendly name
    usb,      // the single entry "USB"
  };

  Art Listenart() const { return art_; }
  const std::vector<REC_Port_Liste>& Eintraege() const { return eintraege_; }
  int32_t Port_Anzahl() const { return static_cast<int32_t>(eintraege_.size()); }
  // The entries of the window's list, in order.
  std::vector<std::string> Listeneintraege() const;
  // Index of the selected list entry, -1 for none (also while a typed path
  // is the choice).
  int32_t Auswahl() const { return auswahl_; }
  // The path the user typed when it names no listed port; empty otherwise.
  const std::string& Eingegebener_Port() const { return eingegeben_; }
  // The port name a command for a serial programmer uses: the selected
  // entry's or the typed path; nothing when neither is chosen.
  std::optional<std::string> Gewaehlter_Port() const;

  // No entry, no choice.
  void Leeren();
  // The single entry "USB", selected.
  void USB_setzen();

  // Lists the serial ports anew (at most max_Ports; a message says how many
  // were left out) and clears the choice; then selects the first port whose
  // friendly name equals `dna` exactly. An empty `dna` selects nothing. The
  // message says whether a port was found. Port_Name and Port_Typ of the
  // settings stay as they are.
  void Prommer_Port_suchen(Port_Liste_Quelle& quelle, std::string_view dna,
                           std::vector<std::string>& meldungen);

  // The user picked list entry `index`: it is selected, and the settings get
  // its port name and friendly name. An index outside the list changes
  // nothing.
  void Benutzer_waehlt(int32_t index, Einstellungen& einstellungen);

  // The user typed a port. Text that names a listed port (by port name or
  // by its list entry) selects that entry; any other text is taken as the
  // path of a port (blanks around it dropped) with an empty friendly name.
  // The settings get the choice. Empty text clears the choice and leaves
  // the settings alone.
  void Benutzer_gibt_ein(std::string_view text, Einstellungen& einstellungen);

 private:
  Art art_ = Art::keine;
  std::vector<REC_Port_Liste> eintraege_;
  int32_t auswahl_ = -1;
  std::string eingegeben_;
};

}  // namespace tivora
