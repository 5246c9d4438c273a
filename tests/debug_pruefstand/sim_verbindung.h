// The debugger's serial link to a simulated board in simulated time: what
// the debugger sends goes to UART0 through the bridge, every wait of a
// receive runs the controller for just that long, and the debugger's clock
// is the simulated time. Deterministic: the same test gives the same bytes every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/sim/simulator.h"
#include "tests/sim/uart_bruecke.h"
#include "tools/debugger_schnittstellen.h"

namespace tivora::test {

class Sim_Verbindung : public Serielle_Verbindung, public Uhr {
 public:
  Sim_Verbindung(sim::Simulator& sim, sim::Uart_Bruecke& bruecke, std::string port = "sim0")
      : sim_(sim), bruecke_(bruecke), port_(std::move(port)) {}

  // Runs the controller for `ms` milliseconds; what it sends while the
  // port is closed is lost. A crash of the core throws.
  void Laufen(int32_t ms);

  // Every text the debugger sent, one entry per Senden.
  std::vector<std::string> gesendet;
  int32_t baudrate = 0;           // of the last Oeffnen
  int32_t oeffnungen = 0;

  std::vector<std::string> Ports_auflisten() override { return {port_}; }
  std::optional<std::string> Oeffnen(const std::string& port, int32_t baud) override;
  void Schliessen() override { offen_ = false; }
  bool Offen() const override { return offen_; }
  bool Senden(std::string_view bytes) override;
  bool Daten_vorhanden() override { return offen_ && !empfangen_.empty(); }
  std::string Empfangen(int32_t ms) override;
  // Simulated time.
  int64_t Jetzt_ms() override { return static_cast<int64_t>(sim_.zyklen() * 1000 / sim_.frequenz()); }

 private:
  sim::Simulator& sim_;
  sim::Uart_Bruecke& bruecke_;
  std::string port_;
  bool offen_ = false;
  std::string empfangen_;
};

}  // namespace tivora::test
