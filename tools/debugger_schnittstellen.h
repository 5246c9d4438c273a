// What the debugger needs from the world around it: a serial link to the
// target, a clock for the time a request may wait for its reply, and the
// main window's editor. The windows supply Qt implementations; the tests supply a
// simulated board and recording doubles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {

// A serial port: 8 data bits, no parity, 1 stop bit, no flow control.
class Serielle_Verbindung {
 public:
  virtual ~Serielle_Verbindung() = default;

  // The names of the serial ports present, in the order the system gives
  // them (device paths such as "/dev/ttyUSB0").
  virtual std::vector<std::string> Ports_auflisten() = 0;

  // Opens the port by name or path and configures it. On failure nothing is
  // left open and the German reason is returned.
  virtual std::optional<std::string> Oeffnen(const std::string& port, int32_t baudrate) = 0;
  virtual void Schliessen() = 0;
  virtual bool Offen() const = 0;

  // Sends the bytes and hands them to the line before it returns, so that a
  // pause after it really separates them from the next ones. False when
  // the port refused them.
  virtual bool Senden(std::string_view bytes) = 0;
  // Whether received bytes are waiting; never waits itself.
  virtual bool Daten_vorhanden() = 0;
  // The bytes waiting; when none are waiting, waits up to `ms` for the
  // first (and returns as soon as it came).
  virtual std::string Empfangen(int32_t ms) = 0;
  // Why the open link broke (the adapter was unplugged, the other side
  // closed the line), in German; nothing while it is sound. A broken link
  // is closed, so it no longer keeps the program busy.
  virtual std::optional<std::string> Verbindungsfehler() { return std::nullopt; }
};

// A clock in milliseconds from any fixed start; it never runs backwards.
class Uhr {
 public:
  virtual ~Uhr() = default;
  virtual int64_t Jetzt_ms() = 0;
};

// The main window's editors.
class Debugger_Anzeige {
 public:
  virtual ~Debugger_Anzeige() = default;
  // Shows the file's tab and selects the 0-based line.
  virtual std::string Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) = 0;
  // The number of lines in the editor of that file; 0 when it has none.
  virtual int32_t Zeilen_Anzahl(int32_t datei_index) const = 0;
};

}  // namespace tivora
