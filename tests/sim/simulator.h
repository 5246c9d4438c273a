// Runs an assembled program in simavr and reads back what it did: SRAM by
// address or by the label from the map file, I/O registers, R0..R31, SREG,
// the stack pointer, the EEPROM, the bytes sent by UART0 and the changes of
// watched port pins with their cycle counts.
//
// Each Simulator owns its own simavr core; any number may live one after
// another or side by side in one process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/sim/symboltabelle.h"

struct avr_t;  // simavr's core

namespace tivora::sim {

class Simulator_Fehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Laufende {
  Halteschleife,     // an instruction left the PC where it was (RJMP to itself)
  Marke_erreicht,    // the PC reached the requested label
  Budget_erschoepft, // the cycle budget ran out first
  Abgestuerzt,       // simavr declared the core crashed, or the PC ran into erased flash
  Beendet,           // SLEEP with interrupts disabled: simavr stops the core
};

struct Laufergebnis {
  Laufende ende = Laufende::Budget_erschoepft;
  uint64_t zyklen = 0;         // cycles spent in this run
  uint64_t zyklen_gesamt = 0;  // cycles since reset
  uint32_t pc = 0;             // byte address in flash where the core stands
  std::string grund;           // for Abgestuerzt: what happened, in German

  bool abgestuerzt() const { return ende == Laufende::Abgestuerzt; }
};

// Text for a test message, e.g. "Halteschleife nach 123 Zyklen bei 0x0016".
std::string Beschreibung(const Laufergebnis& e);

struct Pinwechsel {
  uint64_t zyklus = 0;  // cycles since reset when the pin took the level
  bool pegel = false;
};

class Simulator {
 public:
  // `controller` as the compiler names it ("ATMEGA328P"). Throws
  // Simulator_Fehler for an unknown name or a core simavr lacks.
  explicit Simulator(std::string_view controller, uint32_t frequenz_hz = 16'000'000);
  ~Simulator();
  Simulator(Simulator&&) noexcept;
  Simulator& operator=(Simulator&&) noexcept;
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Load the images and the symbols. Data outside the flash or EEPROM, a
  // malformed file or a missing one throws Simulator_Fehler. Loading does
  // not reset the core; load before running.
  void hex_laden(const std::filesystem::path& hex);
  void eep_laden(const std::filesystem::path& eep);
  void map_laden(const std::filesystem::path& map);
  // All three at once; an empty path is skipped.
  void laden(const std::filesystem::path& hex, const std::filesystem::path& eep,
             const std::filesystem::path& map);

  // Runs until the program sits in its halt loop, or the budget is spent.
  Laufergebnis bis_halt(uint64_t zyklen_budget = 100'000'000);
  // Runs until the PC reaches a code label from the map file (a flash word
  // address), or the budget is spent.
  Laufergebnis bis_marke(std::string_view marke, uint64_t zyklen_budget = 100'000'000);
  // Runs until the PC reaches a flash byte address, or the budget is spent.
  Laufergebnis bis_adresse(uint32_t byteadresse, uint64_t zyklen_budget = 100'000'000);
  // Runs the given number of cycles whatever the program does (for programs
  // that idle in a loop while interrupts do the work); stops early only on a
  // crash.
  Laufergebnis zyklen_laufen(uint64_t zyklen);

  // Data space (registers, I/O, SRAM) by address, up to RAMEND. Reads have
  // no side effects: an I/O register gives the value stored last, no read
  // handler runs. Addresses past RAMEND throw.
  uint8_t daten(uint32_t adresse) const;
  std::vector<uint8_t> daten(uint32_t adresse, size_t anzahl) const;

  // Variables by .dseg label; `breite` bytes (1..8), little-endian.
  uint32_t adresse(std::string_view marke) const;
  uint64_t wert(std::string_view marke, size_t breite = 1) const;
  int64_t wert_mit_vorzeichen(std::string_view marke, size_t breite) const;
  std::vector<uint8_t> bytes(std::string_view marke, size_t anzahl) const;

  // I/O register by data-space address, or by its name in the device
  // include ("PORTB"); the include's I/O-space addresses below 0x40 are
  // moved to the data space.
  uint8_t io(uint32_t datenadresse) const { return daten(datenadresse); }
  uint8_t io(std::string_view name) const;
  uint32_t io_adresse(std::string_view name) const;

  uint8_t r(int nummer) const;  // R0..R31
  uint8_t sreg() const;
  uint16_t sp() const;
  uint32_t pc() const;          // byte address
  uint16_t ramend() const;
  uint32_t flashend() const;
  uint64_t zyklen() const;      // since reset
  uint32_t frequenz() const;

  // Writing a state directly, for tests that run one piece of code many
  // times with different inputs: a register, SREG, the stack pointer, the
  // data space up to RAMEND (no write handler of an I/O register runs) and
  // the program counter (a byte address, even, inside the flash). Bad
  // arguments throw Simulator_Fehler.
  void r_setzen(int nummer, uint8_t wert);
  void sreg_setzen(uint8_t wert);
  void sp_setzen(uint16_t wert);
  void daten_setzen(uint32_t adresse, const std::vector<uint8_t>& bytes);
  void pc_setzen(uint32_t byteadresse);

  uint8_t eeprom(uint32_t adresse) const;
  std::vector<uint8_t> eeprom(uint32_t adresse, size_t anzahl) const;

  // Every byte the program sent through UART0 so far.
  std::string uart() const;

  // Records from now on each level change of a port pin ('B', 5). The pin
  // follows PORT while its DDR bit is set. Throws if the port is missing.
  void pin_beobachten(char port, int bit);
  const std::vector<Pinwechsel>& pinwechsel(char port, int bit) const;

  // Warnings and errors simavr logged for this core.
  const std::vector<std::string>& meldungen() const;
  const Symboltabelle& symbole() const;
  const std::string& controller() const;

  // The simavr core itself, for parts that attach to its IRQs (the UART
  // bridges). Valid as long as this simulator lives.
  ::avr_t* kern() const;

  struct Zustand;

 private:
  Laufergebnis laufen(uint64_t budget, bool halt_suchen, std::optional<uint32_t> ziel_pc);

  std::unique_ptr<Zustand> z_;
};

}  // namespace tivora::sim
