// The line between a host and UART0 of a simulated controller: bytes the
// host sends reach the controller's receiver, bytes the controller sends
// wait here for the host. The bridge itself knows no time: it lives in the
// simulation's cycles, so a test that runs the simulator decides how much
// time passes (the simulated-time link), and the pty bridge runs it in real
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "tests/sim/simulator.h"

struct avr_irq_t;

namespace tivora::sim {

// How host bytes reach the receiver.
enum class Empfangsmodell {
  // Each byte goes into simavr's receive queue as soon as the queue takes
  // it (after XON, until XOFF); nothing is lost.
  Flusssteuerung,
  // Bytes arrive one frame time after another, as on a wire; a byte that
  // finds the receiver still holding `Empfangspuffer` unread bytes is lost,
  // as on a real chip whose program does not read in time.
  Echter_Chip,
};

class Uart_Bruecke {
 public:
  // Attaches to UART0 of `sim`; throws Simulator_Fehler when it has none.
  // `empfangspuffer` is the receive buffer of the modelled chip (2 on the
  // ATmega family) and matters only for Echter_Chip.
  explicit Uart_Bruecke(Simulator& sim, Empfangsmodell modell = Empfangsmodell::Flusssteuerung,
                        std::size_t empfangspuffer = 2);
  ~Uart_Bruecke();
  Uart_Bruecke(const Uart_Bruecke&) = delete;
  Uart_Bruecke& operator=(const Uart_Bruecke&) = delete;

  // Bytes from the host to the controller.
  void Senden(std::string_view bytes);
  // Everything the controller sent since the last call.
  std::string Abholen();
  bool Ausgabe_vorhanden() const { return !ausgang_.empty(); }

  uint64_t Gelieferte_Bytes() const { return geliefert_; }  // reached the receiver
  uint64_t Verlorene_Bytes() const { return verloren_; }    // found the receiver full
  std::size_t Wartende_Bytes() const { return eingang_.size(); }  // not yet on the wire

  // Cycles one byte takes at the rate the program set (simavr's own frame
  // time); 0 before the program set a rate.
  uint64_t Zyklen_je_Byte() const;

  // Called from simavr's IRQs and cycle timer.
  void Ausgabe_empfangen(uint8_t byte) { ausgang_ += static_cast<char>(byte); }
  void Xon();
  void Xoff() { angehalten_ = true; }
  uint64_t Naechstes_Byte_auf_der_Leitung(uint64_t jetzt);

 private:
  void Nachschieben();
  std::size_t Ungelesen() const;

  Simulator& sim_;
  Empfangsmodell modell_;
  std::size_t empfangspuffer_;
  void* uart_ = nullptr;  // simavr's avr_uart_t of UART0
  avr_irq_t* eingabe_ = nullptr;
  avr_irq_t* ausgabe_ = nullptr;
  avr_irq_t* xon_ = nullptr;
  avr_irq_t* xoff_ = nullptr;
  std::deque<uint8_t> eingang_;
  std::string ausgang_;
  bool angehalten_ = false;  // XOFF seen, no XON since
  bool leitung_belegt_ = false;  // the frame timer runs
  uint64_t geliefert_ = 0;
  uint64_t verloren_ = 0;
};

}  // namespace tivora::sim
