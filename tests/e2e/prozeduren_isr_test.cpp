// Interrupt routines proven in the simulator: a timer interrupt fires some
// thousand times while a procedure with parameters and locals computes a
// checksum over WORD and DWORD additions and BYTE multiplications (and, in
// one variant, WORD multiplications by a runtime routine, in the main loop
// and in the routine). The checksum equals the C++ reference only when the
// routine leaves every register and SREG as it found them. DISABLEINTS then
// freezes the routine's count.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// What differs per controller: the number the timer 0 overflow vector has in the ISR_LISTE, and
// the inline assembler that starts the timer. ATMEGA8 writes TCCR0 and TIMSK with out. The other
// two write TCCR0B with out and TIMSK0 with sts.
struct Controllerfall {
  const char* name;
  int vektor;              // number of the timer 0 overflow vector in the list
  const char* timer_start; // prescaler 8 and the overflow interrupt enabled
};

const Controllerfall kController[] = {
    {"ATMEGA8", 10, "        ldi r16, 2\n        out TCCR0, r16\n        ldi r16, 1\n        out TIMSK, r16\n"},
    {"ATMEGA328P", 17, "        ldi r16, 2\n        out TCCR0B, r16\n        ldi r16, 1\n        sts TIMSK0, r16\n"},
    {"ATMEGA2560", 24, "        ldi r16, 2\n        out TCCR0B, r16\n        ldi r16, 1\n        sts TIMSK0, r16\n"},
};

constexpr int kDurchlaeufe = 60000;

// C++ model of RECHNE's variables, with the program's start values: l for L/CW, m for LM/M, ld for
// LD/CD, cs for CS, and lb for LB, which starts at 7 because the program calls RECHNE(7).
struct Referenz {
  uint16_t l = 0, m = 1;
  uint32_t ld = 0, cs = 0;
  uint8_t lb = 7;
};

// The same values the main program assigns to WK, MK, IWK, DK, IDK, BK and IBK before enabling
// interrupts.
constexpr uint16_t WK = 0x1357, MK = 0x0103, IWK = 0x0305;
constexpr uint32_t DK = 0x02468ACF, IDK = 0x01010101;
constexpr uint8_t BK = 5, IBK = 3;

// Replays RECHNE's loop with the same unsigned wrap-around. The multiplication of m exists only in
// the runtime-routine variant, so otherwise m stays at its start value 1, as M does in the
// program.
Referenz Rechnen(bool laufzeit) {
  Referenz r;
  for (int i = 0; i < kDurchlaeufe; ++i) {
    r.l = static_cast<uint16_t>(r.l + WK);
    r.ld += DK;
    r.lb = static_cast<uint8_t>(r.lb * BK);
    r.cs += r.ld;
    if (laufzeit) r.m = static_cast<uint16_t>(r.m * MK);
  }
  return r;
}

// The routine writes only IZ, ID, IB, IW and IX, and its procedure IPROC writes its own local L.
// RECHNE and the main program read none of these, so their results change only if the routine
// disturbs registers or SREG. Z1 is taken right after DISABLEINTS, and Z2 after a 5000-step busy
// wait.
std::string Programm(const Controllerfall& c, bool laufzeit) {
  const std::string n = std::to_string(kDurchlaeufe);
  return std::string("PROGRAM P;\nDEVICE = ") + c.name + ";\n" +
         "ISR_LISTE(" + std::to_string(c.vektor) + ", 'OVF0addr', 'T0', 'Timer 0 Ueberlauf');\n"
         "VAR IZ, IW, IWK : WORD; ID, IDK : DWORD; IB, IBK, IX : BYTE;\n"
         "    WK, CW, M, MK : WORD; DK, CD, CS : DWORD; BK, CB : BYTE; I, Z1, Z2 : WORD;\n"
         "PROCEDURE IPROC(A, B : BYTE);\nVAR L : WORD;\nBEGIN\n  L := $FFFF;\n  IX := A + B;\nEND IPROC;\n"
         "ISR T0;\nBEGIN\n  IZ := IZ + 1;\n  ID := ID + IDK;\n  IB := IB * IBK;\n  IPROC(IB, $11);\n" +
         (laufzeit ? "  IW := IW * IWK;\n" : "") +
         "END T0;\n"
         "PROCEDURE RECHNE(A : BYTE);\nVAR L : WORD;\n  LD : DWORD;\n  LB : BYTE;\n  LM : WORD;\nBEGIN\n"
         "  L := CW;\n  LD := CD;\n  LB := A;\n  LM := M;\n"
         "ASM;\n        ldi r24, low(" + n + ")\n        ldi r25, high(" + n + ")\n"
         "        sts I, r24\n        sts I+1, r25\nRECHNE_SCHLEIFE:\nENDASM;\n"
         "  L := L + WK;\n  LD := LD + DK;\n  LB := LB * BK;\n  CS := CS + LD;\n" +
         (laufzeit ? "  LM := LM * MK;\n" : "") +
         "ASM;\n        lds r24, I\n        lds r25, I+1\n        sbiw r24, 1\n        sts I, r24\n"
         "        sts I+1, r25\n        breq RECHNE_ENDE\n        rjmp RECHNE_SCHLEIFE\nRECHNE_ENDE:\nENDASM;\n"
         "  CW := L;\n  CD := LD;\n  CB := LB;\n  M := LM;\nEND RECHNE;\n"
         "BEGIN\n"
         "  IZ := 0;\n  ID := 0;\n  IDK := $01010101;\n  IB := 1;\n  IBK := 3;\n  IW := 1;\n  IWK := $0305;\n"
         "  WK := $1357;\n  CW := 0;\n  DK := $02468ACF;\n  CD := 0;\n  CS := 0;\n  BK := 5;\n  M := 1;\n  MK := $0103;\n"
         "ASM;\n" + c.timer_start + "ENDASM;\n"
         "  ENABLEINTS;\n  RECHNE(7);\n  DISABLEINTS;\n  Z1 := IZ;\n"
         "ASM;\n        ldi r24, low(5000)\n        ldi r25, high(5000)\nWARTEN:\n        sbiw r24, 1\n"
         "        brne WARTEN\nENDASM;\n"
         "  Z2 := IZ;\nEND P.\n";
}

using Parameter = std::tuple<Controllerfall, bool>;

// Prints the controller's name for gtest instead of the struct's bytes.
void PrintTo(const Controllerfall& c, std::ostream* os) { *os << c.name; }

class Interrupt : public ::testing::TestWithParam<Parameter> {};

TEST_P(Interrupt, RoutineLeavesTheInterruptedCodeIntact) {
  const auto& [c, laufzeit] = GetParam();
  auto u = Uebersetzen(Programm(c, laufzeit));
  ASSERT_TRUE(u->ok()) << u->bericht();

  sim::Simulator s = Simulieren(*u, c.name);
  // The budget must cover sixty thousand loop turns plus every interrupt taken during them.
  const sim::Laufergebnis e = s.bis_halt(60'000'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.sp(), s.ramend());

  // The main loop's results must match the model exactly, however many interrupts fell between its
  // instructions.
  const Referenz r = Rechnen(laufzeit);
  EXPECT_EQ(s.wert("CW", 2), r.l);
  EXPECT_EQ(s.wert("CD", 4), r.ld);
  EXPECT_EQ(s.wert("CB", 1), r.lb);
  EXPECT_EQ(s.wert("CS", 4), r.cs);
  if (laufzeit) {
    EXPECT_EQ(s.wert("M", 2), r.m);
  }

  // The routine's own work, from its count.
  const auto z = static_cast<uint32_t>(s.wert("Z1", 2));
  // Z1 is the routine's count at DISABLEINTS. The later checks of ID, IB, IW and IX are derived
  // from this count.
  EXPECT_GT(z, 2000u) << "the routine must interrupt the loop thousands of times";
  EXPECT_EQ(s.wert("IZ", 2), z);
  EXPECT_EQ(s.wert("Z2", 2), z) << "no interrupt after DISABLEINTS";
  // ID is IDK added z times, which is z * IDK wrapped to 32 bits.
  EXPECT_EQ(s.wert("ID", 4), uint32_t(z * IDK));
  // Replays the routine's multiplications z times from the start values 1. IW changes only in the
  // runtime-routine variant; otherwise it must still be 1.
  uint8_t ib = 1;
  uint16_t iw = 1;
  for (uint32_t i = 0; i < z; ++i) {
    ib = static_cast<uint8_t>(ib * IBK);
    iw = static_cast<uint16_t>(iw * IWK);
  }
  EXPECT_EQ(s.wert("IB", 1), ib);
  // IX holds the last IPROC(IB, $11), called after IB's final multiplication, so it is ib + $11
  // wrapped to a byte.
  EXPECT_EQ(s.wert("IX", 1), uint8_t(ib + 0x11));
  EXPECT_EQ(s.wert("IW", 2), laufzeit ? iw : 1u);
}

// Each controller runs with and without the WORD multiplication by a runtime routine, for example
// ATMEGA8 and ATMEGA8_mit_Laufzeitroutine.
INSTANTIATE_TEST_SUITE_P(Zeitgeber, Interrupt,
                         ::testing::Combine(::testing::ValuesIn(kController), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Parameter>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_mit_Laufzeitroutine" : "");
                         });

}  // namespace
}  // namespace tivora::test
