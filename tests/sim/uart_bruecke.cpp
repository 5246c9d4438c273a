/*
 * Couples a host-side byte queue to UART0 of a simavr core. The free functions below are the
 * callbacks simavr calls, and each one casts its `param` back to the bridge and forwards to a
 * member. The constructor finds UART0's four IRQs and registers those callbacks. `Senden` queues
 * host bytes. With flow control, bytes are raised into the receiver until XOFF stops them. In the
 * real-chip model, a cycle timer delivers one byte per frame time and drops bytes while the
 * receiver already holds `empfangspuffer_` unread bytes. The destructor cancels the timer and
 * removes every notify, so no callback reaches a destroyed bridge.
 */
#include "tests/sim/uart_bruecke.h"

#include <cstring>

#include <sim_avr.h>
#include <sim_cycle_timers.h>
#include <sim_io.h>
#include <avr_uart.h>

namespace tivora::sim {

namespace {

void ausgabe_irq(avr_irq_t*, uint32_t wert, void* param) {
  // The IRQ value carries the sent byte; only its low 8 bits are kept.
  static_cast<Uart_Bruecke*>(param)->Ausgabe_empfangen(static_cast<uint8_t>(wert & 0xFF));
}

void xon_irq(avr_irq_t*, uint32_t, void* param) { static_cast<Uart_Bruecke*>(param)->Xon(); }

void xoff_irq(avr_irq_t*, uint32_t, void* param) { static_cast<Uart_Bruecke*>(param)->Xoff(); }

avr_cycle_count_t rahmen_ende(avr_t*, avr_cycle_count_t wann, void* param) {
  return static_cast<Uart_Bruecke*>(param)->Naechstes_Byte_auf_der_Leitung(wann);
}

avr_uart_t* uart0_suchen(avr_t* avr) {
  for (avr_io_t* io = avr->io_port; io; io = io->next) {
    // `kind` is checked for null before `strcmp`; the name character '0' selects UART0 among the
    // core's UARTs.
    if (io->kind && std::strcmp(io->kind, "uart") == 0 && reinterpret_cast<avr_uart_t*>(io)->name == '0')
      return reinterpret_cast<avr_uart_t*>(io);
  }
  return nullptr;
}

}  // namespace

Uart_Bruecke::Uart_Bruecke(Simulator& sim, Empfangsmodell modell, std::size_t empfangspuffer)
    : sim_(sim), modell_(modell), empfangspuffer_(empfangspuffer) {
  avr_t* avr = sim_.kern();
  uart_ = uart0_suchen(avr);
  eingabe_ = avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
  ausgabe_ = avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT);
  xon_ = avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON);
  xoff_ = avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF);
  // If any of the five lookups failed, the bridge refuses to exist rather than dereference a null
  // IRQ later.
  if (!uart_ || !eingabe_ || !ausgabe_ || !xon_ || !xoff_)
    throw Simulator_Fehler("Der " + sim_.controller() + " hat in simavr keine UART0");
  avr_irq_register_notify(ausgabe_, ausgabe_irq, this);
  avr_irq_register_notify(xon_, xon_irq, this);
  avr_irq_register_notify(xoff_, xoff_irq, this);
}

Uart_Bruecke::~Uart_Bruecke() {
  avr_t* avr = sim_.kern();
  // The timer is cancelled first because it may still be pending while bytes wait on the line.
  avr_cycle_timer_cancel(avr, rahmen_ende, this);
  avr_irq_unregister_notify(xoff_, xoff_irq, this);
  avr_irq_unregister_notify(xon_, xon_irq, this);
  avr_irq_unregister_notify(ausgabe_, ausgabe_irq, this);
}

void Uart_Bruecke::Senden(std::string_view bytes) {
  for (const char c : bytes) eingang_.push_back(static_cast<uint8_t>(c));
  if (modell_ == Empfangsmodell::Flusssteuerung) {
    Nachschieben();
  } else if (!leitung_belegt_ && !eingang_.empty()) {
    // The first byte is in the receiver one frame time after it was sent.
    leitung_belegt_ = true;
    // Before the program sets a baud rate, `cycles_per_byte` is 0, so a fallback of one thousandth
    // of the clock is used; at 16 MHz that is 16000 cycles.
    avr_cycle_timer_register(sim_.kern(), Zyklen_je_Byte() ? Zyklen_je_Byte() : sim_.frequenz() / 1000,
                             rahmen_ende, this);
  }
}

std::string Uart_Bruecke::Abholen() {
  std::string s;
  s.swap(ausgang_);
  return s;
}

uint64_t Uart_Bruecke::Zyklen_je_Byte() const {
  return static_cast<const avr_uart_t*>(uart_)->cycles_per_byte;
}

std::size_t Uart_Bruecke::Ungelesen() const {
  const auto* uart = static_cast<const avr_uart_t*>(uart_);
  // Ring-buffer fill level: adding the size before subtracting avoids underflow when `write` has
  // wrapped, and the mask requires a power-of-two size. With size 64, write 1 and read 63 give
  // (1+64-63)&63 = 2.
  return static_cast<std::size_t>((uart->input.write + uart_fifo_fifo_size - uart->input.read) &
                                  (uart_fifo_fifo_size - 1));
}

void Uart_Bruecke::Xon() {
  angehalten_ = false;
  if (modell_ == Empfangsmodell::Flusssteuerung) Nachschieben();
}

void Uart_Bruecke::Nachschieben() {
  // Raising the input may report XOFF at once; then the queue is full.
  while (!angehalten_ && !eingang_.empty()) {
    const uint8_t b = eingang_.front();
    eingang_.pop_front();
    // The delivery is counted before the raise, because the raise may re-enter through XOFF.
    ++geliefert_;
    avr_raise_irq(eingabe_, b);
  }
}

// This is the frame timer's callback. Returning 0 stops the timer, and a nonzero value reschedules
// it at that absolute cycle. `leitung_belegt_` is cleared on every stop so that the next `Senden`
// starts a new timer.
uint64_t Uart_Bruecke::Naechstes_Byte_auf_der_Leitung(uint64_t jetzt) {
  if (eingang_.empty()) {
    leitung_belegt_ = false;
    return 0;
  }
  const uint8_t b = eingang_.front();
  eingang_.pop_front();
  // The byte is dropped when the receiver is already full, as on a chip whose program reads too
  // late; with the default of 2, a third unread byte is lost.
  if (Ungelesen() >= empfangspuffer_) {
    ++verloren_;
  } else {
    ++geliefert_;
    avr_raise_irq(eingabe_, b);
  }
  // The timer is only kept running while more bytes wait, which avoids a callback with nothing to
  // send.
  if (eingang_.empty()) {
    leitung_belegt_ = false;
    return 0;
  }
  const uint64_t rahmen = Zyklen_je_Byte() ? Zyklen_je_Byte() : sim_.frequenz() / 1000;
  return jetzt + rahmen;
}

}  // namespace tivora::sim
