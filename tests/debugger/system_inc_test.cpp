// The target side of the debugger, SYSTEM.INC, run in simavr: the UART set-up
// and the reset report, the stop report, every request with its exact
// reply, the error replies (also for offsets and lengths beyond the
// variable table), that the program's registers and flags come back
// unchanged, on every controller of the table; that requests sent while the
// controller still answers are not lost; and that a burst that overflows
// the receive buffer costs whole requests, never the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textdatei.h"

#include "tests/debug_pruefstand/debug_kompilat.h"
#include "tests/debug_pruefstand/sim_verbindung.h"
#include "tests/sim/controller.h"
#include "tests/sim/simulator.h"
#include "tests/sim/uart_bruecke.h"

namespace tivora::test {
namespace {

class Keine_Verbindung : public Serielle_Verbindung, public Uhr {
 public:
  std::vector<std::string> Ports_auflisten() override { return {}; }
  std::optional<std::string> Oeffnen(const std::string&, int32_t) override { return "kein Port"; }
  void Schliessen() override {}
  bool Offen() const override { return false; }
  bool Senden(std::string_view) override { return false; }
  bool Daten_vorhanden() override { return false; }
  std::string Empfangen(int32_t) override { return {}; }
  int64_t Jetzt_ms() override { return 0; }
};

// A debug compile of a program, without a connected debugger.
struct Kompilat {
  Debug_Ordner ordner;
  Einstellungen einstellungen;
  Debug_Marken marken;
  Meldungsliste meldungen;
  Aufzeichnende_Anzeige anzeige;
  Keine_Verbindung verbindung;
  Debugger debugger{einstellungen, marken, meldungen, anzeige, verbindung, verbindung};
  Debug_Kompilat k;

  Kompilat(const std::string& quelle, const std::vector<int32_t>& stopps, const std::string* system_inc = nullptr,
           bool debug_modus = true) {
    einstellungen.Programmverzeichnis = ordner.pfad();
    if (debug_modus) debugger.Button_dbg_aktiv_Click();
    k = Debug_kompilieren(ordner.pfad(), quelle, stopps, debugger, marken, system_inc);
  }
};

std::string Programm(const std::string& controller) {
  return "PROGRAM Ziel;\n"                        // 1
         "DEVICE = " + controller + ";\n"         // 2
         "{$I SYSTEM.INC}\n"                      // 3
         "VAR\n"                                  // 4
         "  B : BYTE;\n"                          // 5  offset 0
         "  W : WORD;\n"                          // 6  offset 1
         "  E : DWORD;\n"                         // 7  offset 3
         "  C : CHAR;\n"                          // 8  offset 7
         "  O : BOOLEAN;\n"                       // 9  offset 8
         "  S : STRING[10];\n"                    // 10 offset 9
         "BEGIN\n"                                // 11
         "  DBG_Init;\n"                          // 12
         "  B := $A5;\n"                          // 13
         "  W := $1234;\n"                        // 14
         "  E := $89ABCDEF;\n"                    // 15
         "  C := 'Q';\n"                          // 16
         "  O := TRUE;\n"                         // 17
         "  S := 'Hi!';\n"                        // 18
         "  ASM;\n"                               // 19
         "    ldi r16, 0x5A\n"                    // 20 every register gets a value of its own
         "    mov r4, r16\n"
         "    ldi r16, 0xC3\n"
         "    mov r15, r16\n"
         "    ldi r18, 0x18\n"
         "    ldi r19, 0x19\n"
         "    ldi r24, 0x24\n"
         "    ldi r25, 0x25\n"
         "    ldi r26, 0x26\n"
         "    ldi r27, 0x27\n"
         "    ldi r28, 0x28\n"
         "    ldi r29, 0x29\n"
         "    ldi r30, 0x30\n"
         "    ldi r31, 0x31\n"
         "    sec\n"
         "    sez\n"
         "    set\n"
         "  ENDASM;\n"                            // 37
         "\n"                                     // 38 stop
         "  B := 1;\n"                            // 39
         "END Ziel.\n";
}

constexpr int32_t STOPP = 38;

// Runs the board in slices of 1 ms until `n` more lines ended by CR LF have
// arrived, at most `ms` milliseconds.
std::string Zeilen_abwarten(sim::Simulator& s, sim::Uart_Bruecke& b, std::string& rest, int n, int ms = 2000) {
  for (int t = 0; t < ms; ++t) {
    std::size_t ende = 0;
    int gefunden = 0;
    for (std::size_t p = rest.find("\r\n"); p != std::string::npos && gefunden < n; p = rest.find("\r\n", p + 2)) {
      ++gefunden;
      ende = p + 2;
    }
    if (gefunden == n) {
      std::string zeilen = rest.substr(0, ende);
      rest.erase(0, ende);
      return zeilen;
    }
    const auto e = s.zyklen_laufen(s.frequenz() / 1000);
    if (e.abgestuerzt()) return "Absturz: " + sim::Beschreibung(e);
    rest += b.Abholen();
  }
  return "Zeitueberschreitung, empfangen: " + rest;
}

struct Registerstand {
  std::array<uint8_t, 32> r{};
  uint8_t sreg = 0;
  uint16_t sp = 0;
  bool operator==(const Registerstand&) const = default;
};

Registerstand Register(const sim::Simulator& s) {
  Registerstand z;
  for (int i = 0; i < 32; ++i) z.r[static_cast<std::size_t>(i)] = s.r(i);
  z.sreg = s.sreg();
  z.sp = s.sp();
  return z;
}

// v as two upper-case hexadecimal digits (its low byte).
std::string Hex2(unsigned v) {
  static constexpr char Z[] = "0123456789ABCDEF";
  return std::string{Z[(v >> 4) & 0xF], Z[v & 0xF]};
}

// Each byte of a text as two hexadecimal digits, as a STRING reply carries it.
std::string Hex_Text(std::string_view text) {
  std::string h;
  for (const char c : text) h += Hex2(static_cast<unsigned char>(c));
  return h;
}

// The return address of a call just made, as a flash byte address.
uint32_t Ruecksprung(const sim::Simulator& s) {
  const uint16_t sp = s.sp();
  const bool drei_bytes = s.flashend() > 0x1FFFF;
  uint32_t wort = drei_bytes ? (uint32_t{s.daten(sp + 1u)} << 16) | (uint32_t{s.daten(sp + 2u)} << 8) | s.daten(sp + 3u)
                             : (uint32_t{s.daten(sp + 1u)} << 8) | s.daten(sp + 2u);
  return wort * 2;
}

}  // namespace
}  // namespace tivora::test

namespace tivora::sim {
void PrintTo(const Controller_Eintrag& c, std::ostream* os) { *os << c.name; }
}  // namespace tivora::sim

namespace tivora::test {
namespace {

class Zielseite : public ::testing::TestWithParam<sim::Controller_Eintrag> {};

TEST_P(Zielseite, HaltAnfragenFehlerUndWeiterLassenDieRegisterUnveraendert) {
  const std::string controller(GetParam().name);
  Kompilat p(Programm(controller), {STOPP});
  ASSERT_TRUE(p.k.ok) << p.k.bericht;

  sim::Simulator s(controller);
  s.laden(p.k.hex, p.k.eep, p.k.map);
  sim::Uart_Bruecke b(s);

  // Up to the entry of dbg: the program has reset the UART and said so.
  const uint32_t dbg = s.adresse("DBG") * 2;
  ASSERT_EQ(s.bis_adresse(dbg, 20'000'000).ende, sim::Laufende::Marke_erreicht);
  Registerstand vorher = Register(s);
  const uint32_t zurueck = Ruecksprung(s);
  vorher.sp = static_cast<uint16_t>(vorher.sp + (s.flashend() > 0x1FFFF ? 3 : 2));  // after the RET

  std::string rest = b.Abholen();
  EXPECT_EQ(Zeilen_abwarten(s, b, rest, 1), "@d00010026\r\n");  // line 38

  struct Fall {
    const char* anfrage;
    const char* antwort;
  };
  const Fall faelle[] = {
      {"B000000", "b00A5\r\n"},
      {"W010001", "w011234\r\n"},
      {"E020003", "e0289ABCDEF\r\n"},
      {"C030007", "c0351\r\n"},
      {"O040008", "o04FF\r\n"},
      {"S050009", "s05486921\r\n"},
      {"B1F0000", "b1FA5\r\n"},      // the index is echoed, whatever it is
      {"Bab000a", "bab48\r\n"},      // lower-case offset digits are read too
      {"q", "x01\r\n"},              // unknown command
      {"B00G000", "x02\r\n"},        // not a hexadecimal offset
      // The table holds 20 bytes (S ends at offset 19): a request must lie
      // wholly inside it, or the board refuses it without reading.
      {"B000013", "b0000\r\n"},      // the last byte of the table
      {"E000010", "e0000000000\r\n"},
      {"B000014", "x04\r\n"},        // one byte behind it
      {"W000013", "x04\r\n"},        // half inside
      {"E000011", "x04\r\n"},
      {"B007FFF", "x04\r\n"},
      {"E0007FD", "x04\r\n"},
      {"S0007F0", "x04\r\n"},
      {"CFFFFFF", "x04\r\n"},        // wraps round 64 KB
      {"S000000", "x04\r\n"},        // B read as a length byte: 165 characters
      {"S000013", "s00\r\n"},        // an empty string at the very end
  };
  for (const auto& f : faelle) {
    b.Senden(f.anfrage);
    EXPECT_EQ(Zeilen_abwarten(s, b, rest, 1), f.antwort) << f.anfrage;
  }
  // Several requests at once are answered in order.
  b.Senden("B000000W010001O040008");
  EXPECT_EQ(Zeilen_abwarten(s, b, rest, 3), "b00A5\r\nw011234\r\no04FF\r\n");

  b.Senden("D");
  ASSERT_EQ(s.bis_adresse(zurueck, 20'000'000).ende, sim::Laufende::Marke_erreicht);
  EXPECT_EQ(Register(s), vorher);
  EXPECT_EQ(rest + b.Abholen(), "");
  EXPECT_EQ(s.bis_halt().ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.wert("B"), 1u);
}

TEST_P(Zielseite, OhneDebugModusLaeuftDasProgrammDurch) {
  const std::string controller(GetParam().name);
  Kompilat p(Programm(controller), {STOPP}, nullptr, false);
  ASSERT_TRUE(p.k.ok) << p.k.bericht;
  EXPECT_EQ(p.k.bericht.find("Debugger Zeile"), std::string::npos);
  sim::Simulator s(controller);
  s.laden(p.k.hex, p.k.eep, p.k.map);
  EXPECT_EQ(s.bis_halt(20'000'000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.uart(), "@");
  EXPECT_EQ(s.wert("B"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Controller, Zielseite, ::testing::ValuesIn(sim::CONTROLLER),
                         [](const auto& info) { return std::string(info.param.name); });

// Requests paced as the debugger sends them (one each 20 ms), while the
// controller is still sending a long STRING reply. On a chip whose receive
// buffer holds two bytes, a dbg that only looks at the receiver between its
// replies loses the requests that arrive meanwhile; SYSTEM.INC keeps
// receiving while it sends.
struct Verlust {
  uint64_t verloren = 0;  // request bytes that found the receiver full
  int antworten = 0;      // correct replies
};

Verlust Lange_Antwort_mit_Anfragen(const std::string* system_inc) {
  const std::string quelle =
      "PROGRAM Verlust;\n"                          // 1
      "DEVICE = ATMEGA328P;\n"                      // 2
      "{$I SYSTEM.INC}\n"                           // 3
      "VAR\n"                                       // 4
      "  S : STRING[60];\n"                         // 5 offset 0
      "  B : BYTE;\n"                               // 6 offset 61
      "BEGIN\n"                                     // 7
      "  DBG_Init;\n"                               // 8
      "  S := 'Eine lange Zeichenkette, deren Antwort lange dauert .......';\n"
      "  B := 66;\n"                                // 10
      "\n"                                          // 11 stop
      "END Verlust.\n";
  Kompilat p(quelle, {11}, system_inc);
  if (!p.k.ok) {
    ADD_FAILURE() << p.k.bericht;
    return {};
  }
  sim::Simulator s("ATMEGA328P");
  s.laden(p.k.hex, p.k.eep, p.k.map);
  sim::Uart_Bruecke b(s, sim::Empfangsmodell::Echter_Chip, 2);
  std::string rest;
  const std::string halt = Zeilen_abwarten(s, b, rest, 1);
  if (halt != "@d0001000B\r\n") {
    ADD_FAILURE() << "kein Halt: " << halt;
    return {};
  }
  // The STRING first, then ten BYTE requests, one each 20 ms.
  const uint64_t ms20 = s.frequenz() / 50;
  b.Senden("S000000");
  s.zyklen_laufen(ms20);
  for (int i = 0; i < 10; ++i) {
    b.Senden("B01003D");
    s.zyklen_laufen(ms20);
  }
  s.zyklen_laufen(s.frequenz() / 2);
  rest += b.Abholen();

  Verlust v;
  v.verloren = b.Verlorene_Bytes();
  const std::string lang = "s00" + Hex_Text("Eine lange Zeichenkette, deren Antwort lange dauert .......") + "\r\n";
  if (rest.starts_with(lang)) {
    ++v.antworten;
    rest.erase(0, lang.size());
  }
  while (rest.starts_with("b0142\r\n")) {
    ++v.antworten;
    rest.erase(0, 7);
  }
  return v;
}

TEST(Zielseite_Empfang, AnfragenWaehrendEinerLangenAntwortGehenNichtVerloren) {
  const Verlust eigen = Lange_Antwort_mit_Anfragen(nullptr);
  EXPECT_EQ(eigen.verloren, 0u);
  EXPECT_EQ(eigen.antworten, 11);

  // The same dbg without receiving while it sends: a plain polled UART.
  std::string ohne = SYSTEM_INC_Text();
  const std::string senden = "    DBG_ZEICHEN_SENDEN:\n    rcall DBG_EMPFANGEN\n";
  const auto stelle = ohne.find(senden);
  ASSERT_NE(stelle, std::string::npos);
  ohne.replace(stelle, senden.size(), "    DBG_ZEICHEN_SENDEN:\n");
  const Verlust abgefragt = Lange_Antwort_mit_Anfragen(&ohne);
  EXPECT_GT(abgefragt.verloren, 0u);
  EXPECT_LT(abgefragt.antworten, 11);
  RecordProperty("verloren_ohne_Empfang_beim_Senden", static_cast<int>(abgefragt.verloren));
  RecordProperty("antworten_ohne_Empfang_beim_Senden", abgefragt.antworten);
  std::cout << "9600 Baud, STRING[60] und 10 Anfragen im 20-ms-Takt: SYSTEM.INC verliert " << eigen.verloren
            << " Bytes (" << eigen.antworten << " von 11 Antworten), ein nur zwischen den Antworten abfragender "
            << "Empfang verliert " << abgefragt.verloren << " Bytes (" << abgefragt.antworten
            << " von 11 Antworten)\n";
}

// The request and the exact reply for variable i (0 the string, 1..30 the
// BYTEs, which follow the 255 bytes of the string in the table).
std::string Anfrage(int i) {
  const unsigned offset = static_cast<unsigned>(254 + i);
  return i == 0 ? "S000000" : "B" + Hex2(static_cast<unsigned>(i)) + Hex2(offset >> 8) + Hex2(offset);
}
std::string Antwort(int i) {
  if (i > 0) return "b" + Hex2(static_cast<unsigned>(i)) + Hex2(Flut_Bytewert(i)) + "\r\n";
  return "s00" + Hex_Text(Flut_Zeichenkette()) + "\r\n";
}

// Requests as a host sends them that does not wait for the replies: a
// STRING[254] first, then the 30 BYTEs beside it, one each 20 ms. The
// requests pile up while the board still sends the 513 characters of the
// string, and its receive buffer overflows. The board drops whole
// requests, says so once, and answers every request it kept; afterwards
// every variable is answered right when asked one at a time, and "D" lets
// the program run on.
class Zielseite_Ueberlauf : public ::testing::TestWithParam<const char*> {};

TEST_P(Zielseite_Ueberlauf, EinUeberlaufKostetGanzeAnfragenNieDasBrett) {
  const Testprogramm t = Debug_Flutprogramm(GetParam());
  const int32_t stopp = t.stopp1;
  Kompilat p(t.quelle, {stopp});
  ASSERT_TRUE(p.k.ok) << p.k.bericht;
  sim::Simulator s(GetParam());
  s.laden(p.k.hex, p.k.eep, p.k.map);
  sim::Uart_Bruecke b(s, sim::Empfangsmodell::Echter_Chip, 2);
  std::string rest;
  ASSERT_EQ(Zeilen_abwarten(s, b, rest, 1),
            "@d0001" + Hex2(static_cast<unsigned>(stopp) >> 8) + Hex2(static_cast<unsigned>(stopp)) + "\r\n");

  const uint64_t ms20 = s.frequenz() / 50;
  for (int i = 0; i <= FLUT_BYTES; ++i) {
    b.Senden(Anfrage(i));
    const sim::Laufergebnis e = s.zyklen_laufen(ms20);
    ASSERT_FALSE(e.abgestuerzt()) << sim::Beschreibung(e);
  }
  const sim::Laufergebnis e = s.zyklen_laufen(s.frequenz());
  ASSERT_FALSE(e.abgestuerzt()) << sim::Beschreibung(e);
  rest += b.Abholen();

  // The string, then the replies to the requests that found room, in
  // order, with the one overflow report among them.
  ASSERT_TRUE(rest.starts_with(Antwort(0))) << rest.substr(0, 80);
  rest.erase(0, Antwort(0).size());
  int ueberlaeufe = 0, beantwortet = 0, naechste = 1;
  while (!rest.empty()) {
    const std::size_t ende = rest.find("\r\n");
    ASSERT_NE(ende, std::string::npos) << rest;
    const std::string zeile = rest.substr(0, ende + 2);
    rest.erase(0, ende + 2);
    if (zeile == "x03\r\n") {
      ++ueberlaeufe;
      continue;
    }
    // A dropped request leaves a gap, never a reply under another index.
    while (naechste <= FLUT_BYTES && zeile != Antwort(naechste)) ++naechste;
    ASSERT_LE(naechste, FLUT_BYTES) << "unerwartete Antwort " << zeile;
    ++beantwortet;
    ++naechste;
  }
  EXPECT_EQ(ueberlaeufe, 1);
  EXPECT_GT(beantwortet, 0);
  EXPECT_LT(beantwortet, FLUT_BYTES);  // the burst did overflow the buffer
  EXPECT_EQ(b.Verlorene_Bytes(), 0u);
  RecordProperty("beantwortet", beantwortet);

  // One at a time, every variable is answered right.
  for (int i = 0; i <= FLUT_BYTES; ++i) {
    b.Senden(Anfrage(i));
    EXPECT_EQ(Zeilen_abwarten(s, b, rest, 1), Antwort(i)) << i;
  }
  b.Senden("D");
  EXPECT_EQ(s.bis_halt(20'000'000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.wert("B1"), 0u);
  EXPECT_EQ(s.wert("B30"), Flut_Bytewert(30));
}

// The 128-byte buffer and the 64-byte one.
INSTANTIATE_TEST_SUITE_P(Controller, Zielseite_Ueberlauf, ::testing::Values("ATMEGA328P", "ATMEGA8"),
                         [](const auto& info) { return std::string(info.param); });

// A stop inside an interrupt routine. The routine saves every register
// before it calls dbg, and dbg holds the interrupts off while it stands:
// at the stop in the main program the timer interrupt waits (its routine
// neither runs nor stops in between); at the stop in the routine the
// interrupted main loop, which keeps a value of its own in every register
// and flags in SREG, gets back all its registers, SREG and stack pointer,
// and its variables hold what it and the routine wrote.
struct Interruptfall {
  const char* name;
  int vektor;               // timer 0 overflow in the vector list
  const char* timer_start;  // prescaler 8, overflow interrupt on
};

void PrintTo(const Interruptfall& f, std::ostream* os) { *os << f.name; }

class Zielseite_Interrupt : public ::testing::TestWithParam<Interruptfall> {};

TEST_P(Zielseite_Interrupt, EinHaltInDerInterruptRoutineLaesstDasUnterbrocheneProgrammUnveraendert) {
  const Interruptfall& f = GetParam();
  const std::string quelle =
      "PROGRAM Unterbrechung;\n"                                           // 1
      "DEVICE = " + std::string(f.name) + ";\n"                            // 2
      "{$I SYSTEM.INC}\n"                                                  // 3
      "ISR_LISTE(" + std::to_string(f.vektor) + ", 'OVF0addr', 'T0', 'Timer 0');\n"  // 4
      "VAR\n"                                                              // 5
      "  Z : BYTE;\n"                                                      // 6  offset 0
      "  H : WORD;\n"                                                      // 7  offset 1
      "ISR T0;\n"                                                          // 8
      "BEGIN\n"                                                            // 9
      "  Z := Z + 1;\n"                                                    // 10
      "\n"                                                                 // 11 stop in the routine
      "END T0;\n"                                                          // 12
      "BEGIN\n"                                                            // 13
      "  DBG_Init;\n"                                                      // 14
      "  H := $BEEF;\n"                                                    // 15
      "  ASM;\n" + f.timer_start + "  ENDASM;\n"                           // 16..
      "  ENABLEINTS;\n"
      "\n"                                                                 // stop in the main program
      "  ASM;\n"
      "    ldi r16, 0xA0\n    mov r0, r16\n    ldi r16, 0xA1\n    mov r1, r16\n"
      "    ldi r16, 0xA2\n    mov r2, r16\n    ldi r16, 0xA3\n    mov r3, r16\n"
      "    ldi r16, 0xA7\n    mov r7, r16\n    ldi r16, 0xAF\n    mov r15, r16\n"
      "    ldi r16, 0x16\n    ldi r17, 0x17\n    ldi r18, 0x18\n    ldi r21, 0x21\n"
      "    ldi r24, 0x24\n    ldi r26, 0x26\n    ldi r28, 0x28\n    ldi r29, 0x29\n"
      "    ldi r30, 0x30\n    ldi r31, 0x31\n"
      "    sec\n    set\n    sen\n"
      "  UNTERBRECHUNG_SCHLEIFE:\n"
      "    rjmp UNTERBRECHUNG_SCHLEIFE\n"
      "  ENDASM;\n"
      "END Unterbrechung.\n";
  const std::vector<std::string> zeilen = plattform::Text_in_Zeilen(quelle);
  const int32_t haupt_stopp =
      static_cast<int32_t>(std::find(zeilen.begin(), zeilen.end(), "  ENABLEINTS;") - zeilen.begin()) + 2;
  Kompilat p(quelle, {11, haupt_stopp});
  ASSERT_TRUE(p.k.ok) << p.k.bericht;
  EXPECT_EQ(p.marken.Debug_Zeilen[10], 'c');  // the gutter offers the line in the routine

  sim::Simulator s(f.name);
  s.laden(p.k.hex, p.k.eep, p.k.map);
  sim::Uart_Bruecke b(s);
  std::string rest;
  const std::string halt_haupt = "d0001" + Hex2(static_cast<unsigned>(haupt_stopp) >> 8) +
                                 Hex2(static_cast<unsigned>(haupt_stopp)) + "\r\n";
  ASSERT_EQ(Zeilen_abwarten(s, b, rest, 1), "@" + halt_haupt);

  // The main program stands with interrupts on: the timer overflows a
  // hundred times meanwhile, and its routine waits.
  const sim::Laufergebnis still = s.zyklen_laufen(s.frequenz() / 40);
  ASSERT_FALSE(still.abgestuerzt()) << sim::Beschreibung(still);
  rest += b.Abholen();
  EXPECT_EQ(rest, "");
  b.Senden("B000000");
  EXPECT_EQ(Zeilen_abwarten(s, b, rest, 1), "b0000\r\n");

  // "Weiter": the waiting interrupt comes first, before the main program
  // has loaded its registers, and while the routine stands the timer
  // overflows again: after each RETI the main program gets one instruction
  // further. Every stop in the routine is passed until one interrupts the
  // main loop.
  const uint32_t isr = s.adresse("T0") * 2;
  const uint32_t schleife = s.adresse("UNTERBRECHUNG_SCHLEIFE") * 2;
  Registerstand vorher;
  uint32_t zurueck = 0;
  unsigned laeufe = 0;
  for (;;) {
    b.Senden("D");
    ASSERT_EQ(s.bis_adresse(isr, 20'000'000).ende, sim::Laufende::Marke_erreicht);
    ++laeufe;
    vorher = Register(s);
    zurueck = Ruecksprung(s);
    ASSERT_EQ(Zeilen_abwarten(s, b, rest, 1), "d0001000B\r\n");
    if (zurueck == schleife) break;
    ASSERT_LT(laeufe, 100u) << "the main loop is never reached";
  }
  vorher.sreg |= 0x80;  // RETI turns the interrupts on again
  vorher.sp = static_cast<uint16_t>(vorher.sp + (s.flashend() > 0x1FFFF ? 3 : 2));
  EXPECT_EQ(vorher.r[0], 0xA0);
  EXPECT_EQ(vorher.r[31], 0x31);

  b.Senden("B000000W010001");
  EXPECT_EQ(Zeilen_abwarten(s, b, rest, 2), "b00" + Hex2(laeufe) + "\r\nw01BEEF\r\n");
  b.Senden("D");
  ASSERT_EQ(s.bis_adresse(zurueck, 20'000'000).ende, sim::Laufende::Marke_erreicht);
  EXPECT_EQ(Register(s), vorher);
  EXPECT_EQ(s.wert("Z"), laeufe);
  EXPECT_EQ(s.wert("H", 2), 0xBEEFu);
  EXPECT_EQ(rest + b.Abholen(), "");
}

// One controller of each family: USART without a number, USART0, and 3-byte
// return addresses with RAMPZ.
INSTANTIATE_TEST_SUITE_P(
    Controller, Zielseite_Interrupt,
    ::testing::Values(
        Interruptfall{"ATMEGA8", 10, "    ldi r16, 2\n    out TCCR0, r16\n    ldi r16, 1\n    out TIMSK, r16\n"},
        Interruptfall{"ATMEGA328P", 17, "    ldi r16, 2\n    out TCCR0B, r16\n    ldi r16, 1\n    sts TIMSK0, r16\n"},
        Interruptfall{"ATMEGA2560", 24, "    ldi r16, 2\n    out TCCR0B, r16\n    ldi r16, 1\n    sts TIMSK0, r16\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tivora::test
