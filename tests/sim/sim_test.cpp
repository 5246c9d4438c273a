// The simulator test bench proven with small hand-written programs: each is
// assembled by avra and run in simavr.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kompilieren.h"
#include "tests/sim/avra.h"
#include "tests/sim/controller.h"
#include "tests/sim/intel_hex.h"
#include "tests/sim/simulator.h"

namespace tivora::sim {
namespace {

using test::Temp_Ordner;

// Sets the stack, fills .dseg variables of 1, 2 and 4 bytes, calls nested
// subroutines and halts. Uses only RJMP/RCALL, so it runs on every
// controller.
constexpr const char* ALLGEMEIN = R"(
.dseg
b1:   .byte 1
w2:   .byte 2
l4:   .byte 4
s2:   .byte 2
tief: .byte 2
.cseg
.org 0
        rjmp start
start:  ldi r16, high(RAMEND)
        out SPH, r16
        ldi r16, low(RAMEND)
        out SPL, r16
        ldi r16, 0x5A
        sts b1, r16
        ldi r16, low(0xBEEF)
        ldi r17, high(0xBEEF)
        sts w2, r16
        sts w2+1, r17
        ldi r16, byte1(0x12345678)
        sts l4, r16
        ldi r16, byte2(0x12345678)
        sts l4+1, r16
        ldi r16, byte3(0x12345678)
        sts l4+2, r16
        ldi r16, byte4(0x12345678)
        sts l4+3, r16
        ldi r16, 0xFE
        ldi r17, 0xFF
        sts s2, r16
        sts s2+1, r17
        rcall eins
        ldi r16, 0x41
        out SREG, r16
        sen
halt:   rjmp halt
eins:   push r16
        rcall zwei
        pop r16
        ret
zwei:   in r18, SPL
        in r19, SPH
        sts tief, r18
        sts tief+1, r19
        ldi r20, 0x77
        ret
)";

// Each known controller assembles ALLGEMEIN in its own temporary folder and must reach the halt
// loop within 100'000 cycles.
TEST(SimController, JederKernLaeuftBisZurHalteschleife) {
  for (const auto& c : CONTROLLER) {
    SCOPED_TRACE(std::string(c.name));
    Temp_Ordner ordner;
    Simulator sim = Simulator_aus_Assembler(c.name, ALLGEMEIN, ordner.pfad());
    const Laufergebnis e = sim.bis_halt(100'000);
    ASSERT_EQ(e.ende, Laufende::Halteschleife) << Beschreibung(e);
    // The run result gives the PC as a byte address, the label as a word address.
    EXPECT_EQ(e.pc, sim.adresse("halt") * 2);
    EXPECT_EQ(sim.pc(), e.pc);
    EXPECT_GT(e.zyklen, 30u);
    // This is the first run on a fresh core, so the cycles of this run and the core's total agree.
    EXPECT_EQ(e.zyklen_gesamt, sim.zyklen());

    // The core and the assembler's include agree on the memory.
    EXPECT_EQ(sim.ramend(), sim.symbole().holen("RAMEND").wert);
    // The include counts FLASHEND in words, the core in bytes: a FLASHEND of 0x0FFF gives 0x1FFF.
    EXPECT_EQ(sim.flashend(), sim.symbole().holen("FLASHEND").wert * 2 + 1);

    EXPECT_EQ(sim.wert("b1"), 0x5Au);
    EXPECT_EQ(sim.wert("w2", 2), 0xBEEFu);
    EXPECT_EQ(sim.wert("l4", 4), 0x12345678u);
    // s2 holds 0xFFFE, read as a signed 16-bit value that is -2.
    EXPECT_EQ(sim.wert_mit_vorzeichen("s2", 2), -2);
    // bytes gives memory order, so the value stored byte1 first reads least significant byte
    // first.
    EXPECT_EQ(sim.bytes("l4", 4), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(sim.daten(sim.adresse("b1")), 0x5A);

    // Two return addresses and one pushed byte lay on the stack in "zwei".
    const unsigned pc_bytes = sim.flashend() > 0x1FFFF ? 3 : 2;
    // SP points to the next free byte: RAMEND minus two return addresses and one pushed byte, so
    // RAMEND - 5 with 2-byte return addresses and RAMEND - 7 with 3-byte ones.
    EXPECT_EQ(sim.wert("tief", 2), sim.ramend() - 1u - 2u * pc_bytes);
    // Every push and call was undone by a pop or ret, so SP is back at RAMEND.
    EXPECT_EQ(sim.sp(), sim.ramend());
    EXPECT_EQ(sim.r(20), 0x77);
    // 0x41 written to SREG, then SEN sets the N flag (0x04), giving 0x45.
    EXPECT_EQ(sim.sreg(), 0x45);
    // gtest evaluates the streamed message only on failure, so front() is called only when
    // messages exist.
    EXPECT_TRUE(sim.meldungen().empty()) << sim.meldungen().front();
  }
}

TEST(SimController, UnbekannterControllerWirdGemeldet) {
  try {
    // Only constructing with the unknown name must throw; reaching FAIL means it did not.
    Simulator sim("ATTINY13");
    FAIL() << "keine Ausnahme";
  } catch (const Simulator_Fehler& f) {
    EXPECT_NE(std::string(f.what()).find("Unbekannter Controller 'ATTINY13'"), std::string::npos) << f.what();
  }
  // The search is expected to find the controller under its lower-case name as well.
  EXPECT_NE(Controller_suchen("atmega328p"), nullptr);
}

// JMP/CALL across the whole flash, a JMP onto itself as the halt loop, and
// running to a label.
TEST(SimLauf, JmpCallUndLaufBisMarke) {
  Temp_Ordner ordner;
  Simulator sim = Simulator_aus_Assembler("ATMEGA328P", R"(
.dseg
ergebnis: .byte 1
.cseg
.org 0
        jmp start
.org 0x3000
start:  ldi r16, high(RAMEND)
        out SPH, r16
        ldi r16, low(RAMEND)
        out SPL, r16
        ldi r16, 3
        call unter
        call unter
        sts ergebnis, r16
        ldi r16, 0xA5
        out DDRB, r16
        out PORTB, r16
ende:   jmp ende
.org 0x100
unter:  lsl r16
        ret
)",
                                          ordner.pfad());
  // unter sits at word 0x100, byte 0x200; the run stops on arrival, before LSL, so r16 is still 3
  // and one 2-byte return address lies on the stack.
  Laufergebnis e = sim.bis_marke("unter");
  ASSERT_EQ(e.ende, Laufende::Marke_erreicht) << Beschreibung(e);
  EXPECT_EQ(e.pc, 0x200u);
  EXPECT_EQ(sim.sp(), sim.ramend() - 2);
  EXPECT_EQ(sim.r(16), 3);

  // The run continues from the marker: two calls double 3 twice to 12.
  e = sim.bis_halt();
  ASSERT_EQ(e.ende, Laufende::Halteschleife) << Beschreibung(e);
  EXPECT_EQ(e.pc, sim.adresse("ende") * 2);
  EXPECT_EQ(sim.wert("ergebnis"), 12u);
  EXPECT_EQ(sim.sp(), sim.ramend());
  // PORTB: I/O address 0x05 in the include, data address 0x25.
  EXPECT_EQ(sim.io_adresse("PORTB"), 0x25u);
  EXPECT_EQ(sim.io("PORTB"), 0xA5);
  EXPECT_EQ(sim.io(0x24), 0xA5);  // DDRB
  // A register outside the I/O range keeps its data address unchanged.
  EXPECT_EQ(sim.io_adresse("UDR0"), 0xC6u);  // memory-mapped, stays as it is
}

// Code and a table above 128 KiB: 3-byte return addresses, ELPM with RAMPZ,
// and extended-address records in the hex image.
TEST(SimLauf, Atmega2560ElpmUndWeiteAufrufe) {
  Temp_Ordner ordner;
  Simulator sim = Simulator_aus_Assembler("ATMEGA2560", R"(
.dseg
gelesen: .byte 2
sp_weit: .byte 2
.cseg
.org 0
        jmp start
start:  ldi r16, high(RAMEND)
        out SPH, r16
        ldi r16, low(RAMEND)
        out SPL, r16
        ldi r16, byte3(tabelle<<1)
        out RAMPZ, r16
        ldi ZL, byte1(tabelle<<1)
        ldi ZH, byte2(tabelle<<1)
        elpm r16, Z+
        elpm r17, Z
        sts gelesen, r16
        sts gelesen+1, r17
        call weit
        jmp oben
.org 0x10000
weit:   in r18, SPL
        in r19, SPH
        sts sp_weit, r18
        sts sp_weit+1, r19
        ret
oben:   rjmp oben
tabelle: .db 0xA1, 0xB2
)",
                                          ordner.pfad());
  // The ATmega2560's flash exceeds 128 KiB, so the code after .org 0x10000 (byte 0x20000) is
  // reached only with JMP/CALL and the table read with ELPM.
  const Laufergebnis e = sim.bis_halt(10'000);
  ASSERT_EQ(e.ende, Laufende::Halteschleife) << Beschreibung(e);
  EXPECT_EQ(e.pc, sim.adresse("oben") * 2);
  // oben lies above byte 0x1FFFF, which a 16-bit PC could not reach.
  EXPECT_GT(e.pc, 0x1FFFFu);
  // ELPM reads 0xA1 then 0xB2; stored low byte first, the 2-byte value is 0xB2A1.
  EXPECT_EQ(sim.wert("gelesen", 2), 0xB2A1u);
  // The one CALL pushed a 3-byte return address, so SP inside weit is RAMEND - 3.
  EXPECT_EQ(sim.wert("sp_weit", 2), sim.ramend() - 3u);
  EXPECT_EQ(sim.sp(), sim.ramend());
}

TEST(SimLauf, EndlosschleifeStopptAmZyklenbudget) {
  Temp_Ordner ordner;
  Simulator sim = Simulator_aus_Assembler("ATMEGA8", R"(
.org 0
        ldi r16, 0
schleife:
        inc r16
        rjmp schleife
)",
                                          ordner.pfad());
  // 1 cycle LDI, then 3 per round: the budget ends after exactly 1000 rounds.
  Laufergebnis e = sim.bis_halt(3001);
  ASSERT_EQ(e.ende, Laufende::Budget_erschoepft) << Beschreibung(e);
  // 3001 = 1 + 3 * 1000, so the run stops on a round boundary.
  EXPECT_EQ(e.zyklen, 3001u);
  // r16 was incremented 1000 times, which wraps to 232.
  EXPECT_EQ(sim.r(16), 1000 % 256);
  // A second run counts its own budget from where the first stopped.
  e = sim.zyklen_laufen(300);
  EXPECT_EQ(e.ende, Laufende::Budget_erschoepft);
  EXPECT_EQ(e.zyklen, 300u);
  // The total counts both runs, 3301 cycles.
  EXPECT_EQ(e.zyklen_gesamt, sim.zyklen());
  // 300 more cycles are 100 more rounds: 1100 increments wrap to 76.
  EXPECT_EQ(sim.r(16), 1100 % 256);
}

struct Absturzfall {
  const char* name;
  const char* programm;
  Laufende ende;
  const char* grund;  // part of Laufergebnis::grund
};

TEST(SimLauf, AbsturzUndEndeWerdenErkannt) {
  // Two NOPs fill bytes 0 to 3, so the core next fetches erased flash at byte 0x0004; the write
  // beyond RAMEND stops the core; SLEEP with no interrupt enabled ends the run without counting as
  // a crash.
  const Absturzfall faelle[] = {
      {"Flash ohne Halteschleife", "nop\nnop\n", Laufende::Abgestuerzt, "gelöschten Flash bei 0x0004"},
      {"Schreiben hinter RAMEND", "ldi r16, 1\nsts RAMEND+1, r16\nende: rjmp ende\n", Laufende::Abgestuerzt,
       "Kern abgestürzt"},
      {"SLEEP ohne Interrupts", "ldi r16, 1<<SE\nout SMCR, r16\nsleep\nende: rjmp ende\n", Laufende::Beendet, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Temp_Ordner ordner;
    Simulator sim = Simulator_aus_Assembler("ATMEGA328P", f.programm, ordner.pfad());
    const Laufergebnis e = sim.bis_halt(10'000);
    EXPECT_EQ(e.ende, f.ende) << Beschreibung(e);
    // Only the crash cases count as abgestuerzt; Beendet does not.
    EXPECT_EQ(e.abgestuerzt(), f.ende == Laufende::Abgestuerzt);
    EXPECT_NE(e.grund.find(f.grund), std::string::npos) << e.grund;
    // Each case stops within a handful of instructions, far before the budget.
    EXPECT_LT(e.zyklen, 100u);
    // A stopped core stays stopped.
    EXPECT_EQ(sim.bis_halt(10'000).ende, f.ende);
  }
}

struct Uartfall {
  const char* controller;
  const char* senden;  // sends r17 once UDRE is set
  const char* einrichten;
};

TEST(SimUart, TextKommtAn) {
  // The ATmega328P's UART registers lie outside the I/O range and need LDS/STS; the ATmega8's are
  // reached with SBIS and OUT.
  const Uartfall faelle[] = {
      {"ATMEGA328P",
       "warten: lds r16, UCSR0A\n sbrs r16, UDRE0\n rjmp warten\n sts UDR0, r17\n",
       "ldi r16, 0\n sts UBRR0H, r16\n ldi r16, 103\n sts UBRR0L, r16\n"
       "ldi r16, 1<<TXEN0\n sts UCSR0B, r16\n ldi r16, 3<<UCSZ00\n sts UCSR0C, r16\n"},
      {"ATMEGA8", "warten: sbis UCSRA, UDRE\n rjmp warten\n out UDR, r17\n",
       "ldi r16, 0\n out UBRRH, r16\n ldi r16, 103\n out UBRRL, r16\n ldi r16, 1<<TXEN\n out UCSRB, r16\n"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.controller);
    // The program is a stack setup, the controller's UART setup, a loop reading the text from
    // flash with LPM until the 0 byte, and the controller's send code for each byte.
    const std::string programm = std::string(R"(
.org 0
        rjmp start
start:  ldi r16, high(RAMEND)
        out SPH, r16
        ldi r16, low(RAMEND)
        out SPL, r16
)") + f.einrichten + R"(
        ldi ZL, low(text<<1)
        ldi ZH, high(text<<1)
naechstes:
        lpm r17, Z+
        tst r17
        breq fertig
)" + f.senden + R"(
        rjmp naechstes
fertig: rjmp fertig
text:   .db "Hallo, Welt!", 13, 10, 0, 0
)";
    Temp_Ordner ordner;
    Simulator sim = Simulator_aus_Assembler(f.controller, programm, ordner.pfad());
    const Laufergebnis e = sim.bis_halt();
    ASSERT_EQ(e.ende, Laufende::Halteschleife) << Beschreibung(e);
    // uart() holds every byte the UART sent during the run, including CR and LF.
    EXPECT_EQ(sim.uart(), "Hallo, Welt!\r\n");
    EXPECT_TRUE(sim.meldungen().empty()) << sim.meldungen().front();
  }
}

// Two cores side by side, run in turns: output, memory and cycles stay apart,
// also when one simulator is moved.
TEST(SimUart, ZweiSimulatorenNebeneinander) {
  // The text in .db ends with a 0 byte that stops the send loop; anzahl counts the bytes written
  // to UDR0.
  auto programm = [](const char* text) {
    return std::string(R"(
.dseg
anzahl: .byte 1
.cseg
.org 0
        rjmp start
start:  ldi r16, 103
        sts UBRR0L, r16
        ldi r16, 1<<TXEN0
        sts UCSR0B, r16
        ldi ZL, low(text<<1)
        ldi ZH, high(text<<1)
        clr r18
naechstes:
        lpm r17, Z+
        tst r17
        breq fertig
warten: lds r16, UCSR0A
        sbrs r16, UDRE0
        rjmp warten
        sts UDR0, r17
        inc r18
        sts anzahl, r18
        rjmp naechstes
fertig: rjmp fertig
text:   .db ")") + text + R"(", 0
)";
  };
  Temp_Ordner ordner_a, ordner_b;
  Simulator a = Simulator_aus_Assembler("ATMEGA328P", programm("eins"), ordner_a.pfad());
  // b runs at 8 MHz; a keeps the default clock, checked below as 16 MHz.
  Simulator b = Simulator_aus_Assembler("ATMEGA328P", programm("zwei, drei"), ordner_b.pfad(), 8'000'000);
  // After 20'000 cycles the send loop is still waiting on UDRE, with only two characters out.
  EXPECT_EQ(a.zyklen_laufen(20'000).ende, Laufende::Budget_erschoepft);
  EXPECT_EQ(a.uart(), "ei");
  // The moved-to simulator keeps a's state: it finishes "eins" and its count, untouched by b's run
  // in between.
  Simulator c = std::move(a);
  EXPECT_EQ(b.bis_halt().ende, Laufende::Halteschleife);
  EXPECT_EQ(c.bis_halt().ende, Laufende::Halteschleife);
  EXPECT_EQ(c.uart(), "eins");
  EXPECT_EQ(b.uart(), "zwei, drei");
  EXPECT_EQ(c.wert("anzahl"), 4u);
  // 4 bytes for "eins", 10 for "zwei, drei".
  EXPECT_EQ(b.wert("anzahl"), 10u);
  EXPECT_EQ(c.frequenz(), 16'000'000u);
  EXPECT_EQ(b.frequenz(), 8'000'000u);
}

// A delay loop toggles PB0 every 305 cycles exactly.
TEST(SimPin, WechselMitVerzoegerungsschleife) {
  Temp_Ordner ordner;
  Simulator sim = Simulator_aus_Assembler("ATMEGA8", R"(
.org 0
        rjmp start
start:  sbi DDRB, 0
        ldi r16, 1
schleife:
        in r17, PORTB
        eor r17, r16
        out PORTB, r17
        ldi r18, 100
warten: dec r18
        brne warten
        rjmp schleife
)",
                                          ordner.pfad(), 8'000'000);
  sim.pin_beobachten('B', 0);
  sim.pin_beobachten('B', 1);
  // Per round IN, EOR, OUT and LDI take 4 cycles, 99 taken DEC/BRNE 297, the last DEC/BRNE 2 and
  // RJMP 2: 305. Twenty rounds give twenty changes.
  const Laufergebnis e = sim.zyklen_laufen(305 * 20);
  ASSERT_EQ(e.ende, Laufende::Budget_erschoepft) << Beschreibung(e);
  const auto& w = sim.pinwechsel('B', 0);
  ASSERT_EQ(w.size(), 20u);
  for (size_t i = 0; i < w.size(); ++i) {
    // PORTB starts at 0, so the first EOR drives PB0 high and every even change is a rising one.
    EXPECT_EQ(w[i].pegel, i % 2 == 0) << i;
    if (i > 0) {
      EXPECT_EQ(w[i].zyklus - w[i - 1].zyklus, 305u) << i;
    }
  }
  // PB1 is watched but never changes; PB2 was never watched, and port X does not exist, so both
  // throw.
  EXPECT_TRUE(sim.pinwechsel('B', 1).empty());
  EXPECT_THROW(sim.pinwechsel('B', 2), Simulator_Fehler);
  EXPECT_THROW(sim.pin_beobachten('X', 0), Simulator_Fehler);
}

// Timer1 in CTC mode interrupts every 1 ms at 16 MHz; the ISR toggles PB5
// while the main program idles in a loop.
TEST(SimPin, BlinkenMitTimerInterrupt) {
  Temp_Ordner ordner;
  // With a prescaler of 64 (CS11 and CS10) and OCR1A 249, the timer matches every 250 * 64 =
  // 16'000 cycles, 1 ms at 16 MHz.
  Simulator sim = Simulator_aus_Assembler("ATMEGA328P", R"(
.org 0
        jmp start
.org OC1Aaddr
        jmp isr
.org INT_VECTORS_SIZE
start:  ldi r16, high(RAMEND)
        out SPH, r16
        ldi r16, low(RAMEND)
        out SPL, r16
        sbi DDRB, 5
        ldi r16, high(249)
        sts OCR1AH, r16
        ldi r16, low(249)
        sts OCR1AL, r16
        ldi r16, 1<<OCIE1A
        sts TIMSK1, r16
        ldi r16, (1<<WGM12)|(1<<CS11)|(1<<CS10)
        sts TCCR1B, r16
        sei
leer:   rjmp leer
isr:    push r16
        in r16, SREG
        push r16
        in r16, PORTB
        ldi r17, 1<<5
        eor r16, r17
        out PORTB, r16
        pop r16
        out SREG, r16
        pop r16
        reti
)",
                                          ordner.pfad());
  sim.pin_beobachten('B', 5);
  // Ten periods plus 1'000 cycles of slack yield exactly ten toggles.
  const Laufergebnis e = sim.zyklen_laufen(16'000 * 10 + 1'000);
  ASSERT_EQ(e.ende, Laufende::Budget_erschoepft) << Beschreibung(e);
  const auto& w = sim.pinwechsel('B', 5);
  ASSERT_EQ(w.size(), 10u);
  for (size_t i = 1; i < w.size(); ++i) {
    // A gap of 16'000 cycles at 16 MHz is 16'000 * 1000 / 16'000'000 = 1.0 ms.
    const double ms = double(w[i].zyklus - w[i - 1].zyklus) * 1000.0 / sim.frequenz();
    EXPECT_NEAR(ms, 1.0, 0.0002) << i;
    EXPECT_NE(w[i].pegel, w[i - 1].pegel);
  }
  // The first toggle comes one period after the timer starts; the setup before it and the
  // interrupt entry shift it by a few cycles.
  EXPECT_NEAR(double(w[0].zyklus), 16'000.0, 60.0);
  // The idle loop would count as a halt loop.
  EXPECT_EQ(sim.bis_halt().ende, Laufende::Halteschleife);
}

TEST(SimSpeicher, EepromAusEepDateiUndVomProgrammGeschrieben) {
  Temp_Ordner ordner;
  Simulator sim = Simulator_aus_Assembler("ATMEGA328P", R"(
.eseg
.org 0x10
werte:  .db 0x11, 0x22, 0x33
.dseg
gelesen: .byte 1
.cseg
.org 0
        ldi r16, 0
        out EEARH, r16
        ldi r16, werte+2
        out EEARL, r16
        sbi EECR, EERE
        in r16, EEDR
        sts gelesen, r16
        ldi r16, 5
        out EEARL, r16
        ldi r16, 0x99
        out EEDR, r16
        sbi EECR, EEMPE
        sbi EECR, EEPE
schreibt:
        sbic EECR, EEPE
        rjmp schreibt
ende:   rjmp ende
)",
                                          ordner.pfad());
  // The EEPROM is filled from the .eep image before the run; byte 5 has no data there and reads as
  // erased, 0xFF.
  EXPECT_EQ(sim.eeprom(0x10, 3), (std::vector<uint8_t>{0x11, 0x22, 0x33}));
  EXPECT_EQ(sim.eeprom(5), 0xFF);
  const Laufergebnis e = sim.bis_halt();
  ASSERT_EQ(e.ende, Laufende::Halteschleife) << Beschreibung(e);
  // The program read EEPROM byte werte+2, 0x33, back into SRAM.
  EXPECT_EQ(sim.wert("gelesen"), 0x33u);
  EXPECT_EQ(sim.eeprom(5), 0x99);
  // A 2-byte read starting at 0x3FF is rejected, as the throw shows.
  EXPECT_THROW(sim.eeprom(0x3FF, 2), Simulator_Fehler);
}

TEST(SimSpeicher, FalscheZugriffeWerdenGemeldet) {
  Temp_Ordner ordner;
  Simulator sim = Simulator_aus_Assembler("ATMEGA8", ".dseg\nv: .byte 1\n.cseg\nende: rjmp ende\n", ordner.pfad());
  EXPECT_THROW(sim.daten(sim.ramend() + 1), Simulator_Fehler);
  // One byte at RAMEND is in range; two bytes from RAMEND cross its end.
  EXPECT_THROW(sim.daten(sim.ramend(), 2), Simulator_Fehler);
  EXPECT_NO_THROW(sim.daten(sim.ramend()));
  EXPECT_THROW(sim.wert("fehlt"), Simulator_Fehler);
  EXPECT_THROW(sim.wert("v", 9), Simulator_Fehler);
  EXPECT_THROW(sim.r(32), Simulator_Fehler);
  // The first .dseg byte lies at 0x60 here.
  EXPECT_EQ(sim.adresse("V"), 0x60u);  // labels ignore letter case, as in avra

  // A program for the bigger flash does not fit the ATMEGA8.
  const Avra_Ergebnis gross =
      avra_assemblieren(".org 0x1000\nende: rjmp ende\n", "m328Pdef.inc", ordner.pfad() / "gross");
  ASSERT_TRUE(gross.erfolg) << gross.ausgabe;
  try {
    // Loading must fail and name the controller whose flash the image exceeds.
    sim.hex_laden(gross.hex);
    FAIL() << "keine Ausnahme";
  } catch (const Simulator_Fehler& f) {
    EXPECT_NE(std::string(f.what()).find("außerhalb des Flash des ATMEGA8"), std::string::npos) << f.what();
  }
  EXPECT_THROW(sim.hex_laden(ordner.pfad() / "fehlt.hex"), Simulator_Fehler);
}

// Registers, SREG, stack pointer, SRAM and PC written from outside, then a
// subroutine run from a call site: the state the program sees is the state
// that was set.
TEST(SimSetzen, ZustandSetzenUndUnterprogrammLaufen) {
  Temp_Ordner ordner;
  Simulator sim = Simulator_aus_Assembler("ATMEGA328P", R"(
.dseg
v:      .byte 2
.cseg
.org 0
        rjmp start
start:  rjmp start
aufruf: rcall addiere
zurueck: rjmp zurueck
addiere: add r16, r17       ; flags from the sum
        lds r18, v
        lds r19, v+1
        push r19
        pop r20
        brcs uebertrag
        ret
uebertrag: sec
        ret
)", ordner.pfad());
  // The core first runs into the start loop; the state below is then set from outside before the
  // call.
  ASSERT_EQ(sim.bis_halt(1000).ende, Laufende::Halteschleife);
  sim.r_setzen(16, 200);
  sim.r_setzen(17, 100);
  // Z set beforehand must not survive: ADD rewrites the flags from the sum.
  sim.sreg_setzen(0x02);
  sim.sp_setzen(0x0800);
  sim.daten_setzen(sim.adresse("v"), {0x12, 0x34});
  sim.pc_setzen(sim.adresse("aufruf") * 2);
  const Laufergebnis e = sim.bis_marke("zurueck", 1000);
  ASSERT_EQ(e.ende, Laufende::Marke_erreicht) << Beschreibung(e);
  // 200 + 100 = 300 wraps to 44 and sets the carry, so the BRCS path runs SEC and returns.
  EXPECT_EQ(sim.r(16), 44);     // 300 - 256
  EXPECT_EQ(sim.sreg() & 0x01, 0x01);
  EXPECT_EQ(sim.r(18), 0x12);
  // r19 goes through PUSH and POP into r20, so the stack at 0x0800 was usable.
  EXPECT_EQ(sim.r(20), 0x34);
  EXPECT_EQ(sim.sp(), 0x0800);  // the call pushed its return address below it
  EXPECT_EQ(sim.daten(0x0800), sim.adresse("zurueck") & 0xFF);  // return address, low byte first
  EXPECT_EQ(sim.daten(0x07FF), sim.adresse("zurueck") >> 8);

  // The same by address instead of label.
  sim.pc_setzen(sim.adresse("aufruf") * 2);
  // bis_adresse takes the byte address where bis_marke took a label.
  EXPECT_EQ(sim.bis_adresse(sim.adresse("zurueck") * 2, 1000).ende, Laufende::Marke_erreicht);

  EXPECT_THROW(sim.r_setzen(32, 0), Simulator_Fehler);
  EXPECT_THROW(sim.r_setzen(-1, 0), Simulator_Fehler);
  EXPECT_THROW(sim.sp_setzen(static_cast<uint16_t>(sim.ramend() + 1)), Simulator_Fehler);
  EXPECT_THROW(sim.daten_setzen(sim.ramend(), {1, 2}), Simulator_Fehler);
  // 3 is an odd byte address and not the start of an instruction word; flashend() + 1 lies past
  // the flash.
  EXPECT_THROW(sim.pc_setzen(3), Simulator_Fehler);
  EXPECT_THROW(sim.pc_setzen(sim.flashend() + 1), Simulator_Fehler);
}

TEST(SimAvra, FehlerZeigtAvrasAusgabe) {
  Temp_Ordner ordner;
  const Avra_Ergebnis e = avra_assemblieren("ldi r16, 1\nunsinn r16\n", "m8def.inc", ordner.pfad());
  EXPECT_FALSE(e.erfolg);
  EXPECT_NE(e.status, 0);
  EXPECT_NE(e.ausgabe.find("prog.asm(3)"), std::string::npos) << e.ausgabe;
  // The helper turns avra's failure into a Simulator_Fehler.
  EXPECT_THROW(Simulator_aus_Assembler("ATMEGA8", "unsinn\n", ordner.pfad()), Simulator_Fehler);
}

TEST(SimHex, SaetzeWerdenDekodiert) {
  // Extended segment address 0x2000 puts the second record at 0x20000;
  // adjacent records merge.
  const auto b = Hex_dekodieren(
      ":020000020000FC\r\n:0400000001020304F2\n:02000400AABB95\n:020000022000DC\n:02000000CCDD55\n:00000001FF\n");
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].adresse, 0u);
  EXPECT_EQ(b[0].daten, (std::vector<uint8_t>{1, 2, 3, 4, 0xAA, 0xBB}));
  EXPECT_EQ(b[1].adresse, 0x20000u);
  EXPECT_EQ(b[1].daten, (std::vector<uint8_t>{0xCC, 0xDD}));

  struct Fall {
    const char* text;
    const char* meldung;
  };
  // The cases: a checksum off by one, a missing colon, data after the end record, a length of 5
  // with 4 data bytes, a G among the digits, an odd digit count, record type 7, no end record, and
  // a second record at 2 over bytes of the first.
  const Fall faelle[] = {
      {":0400000001020304F3\n:00000001FF\n", "Zeile 1: Prüfsumme falsch"},
      {"0400000001020304F2\n", "Zeile 1: Satz beginnt nicht"},
      {":00000001FF\n:0400000001020304F2\n", "Zeile 2: Daten nach dem Endesatz"},
      {":0500000001020304F1\n", "Zeile 1: Längenangabe"},
      {":04000000010203G4F2\n", "Zeile 1: ungültige Hexziffer"},
      {":0400000001020304F\n", "Zeile 1: Satz hat eine falsche Länge"},
      {":00000007F9\n", "Zeile 1: unbekannte Satzart 7"},
      {":0400000001020304F2\n", "Endesatz fehlt"},
      {":0400000001020304F2\n:020002000506F1\n:00000001FF\n", "überlappen bei Adresse 0x2"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    try {
      Hex_dekodieren(f.text);
      ADD_FAILURE() << "keine Ausnahme";
    } catch (const Hex_Fehler& e) {
      // The message must contain the expected text, including the line number where the case gives
      // one.
      EXPECT_NE(std::string(e.what()).find(f.meldung), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tivora::sim
