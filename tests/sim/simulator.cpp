/*
 * Wraps one simavr core per Simulator. The constructor builds the core and enters it in a
 * process-wide register, so that the single global logger can file each message under its own
 * core. It also hooks the UART0 output. The loaders fill flash, EEPROM and the symbol table. Every
 * run method ends in laufen, which steps the core one avr_run at a time and checks the stop
 * conditions after each step. The readers and setters work directly on the core's data array, its
 * flash and its unpacked SREG. Zustand holds everything the callbacks touch, and its destructor
 * unhooks them before the core is freed.
 */
#include "tests/sim/simulator.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include <sim_avr.h>
#include <sim_io.h>
#include <avr_eeprom.h>
#include <avr_ioport.h>
#include <avr_uart.h>

#include "tests/sim/controller.h"
#include "tests/sim/intel_hex.h"

// simavr 1.6 does not free all it allocates for a core: avr_terminate leaves
// the IRQ pool, IRQ names and some notify hooks behind (a few KiB per core).
// Under LeakSanitizer those would fail every test run; the leaks lie wholly
// inside libsimavr, so they are suppressed for that library alone.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libsimavr.so\n"; }
#endif

namespace tivora::sim {

// Kept behind a unique_ptr so that moving a Simulator leaves this object where it is; the notify
// hooks and the register hold raw pointers to it.
struct Simulator::Zustand {
  // Each watched pin lives in its own heap object, so the pointer handed to its notify hook stays
  // valid while the pins vector grows.
  struct Pin {
    // Back pointer used by pin_geaendert to read the core's cycle counter.
    Zustand* zustand = nullptr;
    char port = 0;
    int bit = 0;
    avr_irq_t* irq = nullptr;
    // Last level seen; pin_geaendert records an entry only when a new value differs from it.
    bool pegel = false;
    std::vector<Pinwechsel> wechsel;
  };

  avr_t* avr = nullptr;
  std::string controller;
  Symboltabelle symbole;
  // Appended to by uart_byte and never cleared, so it holds everything sent since construction.
  std::string uart;
  // Null when the core has no UART0; the destructor then has nothing to unhook.
  avr_irq_t* uart_irq = nullptr;
  // Filled by kern_protokoll, capped at MAX_MELDUNGEN entries plus one closing note.
  std::vector<std::string> meldungen;
  std::vector<std::unique_ptr<Pin>> pins;

  ~Zustand();
};

namespace {

// simavr has one logger for the whole process; it hands each message to the
// core that logged it.
std::mutex& register_sperre() {
  static std::mutex m;
  return m;
}

// Written by the constructor and destructor and read by kern_protokoll, always under
// register_sperre.
std::unordered_map<const avr_t*, Simulator::Zustand*>& kernregister() {
  static std::unordered_map<const avr_t*, Simulator::Zustand*> r;
  return r;
}

// Copies the text, skipping each ESC up to and including the next 'm', then trims trailing
// newlines, CRs and spaces. For example, "\x1b[31mFehler\x1b[0m\n" becomes "Fehler".
std::string ohne_farben(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p) {
    if (*p == '\x1b') {  // terminal colour sequence "ESC [ ... m"
      while (*p && *p != 'm') ++p;
      // An ESC sequence without an 'm' drops the rest of the text; leaving the loop here keeps the
      // header's ++p from stepping past the terminator.
      if (!*p) break;
      continue;
    }
    s += *p;
  }
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

constexpr size_t MAX_MELDUNGEN = 1000;

// Messages at levels numbered above LOG_WARNING are dropped, as are messages without a core. The
// text is formatted before the lock is taken and is cut to 1023 characters.
void kern_protokoll(avr_t* avr, const int stufe, const char* format, va_list ap) {
  if (stufe > LOG_WARNING || avr == nullptr) return;
  char puffer[1024];
  std::vsnprintf(puffer, sizeof puffer, format, ap);
  std::lock_guard<std::mutex> sperre(register_sperre());
  auto it = kernregister().find(avr);
  // Cores without an entry are ignored, for example while avr_terminate runs after the destructor
  // has erased the entry.
  if (it == kernregister().end()) return;
  // A program that trips a warning in a loop must not fill the memory.
  auto& meldungen = it->second->meldungen;
  // At 1000 entries one note is added, making 1001; from then on the size exceeds the cap and
  // nothing more is stored.
  if (meldungen.size() < MAX_MELDUNGEN)
    meldungen.push_back(ohne_farben(puffer));
  else if (meldungen.size() == MAX_MELDUNGEN)
    meldungen.push_back("weitere Meldungen unterdrückt");
}

// Sleep in simulated time only: the default would sleep in real time too.
void nicht_warten(avr_t*, avr_cycle_count_t) {}

// Only the low byte of the IRQ value is appended.
void uart_byte(avr_irq_t*, uint32_t wert, void* param) {
  static_cast<Simulator::Zustand*>(param)->uart += static_cast<char>(wert & 0xFF);
}

// Only bit 0 of the value counts. A notification with an unchanged level is ignored, so the list
// holds only real changes, each stamped with the core's cycle count.
void pin_geaendert(avr_irq_t*, uint32_t wert, void* param) {
  auto* pin = static_cast<Simulator::Zustand::Pin*>(param);
  const bool pegel = (wert & 1) != 0;
  if (pegel == pin->pegel) return;
  pin->pegel = pegel;
  pin->wechsel.push_back({pin->zustand->avr->cycle, pegel});
}

// Pads to at least stellen lowercase digits without cutting longer values: 0x1A gives "0x001a" and
// 0x12345 gives "0x12345".
std::string hex_text(uint32_t wert, int stellen = 4) {
  std::ostringstream s;
  s << "0x" << std::hex << std::setw(stellen) << std::setfill('0') << wert;
  return s.str();
}

}  // namespace

// Also runs when the constructor throws after setting avr. The hooks come off first because their
// params point into this object. The register entry goes next, so the logger can no longer reach
// it. Only then is the core terminated and freed.
Simulator::Zustand::~Zustand() {
  if (!avr) return;
  for (auto& p : pins) avr_irq_unregister_notify(p->irq, pin_geaendert, p.get());
  if (uart_irq) avr_irq_unregister_notify(uart_irq, uart_byte, this);
  {
    std::lock_guard<std::mutex> sperre(register_sperre());
    kernregister().erase(avr);
  }
  avr_terminate(avr);
  std::free(avr);
}

Simulator::Simulator(std::string_view controller, uint32_t frequenz_hz) : z_(std::make_unique<Zustand>()) {
  static std::once_flag protokoll_gesetzt;
  // The logger is process-wide, so it is installed once no matter how many simulators are built.
  std::call_once(protokoll_gesetzt, [] { avr_global_logger_set(kern_protokoll); });

  const Controller_Eintrag* eintrag = Controller_suchen(controller);
  if (!eintrag) throw Simulator_Fehler("Unbekannter Controller '" + std::string(controller) + "'");
  if (frequenz_hz == 0) throw Simulator_Fehler("Taktfrequenz 0 Hz");
  z_->controller = std::string(eintrag->name);

  const std::string kern(eintrag->kern);
  avr_t* avr = avr_make_mcu_by_name(kern.c_str());
  if (!avr)
    throw Simulator_Fehler("simavr hat keinen Kern '" + kern + "' für den Controller " + z_->controller);
  {
    std::lock_guard<std::mutex> sperre(register_sperre());
    // Registered before avr_init so that warnings logged during init already land in this core's
    // list.
    kernregister()[avr] = z_.get();
  }
  z_->avr = avr;
  avr->log = LOG_WARNING;
  if (avr_init(avr) != 0) throw Simulator_Fehler("simavr kann den Kern '" + kern + "' nicht starten");
  avr->frequency = frequenz_hz;
  avr->sleep = nicht_warten;

  // Without a UART0 this returns null and no output is captured.
  z_->uart_irq = avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT);
  if (z_->uart_irq) {
    avr_irq_register_notify(z_->uart_irq, uart_byte, z_.get());
    // Neither echo the output on the console nor sleep while the program polls.
    uint32_t flags = 0;
    // If the flags cannot be read, they are left untouched.
    if (avr_ioctl(avr, AVR_IOCTL_UART_GET_FLAGS('0'), &flags) == 0) {
      flags &= ~uint32_t{AVR_UART_FLAG_POLL_SLEEP | AVR_UART_FLAG_STDIO};
      avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    }
  }
}

// A move hands over z_ alone; the Zustand keeps its address, so the callbacks stay valid, and the
// moved-from object holds a null z_.
Simulator::~Simulator() = default;
Simulator::Simulator(Simulator&&) noexcept = default;
Simulator& Simulator::operator=(Simulator&&) noexcept = default;

// Blocks are checked one by one as they load, so blocks loaded before a failing one stay in flash.
void Simulator::hex_laden(const std::filesystem::path& hex) {
  std::vector<Hex_Block> bloecke;
  try {
    bloecke = Hex_lesen(hex);
  } catch (const Hex_Fehler& e) {
    throw Simulator_Fehler(e.what());
  }
  avr_t* avr = z_->avr;
  for (auto& b : bloecke) {
    // The sum is taken in 64 bits so it cannot wrap. flashend is the last byte address: with
    // flashend 0x7FFF, 16 bytes at 0x7FF0 end exactly at 0x8000 and pass, while 17 bytes throw.
    if (uint64_t{b.adresse} + b.daten.size() > uint64_t{avr->flashend} + 1)
      throw Simulator_Fehler(hex.string() + ": Daten bei " + hex_text(b.adresse) + " liegen außerhalb des Flash des " +
                             z_->controller + " (bis " + hex_text(avr->flashend) + ")");
    avr_loadcode(avr, b.daten.data(), static_cast<uint32_t>(b.daten.size()), b.adresse);
  }
}

// Same scheme as hex_laden, checked against e2end and stored through the EEPROM ioctl.
void Simulator::eep_laden(const std::filesystem::path& eep) {
  std::vector<Hex_Block> bloecke;
  try {
    bloecke = Hex_lesen(eep);
  } catch (const Hex_Fehler& e) {
    throw Simulator_Fehler(e.what());
  }
  avr_t* avr = z_->avr;
  for (auto& b : bloecke) {
    if (uint64_t{b.adresse} + b.daten.size() > uint64_t{avr->e2end} + 1)
      throw Simulator_Fehler(eep.string() + ": Daten bei " + hex_text(b.adresse) + " liegen außerhalb des EEPROM des " +
                             z_->controller + " (bis " + hex_text(avr->e2end) + ")");
    avr_eeprom_desc_t d{};
    d.ee = b.daten.data();
    // The range check above keeps the address within e2end before it is narrowed to 16 bits.
    d.offset = static_cast<uint16_t>(b.adresse);
    d.size = static_cast<uint32_t>(b.daten.size());
    // simavr's EEPROM answers -2 for a bad request and -1 otherwise.
    if (avr_ioctl(avr, AVR_IOCTL_EEPROM_SET, &d) == -2)
      throw Simulator_Fehler(eep.string() + ": simavr nimmt die EEPROM-Daten nicht an");
  }
}

void Simulator::map_laden(const std::filesystem::path& map) {
  try {
    z_->symbole = Symboltabelle::aus_datei(map);
  } catch (const Symbol_Fehler& e) {
    throw Simulator_Fehler(e.what());
  }
}

// The order is flash, EEPROM, then symbols; the first failure stops the rest.
void Simulator::laden(const std::filesystem::path& hex, const std::filesystem::path& eep,
                      const std::filesystem::path& map) {
  if (!hex.empty()) hex_laden(hex);
  if (!eep.empty()) eep_laden(eep);
  if (!map.empty()) map_laden(map);
}

// Each pass checks the core state and the budget, guards the instruction fetch, runs one avr_run
// step, then tests for the target PC and the halt loop. The budget is tested before each step, so
// zyklen can exceed budget by the last step's cycles.
Laufergebnis Simulator::laufen(uint64_t budget, bool halt_suchen, std::optional<uint32_t> ziel_pc) {
  avr_t* avr = z_->avr;
  const uint64_t start = avr->cycle;
  // Remembered so that a crash report lists only the messages logged during this run.
  const size_t meldungen_vorher = z_->meldungen.size();
  Laufergebnis e;
  auto fertig = [&](Laufende ende) {
    e.ende = ende;
    e.zyklen = avr->cycle - start;
    e.zyklen_gesamt = avr->cycle;
    e.pc = avr->pc;
    return e;
  };
  auto absturz = [&](std::string grund) {
    for (size_t i = meldungen_vorher; i < z_->meldungen.size(); ++i) grund += "; simavr: " + z_->meldungen[i];
    e.grund = std::move(grund);
    return fertig(Laufende::Abgestuerzt);
  };

  for (;;) {
    // Done means a normal end. Crashed, Limbo and Stopped count as crashes. Running and sleeping
    // cores go on.
    switch (avr->state) {
      case cpu_Crashed:
        return absturz("Kern abgestürzt bei " + hex_text(avr->pc));
      case cpu_Done:
        return fertig(Laufende::Beendet);
      case cpu_Limbo:
      case cpu_Stopped:
        return absturz("Kern steht (simavr-Zustand " + std::to_string(avr->state) + ")");
      default:
        break;
    }
    // A budget of 0 returns at once unless the state check above already ended the run.
    if (avr->cycle - start >= budget) return fertig(Laufende::Budget_erschoepft);

    const uint32_t pc_vorher = avr->pc;
    // A sleeping core fetches nothing, so the fetch guard applies only while it runs.
    if (avr->state == cpu_Running) {
      // Both bytes of the instruction word at pc and pc+1 must lie within the flash.
      if (pc_vorher + 1 > avr->flashend)
        return absturz("PC " + hex_text(pc_vorher) + " außerhalb des Flash");
      const uint16_t befehl = static_cast<uint16_t>(avr->flash[pc_vorher] | (avr->flash[pc_vorher + 1] << 8));
      if (befehl == 0xFFFF) return absturz("Programm läuft in gelöschten Flash bei " + hex_text(pc_vorher));
    }
    // Remembered so that a step spent asleep, which leaves the PC unchanged, is not taken for a
    // halt loop.
    const bool lief = avr->state == cpu_Running;
    avr_run(avr);
    // The target is tested only after a step, so a PC that already stands on the target when the
    // run starts must come back to it.
    if (ziel_pc && avr->pc == *ziel_pc) return fertig(Laufende::Marke_erreicht);
    // A halt loop is a step that began and ended in the running state with the PC unchanged, such
    // as RJMP to itself.
    if (halt_suchen && lief && avr->state == cpu_Running && avr->pc == pc_vorher)
      return fertig(Laufende::Halteschleife);
  }
}

Laufergebnis Simulator::bis_halt(uint64_t zyklen_budget) { return laufen(zyklen_budget, true, std::nullopt); }

Laufergebnis Simulator::bis_marke(std::string_view marke, uint64_t zyklen_budget) {
  Symbol s;
  try {
    s = z_->symbole.holen(marke);
  } catch (const Symbol_Fehler& e) {
    throw Simulator_Fehler(e.what());
  }
  // The map gives code labels as word addresses; doubling turns them into the byte PC, so 0x0B
  // becomes 0x16.
  return laufen(zyklen_budget, false, s.wert * 2);
}

Laufergebnis Simulator::bis_adresse(uint32_t byteadresse, uint64_t zyklen_budget) {
  return laufen(zyklen_budget, false, byteadresse);
}

Laufergebnis Simulator::zyklen_laufen(uint64_t zyklen) { return laufen(zyklen, false, std::nullopt); }

uint8_t Simulator::daten(uint32_t adresse) const { return daten(adresse, 1)[0]; }

std::vector<uint8_t> Simulator::daten(uint32_t adresse, size_t anzahl) const {
  const avr_t* avr = z_->avr;
  // A count of 0 throws. The last byte must be at most ramend: with ramend 0x08FF, 2 bytes at
  // 0x08FE pass and 3 throw.
  if (anzahl == 0 || uint64_t{adresse} + anzahl - 1 > avr->ramend)
    throw Simulator_Fehler("Datenadresse " + hex_text(adresse) + " (+" + std::to_string(anzahl) +
                           " Bytes) liegt hinter RAMEND " + hex_text(avr->ramend) + " des " + z_->controller);
  return std::vector<uint8_t>(avr->data + adresse, avr->data + adresse + anzahl);
}

// Returns the map value unscaled, which for a .dseg label is its SRAM byte address.
uint32_t Simulator::adresse(std::string_view marke) const {
  try {
    return z_->symbole.holen(marke).wert;
  } catch (const Symbol_Fehler& e) {
    throw Simulator_Fehler(e.what());
  }
}

std::vector<uint8_t> Simulator::bytes(std::string_view marke, size_t anzahl) const {
  return daten(adresse(marke), anzahl);
}

uint64_t Simulator::wert(std::string_view marke, size_t breite) const {
  if (breite < 1 || breite > 8) throw Simulator_Fehler("Breite " + std::to_string(breite) + " statt 1 bis 8 Bytes");
  const auto b = bytes(marke, breite);
  uint64_t w = 0;
  // Builds the value from the highest byte down, so bytes {0x34, 0x12} give 0x1234.
  for (size_t i = breite; i-- > 0;) w = (w << 8) | b[i];
  return w;
}

int64_t Simulator::wert_mit_vorzeichen(std::string_view marke, size_t breite) const {
  const uint64_t w = wert(marke, breite);
  if (breite == 8) return static_cast<int64_t>(w);
  const uint64_t vorzeichen = uint64_t{1} << (8 * breite - 1);
  // Flipping and then subtracting the sign bit sign-extends the value. With width 1, 0xFF gives
  // 0x7F - 0x80 = -1, and 0x7F gives 127.
  return static_cast<int64_t>(w ^ vorzeichen) - static_cast<int64_t>(vorzeichen);
}

uint32_t Simulator::io_adresse(std::string_view name) const {
  Symbol s;
  try {
    s = z_->symbole.holen(name);
  } catch (const Symbol_Fehler& e) {
    throw Simulator_Fehler(e.what());
  }
  // Names below 0x40 are I/O-space addresses and move up by 0x20, so 0x05 becomes 0x25. Larger
  // values are used unchanged as data addresses.
  return s.wert < 0x40 ? s.wert + 0x20 : s.wert;
}

uint8_t Simulator::io(std::string_view name) const { return daten(io_adresse(name)); }

uint8_t Simulator::r(int nummer) const {
  if (nummer < 0 || nummer > 31) throw Simulator_Fehler("Register R" + std::to_string(nummer) + " gibt es nicht");
  // R0..R31 occupy data addresses 0..31.
  return z_->avr->data[nummer];
}

uint8_t Simulator::sreg() const {
  // simavr keeps the flags unpacked while it runs.
  uint8_t s = 0;
  // Bit i is set when sreg[i] is nonzero; data[R_SREG] is not read.
  for (int i = 0; i < 8; ++i)
    if (z_->avr->sreg[i]) s = static_cast<uint8_t>(s | (1 << i));
  return s;
}

uint16_t Simulator::sp() const {
  // SPL holds the low byte and SPH the high byte.
  return static_cast<uint16_t>(z_->avr->data[R_SPL] | (z_->avr->data[R_SPH] << 8));
}

uint32_t Simulator::pc() const { return z_->avr->pc; }

void Simulator::r_setzen(int nummer, uint8_t wert) {
  if (nummer < 0 || nummer > 31) throw Simulator_Fehler("Register R" + std::to_string(nummer) + " gibt es nicht");
  z_->avr->data[nummer] = wert;
}

void Simulator::sreg_setzen(uint8_t wert) {
  // simavr reads the unpacked flags while it runs; keep both forms equal.
  for (int i = 0; i < 8; ++i) z_->avr->sreg[i] = (wert >> i) & 1;
  z_->avr->data[R_SREG] = wert;
}

void Simulator::sp_setzen(uint16_t wert) {
  // The new stack pointer must lie at or below ramend.
  if (wert > z_->avr->ramend)
    throw Simulator_Fehler("Stapelzeiger " + hex_text(wert) + " liegt hinter RAMEND " + hex_text(z_->avr->ramend));
  z_->avr->data[R_SPL] = static_cast<uint8_t>(wert & 0xFF);
  z_->avr->data[R_SPH] = static_cast<uint8_t>(wert >> 8);
}

void Simulator::daten_setzen(uint32_t adresse, const std::vector<uint8_t>& bytes) {
  avr_t* avr = z_->avr;
  // An empty vector writes nothing and skips the address check.
  if (bytes.empty()) return;
  if (uint64_t{adresse} + bytes.size() - 1 > avr->ramend)
    throw Simulator_Fehler("Datenadresse " + hex_text(adresse) + " (+" + std::to_string(bytes.size()) +
                           " Bytes) liegt hinter RAMEND " + hex_text(avr->ramend) + " des " + z_->controller);
  std::copy(bytes.begin(), bytes.end(), avr->data + adresse);
}

void Simulator::pc_setzen(uint32_t byteadresse) {
  // The address must be even and below flashend.
  if ((byteadresse & 1) != 0 || byteadresse >= z_->avr->flashend)
    throw Simulator_Fehler("PC " + hex_text(byteadresse) + " ist keine Befehlsadresse im Flash des " +
                           z_->controller);
  z_->avr->pc = byteadresse;
}
uint16_t Simulator::ramend() const { return z_->avr->ramend; }
uint32_t Simulator::flashend() const { return z_->avr->flashend; }
uint64_t Simulator::zyklen() const { return z_->avr->cycle; }
uint32_t Simulator::frequenz() const { return z_->avr->frequency; }

uint8_t Simulator::eeprom(uint32_t adresse) const { return eeprom(adresse, 1)[0]; }

std::vector<uint8_t> Simulator::eeprom(uint32_t adresse, size_t anzahl) const {
  avr_t* avr = z_->avr;
  if (anzahl == 0 || uint64_t{adresse} + anzahl - 1 > avr->e2end)
    throw Simulator_Fehler("EEPROM-Adresse " + hex_text(adresse) + " (+" + std::to_string(anzahl) +
                           " Bytes) liegt hinter " + hex_text(avr->e2end) + " des " + z_->controller);
  std::vector<uint8_t> puffer(anzahl);
  avr_eeprom_desc_t d{};
  d.ee = puffer.data();
  d.offset = static_cast<uint16_t>(adresse);
  d.size = static_cast<uint32_t>(anzahl);
  if (avr_ioctl(avr, AVR_IOCTL_EEPROM_GET, &d) == -2)
    throw Simulator_Fehler("simavr gibt das EEPROM nicht heraus");
  // When the ioctl points d.ee at storage of its own instead of filling puffer, the bytes are
  // copied from there.
  if (d.ee != puffer.data()) std::copy(d.ee, d.ee + anzahl, puffer.begin());
  return puffer;
}

std::string Simulator::uart() const { return z_->uart; }

void Simulator::pin_beobachten(char port, int bit) {
  if (bit < 0 || bit > 7) throw Simulator_Fehler("Pin " + std::to_string(bit) + " statt 0 bis 7");
  // Watching an already watched pin again keeps its existing record.
  for (const auto& p : z_->pins)
    if (p->port == port && p->bit == bit) return;
  avr_irq_t* irq = avr_io_getirq(z_->avr, AVR_IOCTL_IOPORT_GETIRQ(port), IOPORT_IRQ_PIN0 + bit);
  if (!irq) throw Simulator_Fehler(std::string("Port ") + port + " gibt es beim " + z_->controller + " nicht");
  auto pin = std::make_unique<Zustand::Pin>();
  pin->zustand = z_.get();
  pin->port = port;
  pin->bit = bit;
  pin->irq = irq;
  // The starting level comes from the IRQ's current value, so the first recorded entry is a real
  // change.
  pin->pegel = (irq->value & 1) != 0;
  avr_irq_register_notify(irq, pin_geaendert, pin.get());
  z_->pins.push_back(std::move(pin));
}

// The reference stays valid while the simulator lives and grows as later runs record more changes.
const std::vector<Pinwechsel>& Simulator::pinwechsel(char port, int bit) const {
  for (const auto& p : z_->pins)
    if (p->port == port && p->bit == bit) return p->wechsel;
  throw Simulator_Fehler(std::string("Pin ") + port + std::to_string(bit) + " wird nicht beobachtet");
}

const std::vector<std::string>& Simulator::meldungen() const { return z_->meldungen; }
const Symboltabelle& Simulator::symbole() const { return z_->symbole; }
const std::string& Simulator::controller() const { return z_->controller; }
::avr_t* Simulator::kern() const { return z_->avr; }

std::string Beschreibung(const Laufergebnis& e) {
  std::string s;
  switch (e.ende) {
    case Laufende::Halteschleife: s = "Halteschleife"; break;
    case Laufende::Marke_erreicht: s = "Marke erreicht"; break;
    case Laufende::Budget_erschoepft: s = "Zyklenbudget erschöpft"; break;
    case Laufende::Abgestuerzt: s = "Absturz"; break;
    case Laufende::Beendet: s = "Kern beendet (SLEEP bei gesperrten Interrupts)"; break;
  }
  // For example, Halteschleife after 123 cycles at PC 0x16 reads "Halteschleife nach 123 Zyklen
  // bei 0x0016", followed by ": " and grund when grund is set.
  s += " nach " + std::to_string(e.zyklen) + " Zyklen bei " + hex_text(e.pc);
  if (!e.grund.empty()) s += ": " + e.grund;
  return s;
}

}  // namespace tivora::sim
