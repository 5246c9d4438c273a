// The debugger's serial link over Qt SerialPort, and the clock of its
// reply time-outs. Both live on the user-interface thread, which must run a
// QCoreApplication (the windows' QApplication).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <QSerialPort>

#include "tools/debugger_schnittstellen.h"

namespace tivora {

// Why the serial port `port` failed, in German, by the kind of error Qt
// reports: not found, no access (busy in another program, or no
// permission), already open, device removed, time-out, a setting it does
// not take. Only where the kind says little (a
// read or write error, any other kind) does the system's own text follow,
// in parentheses, when there is one.
std::string Port_Fehlergrund(QSerialPort::SerialPortError fehler, const std::string& port,
                             std::string_view systemtext);

class Qt_Serielle_Verbindung : public Serielle_Verbindung {
 public:
  Qt_Serielle_Verbindung();
  ~Qt_Serielle_Verbindung() override;
  Qt_Serielle_Verbindung(const Qt_Serielle_Verbindung&) = delete;
  Qt_Serielle_Verbindung& operator=(const Qt_Serielle_Verbindung&) = delete;

  // The device paths of the serial ports the system knows ("/dev/ttyUSB0").
  std::vector<std::string> Ports_auflisten() override;
  // Replaces the system's port list by another source (tests name the
  // ports present before and after an adapter is plugged in); empty: the
  // system's list again.
  void Auflistung_setzen(std::function<std::vector<std::string>()> auflistung) {
    auflistung_ = std::move(auflistung);
  }
  // Opens a listed port or any typed path: 8N1, no flow control.
  std::optional<std::string> Oeffnen(const std::string& port, int32_t baudrate) override;
  void Schliessen() override;
  bool Offen() const override;
  // Writes and waits until the bytes left Qt's buffer for the line.
  bool Senden(std::string_view bytes) override;
  bool Daten_vorhanden() override;
  std::string Empfangen(int32_t ms) override;
  // A read, write or resource error of the open port (on Linux: the
  // adapter unplugged, or the other end of a pseudo-terminal closed) breaks
  // the link. The port is closed then (right after the error, from the
  // event loop): an open port whose device is gone would wake the event
  // loop without pause.
  std::optional<std::string> Verbindungsfehler() override;

 private:
  void Fehler_aufgetreten(int fehler);
  void Abgebrochen_schliessen();

  std::unique_ptr<QSerialPort> port_;
  std::function<std::vector<std::string>()> auflistung_;
  std::string name_;                  // the port opened last
  std::optional<std::string> abbruch_;  // why the open link broke
};

// The steady clock of the system.
class Echtzeit_Uhr : public Uhr {
 public:
  int64_t Jetzt_ms() override;
};

}  // namespace tivora
