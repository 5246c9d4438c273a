// A simulated board on a pseudo-terminal: UART0 of the simulator is joined
// to a pty whose slave path a host opens like a real serial port (Qt
// SerialPort, a terminal program). Once started, a thread of its own runs
// the controller throttled to real time and carries the bytes both ways.
//
// Facts of Linux ptys this relies on: the baud rate the host sets is
// ignored (the simulated UART keeps its own); a master shows POLLHUP while
// no slave is open, but only after the slave was opened once; bytes the
// controller sends before the host opens the slave wait in the pty, and a
// host that flushes on open loses them, so the CPU starts only when the
// test says so.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "tests/sim/simulator.h"
#include "tests/sim/uart_bruecke.h"

namespace tivora::sim {

class Pty_Bruecke {
 public:
  // Opens the pty (raw mode) and attaches to UART0; the CPU stands still.
  // Throws Simulator_Fehler when no pty can be opened.
  explicit Pty_Bruecke(Simulator& sim, Empfangsmodell modell = Empfangsmodell::Flusssteuerung);
  ~Pty_Bruecke();
  Pty_Bruecke(const Pty_Bruecke&) = delete;
  Pty_Bruecke& operator=(const Pty_Bruecke&) = delete;

  // The slave's path ("/dev/pts/7"), the port name for the host.
  const std::string& Pfad() const { return pfad_; }

  // True as soon as a host holds the slave open; false after `frist`.
  bool Warten_bis_geoeffnet(std::chrono::milliseconds frist);
  // Starts the CPU in real time on the bridge's thread.
  void Starten();
  // Stops the thread; afterwards the simulator may be read again.
  void Anhalten();
  bool Laeuft() const { return laeuft_; }

  // Runs `f` on the bridge's thread between two slices of simulation (or
  // at once when the thread does not run): a safe look at the simulator.
  void Im_Takt(const std::function<void()>& f);

  // Told on the bridge's thread of the bytes it carried, right after they
  // reached the other side (`zum_host`: the host can read them now;
  // otherwise they went to the controller's receiver). Set before Starten.
  using Mithoerer = std::function<void(std::string_view bytes, bool zum_host)>;
  void Mithoerer_setzen(Mithoerer m) { mithoerer_ = std::move(m); }

  // Bytes carried so far, and what went wrong (empty while all is well:
  // a crash of the core, an error of the pty).
  uint64_t Bytes_zum_Controller() const { return zum_controller_; }
  uint64_t Bytes_zum_Host() const { return zum_host_; }
  uint64_t Verlorene_Bytes() const { return verloren_; }
  std::string Fehler() const;

 private:
  void Schleife();
  void Fehler_setzen(std::string text);

  Simulator& sim_;
  Uart_Bruecke uart_;
  int master_ = -1;
  std::string pfad_;
  std::thread faden_;
  std::atomic<bool> laeuft_{false};
  std::atomic<bool> anhalten_{false};
  std::atomic<uint64_t> zum_controller_{0};
  std::atomic<uint64_t> zum_host_{0};
  std::atomic<uint64_t> verloren_{0};
  mutable std::mutex sperre_;
  std::string fehler_;
  std::function<void()> auftrag_;
  Mithoerer mithoerer_;
  std::condition_variable auftrag_erledigt_;
};

}  // namespace tivora::sim
