// Runs single assembler subroutines (the runtime routines of tv_asm_up) in
// simavr. A frame program sets the stack and holds, for each routine, a call
// site "TV_AUFRUF_<routine>" with one RCALL (controllers up to 8 KB of flash)
// or CALL (larger ones), followed by the halt label "TV_ZURUECK_<routine>".
// A call writes R0..R31 and SREG, puts the program counter on the call site
// and runs to the halt label; the routine texts follow the frame unchanged,
// as the assembly writer appends them to a program.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/sim/simulator.h"

namespace tivora::sim {

struct Routinen_Aufruf {
  std::array<uint8_t, 32> r{};  // R0..R31 after the return
  uint8_t sreg = 0;
  uint16_t sp = 0;
  uint64_t zyklen = 0;  // call instruction, routine and return
  Laufergebnis lauf;
  bool zurueck() const { return lauf.ende == Laufende::Marke_erreicht; }
};

class Routinen_Pruefstand {
 public:
  // `texte`: routine file texts in the order they are appended; `routinen`:
  // the labels that get a call site. Assembly errors throw Simulator_Fehler
  // with avra's output.
  Routinen_Pruefstand(std::string_view controller, const std::vector<std::string>& texte,
                      const std::vector<std::string>& routinen, const std::filesystem::path& arbeitsordner);

  // `budget` bounds the cycles; a routine that does not come back ends the
  // run with Budget_erschoepft.
  Routinen_Aufruf aufrufen(std::string_view routine, const std::array<uint8_t, 32>& r, uint8_t sreg = 0,
                           uint64_t budget = 100'000);

  bool mit_call() const { return mit_call_; }
  // The stack pointer on the call instruction.
  uint16_t sp_vorher() const { return sp_vorher_; }
  Simulator& simulator() { return sim_; }

 private:
  Simulator sim_;
  bool mit_call_ = false;
  uint16_t sp_vorher_ = 0;
};

// The frame program text for the routines (without the routine texts).
std::string Routinen_Rahmen(const std::vector<std::string>& routinen);

// Reads a routine file of the data folder as the assembly writer takes it.
std::string Routinendatei_lesen(const std::filesystem::path& datei);

}  // namespace tivora::sim
