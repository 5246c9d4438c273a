#include "tests/debug_pruefstand/sim_verbindung.h"

namespace tivora::test {

void Sim_Verbindung::Laufen(int32_t ms) {
  // Milliseconds become cycles: 10 ms at 16 MHz is 160000 cycles. A crash or a finished program
  // throws.
  const sim::Laufergebnis e = sim_.zyklen_laufen(static_cast<uint64_t>(ms) * sim_.frequenz() / 1000);
  if (e.abgestuerzt() || e.ende == sim::Laufende::Beendet)
    throw sim::Simulator_Fehler("Controller steht: " + sim::Beschreibung(e));
  const std::string neu = bruecke_.Abholen();
  // Output is fetched even while the port is closed, so it is discarded rather than delivered
  // later.
  if (offen_) empfangen_ += neu;
}

std::optional<std::string> Sim_Verbindung::Oeffnen(const std::string& port, int32_t baud) {
  if (port != port_) return "Port " + port + " nicht gefunden";
  offen_ = true;
  baudrate = baud;
  ++oeffnungen;
  return std::nullopt;
}

bool Sim_Verbindung::Senden(std::string_view bytes) {
  if (!offen_) return false;
  gesendet.emplace_back(bytes);
  bruecke_.Senden(bytes);
  return true;
}

std::string Sim_Verbindung::Empfangen(int32_t ms) {
  // The controller runs only when nothing is pending. The swap hands over the whole buffer and
  // leaves it empty.
  if (empfangen_.empty()) Laufen(ms);
  std::string s;
  s.swap(empfangen_);
  return s;
}

}  // namespace tivora::test
