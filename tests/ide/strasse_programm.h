// The small program the window tests compile: the main program hands a = 40
// to the procedure of its include file "rechnen.inc", which leaves a + 2 on
// PORTB of an ATmega8, so a run of the ".hex" in the simulator ends with 42
// there; a test that changes either number sees whose text was compiled.
#pragma once

#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/sim/simulator.h"

namespace tivora::test {

inline constexpr const char* kStrasse_Haupt =
    "PROGRAM Strasse;\n"
    "DEVICE = ATMEGA8;\n"
    "VAR DDRB, PORTB : BYTECONREG;\n"
    "    a : BYTE;\n"
    "{$I rechnen.inc}\n"
    "BEGIN\n"
    "  DDRB := $FF;\n"
    "  a := 40;\n"
    "  Ausgeben(a);\n"
    "END Strasse.\n";

inline constexpr const char* kStrasse_Rechnen =
    "{ Hilfen }\n"
    "PROCEDURE Ausgeben(x : BYTE);\n"
    "BEGIN\n"
    "  PORTB := x + 2;\n"
    "END Ausgeben;\n";

// Runs an ATmega8 ".hex" until it halts; PORTB at its end.
inline int PORTB_nach_Lauf(const std::filesystem::path& hex) {
  constexpr uint32_t kPORTB_Datenadresse = 0x38;  // I/O address 0x18
  sim::Simulator s("ATMEGA8");
  s.hex_laden(hex);
  const sim::Laufergebnis e = s.bis_halt(1'000'000);
  EXPECT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  return s.io(kPORTB_Datenadresse);
}

}  // namespace tivora::test
