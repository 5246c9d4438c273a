/*
 * Builds a simavr simulator in which single assembler subroutines can be called from outside, and
 * runs them one call at a time. Bauen puts the frame program from Routinen_Rahmen first and the
 * routine texts after it, then assembles the whole. The constructor runs the frame once into its
 * halt loop, so the stack pointer is set and the core is idle. After that, aufrufen loads R0..R31,
 * SREG and SP, puts the PC on a routine's call site and runs to its return label.
 */
#include "tests/sim/routinen_pruefstand.h"

#include <fstream>
#include <sstream>

#include "tests/sim/avra.h"

namespace tivora::sim {

namespace {

// Below RAMEND, so that a routine that pops more than it pushed is seen.
constexpr uint16_t kStapelreserve = 16;

// The frame comes first so that its .org 0 and reset jump sit at the start of the flash.
Simulator Bauen(std::string_view controller, const std::vector<std::string>& texte,
                const std::vector<std::string>& routinen, const std::filesystem::path& ordner) {
  std::string text = Routinen_Rahmen(routinen);
  for (const std::string& t : texte) {
    text += t;
    // A text without a final newline gets one, so the next text starts on a line of its own; an
    // empty text adds nothing.
    if (!t.empty() && t.back() != '\n') text += '\n';
  }
  return Simulator_aus_Assembler(controller, text, ordner);
}

}  // namespace

std::string Routinen_Rahmen(const std::vector<std::string>& routinen) {
  std::ostringstream s;
  // The reset vector jumps over nothing but keeps the layout of a real program; TV_HALT is the
  // halt loop that bis_halt in the constructor stops at.
  s << ".cseg\n.org 0\n"
       "        rjmp       TV_START\n"
       "TV_START:\n"
       "        ldi        r16, high(RAMEND)\n"
       "        out        SPH, r16\n"
       "        ldi        r16, low(RAMEND)\n"
       "        out        SPL, r16\n"
       "TV_HALT:\n"
       "        rjmp       TV_HALT\n";
  for (const std::string& r : routinen) {
    // The .if is decided by avra from the include's FLASHEND, counted in words, so the choice
    // between CALL and RCALL needs no knowledge of the controller here.
    s << "TV_AUFRUF_" << r << ":\n"
      << ".if FLASHEND > 0x0FFF\n"
      << "        call       " << r << "\n"
      << ".else\n"
      << "        rcall      " << r << "\n"
      << ".endif\n"
      << "TV_ZURUECK_" << r << ":\n"
      << "        rjmp       TV_ZURUECK_" << r << "\n";
  }
  return s.str();
}

std::string Routinendatei_lesen(const std::filesystem::path& datei) {
  // Binary mode hands the text over byte for byte; a missing file throws instead of giving an
  // empty text.
  std::ifstream f(datei, std::ios::binary);
  if (!f) throw Simulator_Fehler("Routinendatei fehlt: " + datei.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

Routinen_Pruefstand::Routinen_Pruefstand(std::string_view controller, const std::vector<std::string>& texte,
                                         const std::vector<std::string>& routinen,
                                         const std::filesystem::path& arbeitsordner)
    : sim_(Bauen(controller, texte, routinen, arbeitsordner)) {
  // 10'000 cycles are ample for the few frame instructions; anything other than the halt loop
  // means the frame did not build or run as expected.
  const Laufergebnis e = sim_.bis_halt(10'000);
  if (e.ende != Laufende::Halteschleife) throw Simulator_Fehler("Rahmenprogramm: " + Beschreibung(e));
  // flashend() is a byte address (FLASHEND in words times 2 plus 1), so 0x1FFF bytes is the same
  // boundary as the frame's FLASHEND > 0x0FFF.
  mit_call_ = sim_.flashend() > 0x1FFF;
  // The call pushes its return address below this value; a surplus pop then reads from the 16-byte
  // reserve instead of beyond RAMEND.
  sp_vorher_ = static_cast<uint16_t>(sim_.ramend() - kStapelreserve);
}

Routinen_Aufruf Routinen_Pruefstand::aufrufen(std::string_view routine, const std::array<uint8_t, 32>& r,
                                              uint8_t sreg, uint64_t budget) {
  const std::string name(routine);
  for (int i = 0; i < 32; ++i) sim_.r_setzen(i, r[static_cast<size_t>(i)]);
  sim_.sreg_setzen(sreg);
  sim_.sp_setzen(sp_vorher_);
  // adresse gives a word address and pc_setzen takes a byte address, hence the factor 2.
  sim_.pc_setzen(sim_.adresse("TV_AUFRUF_" + name) * 2);
  Routinen_Aufruf a;
  // Running to the label after the call site stops once the routine has returned; the cycles
  // counted include the call instruction itself.
  a.lauf = sim_.bis_marke("TV_ZURUECK_" + name, budget);
  a.zyklen = a.lauf.zyklen;
  for (int i = 0; i < 32; ++i) a.r[static_cast<size_t>(i)] = sim_.r(i);
  a.sreg = sim_.sreg();
  a.sp = sim_.sp();
  return a;
}

}  // namespace tivora::sim
