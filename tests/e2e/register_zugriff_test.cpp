// The register types on registers at every kind of address, run in the
// simulator: an I/O register that SBI and CBI reach ($00..$1F), one that
// only IN and OUT reach ($20..$3F, from its first address on) and one of
// the extended I/O space that only LDS and STS reach ($60 up, from its first
// address on; the ATmega8 has none), each declared as a CONREG and as a
// CONVAR. Every access kind is used on it: a read, a write, SETBIT and
// CLEARBIT, and BITHIGH and BITLOW on the byte registers; the register then
// holds exactly the expected bits. A register-type name the controller
// cannot serve is refused at its declaration, and the compiler reads the
// device include the assembler reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/codegen/assembler_namen.h"
#include "compiler/codegen/assembler_ordner.h"
#include "compiler/uebersetzung.h"
#include "platform/textdatei.h"
#include "tests/e2e/ende_zu_ende.h"
#include "tests/sim/intel_hex.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"
#include "tools/register_datei.h"

namespace tivora::test {
namespace {

struct Registerfall {
  const char* controller;
  const char* typ;        // BYTECONREG, BYTECONVAR, WORDCONREG, WORDCONVAR
  const char* name;       // the register (the low byte of a pair)
  uint32_t datenadresse;  // where it lies in the data space
};

void PrintTo(const Registerfall& f, std::ostream* os) {
  *os << f.controller << " " << f.name << " : " << f.typ;
}

// Registers whose simulated behaviour is plain storage. DDRB and PORTB lie
// side by side and serve as a pair in the lower I/O space.
const Registerfall kFaelle[] = {
    {"ATMEGA8", "BYTECONREG", "DDRB", 0x37},
    {"ATMEGA8", "BYTECONVAR", "DDRB", 0x37},
    {"ATMEGA8", "WORDCONREG", "EEARL", 0x3E},
    {"ATMEGA8", "WORDCONVAR", "EEARL", 0x3E},
    // The first I/O address beyond SBI and CBI ($20).
    {"ATMEGA8", "BYTECONREG", "UBRRH", 0x40},
    {"ATMEGA8", "BYTECONVAR", "UBRRH", 0x40},
    {"ATMEGA8", "BYTECONREG", "OCR2", 0x43},
    {"ATMEGA8", "BYTECONVAR", "OCR2", 0x43},
    {"ATMEGA8", "WORDCONREG", "OCR1AL", 0x4A},
    {"ATMEGA8", "WORDCONVAR", "OCR1AL", 0x4A},
    {"ATMEGA328P", "BYTECONREG", "GPIOR0", 0x3E},
    {"ATMEGA328P", "BYTECONVAR", "GPIOR0", 0x3E},
    {"ATMEGA328P", "WORDCONREG", "DDRB", 0x24},
    {"ATMEGA328P", "WORDCONVAR", "DDRB", 0x24},
    {"ATMEGA328P", "BYTECONREG", "GPIOR1", 0x4A},
    {"ATMEGA328P", "BYTECONVAR", "GPIOR1", 0x4A},
    {"ATMEGA328P", "WORDCONREG", "GPIOR1", 0x4A},
    {"ATMEGA328P", "WORDCONVAR", "GPIOR1", 0x4A},
    {"ATMEGA328P", "BYTECONREG", "OCR2A", 0xB3},
    {"ATMEGA328P", "BYTECONVAR", "OCR2A", 0xB3},
    {"ATMEGA328P", "WORDCONREG", "OCR1AL", 0x88},
    {"ATMEGA328P", "WORDCONVAR", "OCR1AL", 0x88},
    {"ATMEGA2560", "BYTECONREG", "GPIOR0", 0x3E},
    {"ATMEGA2560", "BYTECONVAR", "GPIOR0", 0x3E},
    {"ATMEGA2560", "WORDCONREG", "DDRB", 0x24},
    {"ATMEGA2560", "WORDCONVAR", "DDRB", 0x24},
    {"ATMEGA2560", "BYTECONREG", "GPIOR1", 0x4A},
    {"ATMEGA2560", "BYTECONVAR", "GPIOR1", 0x4A},
    {"ATMEGA2560", "WORDCONREG", "GPIOR1", 0x4A},
    {"ATMEGA2560", "WORDCONVAR", "GPIOR1", 0x4A},
    {"ATMEGA2560", "BYTECONREG", "OCR2A", 0xB3},
    {"ATMEGA2560", "BYTECONVAR", "OCR2A", 0xB3},
    {"ATMEGA2560", "WORDCONREG", "OCR1AL", 0x88},
    {"ATMEGA2560", "WORDCONVAR", "OCR1AL", 0x88},
};

bool Wort(const Registerfall& f) { return std::string(f.typ).starts_with("WORD"); }

std::vector<Registerfall> Wortregister() {
  std::vector<Registerfall> w;
  for (const Registerfall& f : kFaelle)
    if (Wort(f)) w.push_back(f);
  return w;
}

std::string Name(const ::testing::TestParamInfo<Registerfall>& info) {
  return std::string(info.param.controller) + "_" + info.param.typ + "_" + info.param.name;
}

// The instructions (mnemonic and operands, blanks folded) that follow the
// comment line `kommentar` up to the next blank line.
std::vector<std::string> Block(const std::string& asm_text, const std::string& kommentar) {
  std::vector<std::string> befehle;
  std::istringstream ein(asm_text);
  std::string zeile;
  bool drin = false;
  while (std::getline(ein, zeile)) {
    if (!drin) {
      drin = zeile == kommentar;
      continue;
    }
    if (zeile.find_first_not_of(' ') == std::string::npos) break;
    befehle.push_back(std::regex_replace(zeile.substr(zeile.find_first_not_of(' ')), std::regex(" +"), " "));
  }
  return befehle;
}

// The data addresses the program's OUT and STS instructions write, in
// the order they stand in its flash image.
std::vector<uint32_t> Geschriebene_Adressen(const std::filesystem::path& hex) {
  std::vector<uint16_t> worte;
  for (const sim::Hex_Block& b : sim::Hex_lesen(hex))
    for (std::size_t i = 0; i + 1 < b.daten.size(); i += 2)
      worte.push_back(static_cast<uint16_t>(b.daten[i] | (b.daten[i + 1] << 8)));
  std::vector<uint32_t> adressen;
  for (std::size_t i = 0; i < worte.size(); ++i) {
    const uint16_t w = worte[i];
    if ((w & 0xF800) == 0xB800) {  // OUT A, Rr
      adressen.push_back((((w >> 5) & 0x30) | (w & 0x0F)) + 0x20u);
    } else if ((w & 0xFE0F) == 0x9200 && i + 1 < worte.size()) {  // STS k, Rr
      adressen.push_back(worte[++i]);
    } else if ((w & 0xFE0F) == 0x9000 || (w & 0xFE0C) == 0x940C) {  // LDS, JMP, CALL: two words
      ++i;
    }
  }
  return adressen;
}

class RegisterZugriff : public ::testing::TestWithParam<Registerfall> {};

// The register holds $5A (low) / $C3 (high) before the program runs. The
// program reads it, writes $A5 / $5A, sets a bit that is 0 and clears one
// that is 1 in each byte, and reads single bits. Interrupts are enabled
// throughout: the 16-bit accesses hold them off and give them back.
TEST_P(RegisterZugriff, ReadWriteAndChangeSingleBits) {
  const Registerfall& f = GetParam();
  const bool wort = Wort(f);
  const std::string n = f.name;
  std::string quelle = std::string("PROGRAM P;\nDEVICE = ") + f.controller + ";\nVAR " + n + " : " + f.typ +
                       ";\n  G : " + (wort ? "WORD" : "BYTE") + ";\n  HOCH, TIEF, NICHT : BOOLEAN;\n";
  if (wort) {
    quelle += "  L0 [" + n + ", 0] : BIT;\n  L1 [" + n + ", 1] : BIT;\n";
    quelle += "  H9 [" + n + ", 9] : BIT;\n  H10 [" + n + ", 10] : BIT;\n";
    quelle += "BEGIN\nENABLEINTS;\nG := " + n + ";\n" + n + " := $A55A;\n";
    quelle += "SETBIT(L0);\nCLEARBIT(L1);\nSETBIT(H9);\nCLEARBIT(H10);\n";
  } else {
    quelle += "  B1 [" + n + ", 1] : BIT;\n  B2 [" + n + ", 2] : BIT;\n";
    quelle += "BEGIN\nENABLEINTS;\nG := " + n + ";\n" + n + " := $A5;\n";
    quelle += "SETBIT(B1);\nCLEARBIT(B2);\n";
    quelle += "HOCH := BITHIGH(B1);\nTIEF := BITLOW(B2);\nNICHT := BITHIGH(B2);\n";
  }
  quelle += "END P.\n";

  auto u = Uebersetzen(quelle);
  ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();
  sim::Simulator s = Simulieren(*u, f.controller);
  s.daten_setzen(f.datenadresse, wort ? std::vector<uint8_t>{0x5A, 0xC3} : std::vector<uint8_t>{0x5A});
  const sim::Laufergebnis e = s.bis_halt(100'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);

  if (wort) {
    EXPECT_EQ(s.wert("G", 2), 0xC35Au) << "read";
    // $A55A with bits 0 and 9 set, 1 and 10 cleared.
    EXPECT_EQ(s.daten(f.datenadresse), 0x59u) << "low byte";
    EXPECT_EQ(s.daten(f.datenadresse + 1), 0xA3u) << "high byte";
  } else {
    EXPECT_EQ(s.wert("G"), 0x5Au) << "read";
    EXPECT_EQ(s.daten(f.datenadresse), 0xA3u) << "$A5 with bit 1 set and bit 2 cleared";
    EXPECT_EQ(s.wert("HOCH"), 0xFFu) << "BITHIGH of a set bit";
    EXPECT_EQ(s.wert("TIEF"), 0xFFu) << "BITLOW of a cleared bit";
    EXPECT_EQ(s.wert("NICHT"), 0x00u) << "BITHIGH of a cleared bit";
  }
  EXPECT_TRUE(s.sreg() & 0x80) << "interrupts enabled again";
}

// A 16-bit register is read, written and changed bit by bit as a whole
// pair: the low byte is read first (it latches the high byte), the high byte
// written first (the low byte commits the pair), interrupts held off around
// the pair. The simulator does not model the latch, so the order is read
// from the text.
class Wortregisterpaar : public ::testing::TestWithParam<Registerfall> {};

TEST_P(Wortregisterpaar, IsReadWrittenAndChangedLowByteFirstInHighByteFirstOut) {
  const Registerfall& f = GetParam();
  const std::string n = f.name;
  auto u = Uebersetzen(std::string("PROGRAM P;\nDEVICE = ") + f.controller + ";\nVAR " + n + " : " + f.typ +
                       ";\n  H9 [" + n + ", 9] : BIT;\n  L3 [" + n + ", 3] : BIT;\n  G : WORD;\n" +
                       "BEGIN\nSETBIT(H9);\nCLEARBIT(L3);\nG := " + n + ";\n" + n + " := G;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  const std::string text = u->asm_text();
  // IN or LDS reads, OUT or STS writes, each on the byte named.
  const std::string lesen = "(IN|LDS) ";
  const auto passt = [](const std::vector<std::string>& block, const std::vector<std::string>& muster) {
    if (block.size() != muster.size()) return false;
    for (std::size_t i = 0; i < block.size(); ++i)
      if (!std::regex_match(block[i], std::regex(muster[i]))) return false;
    return true;
  };
  const std::string anhalten = "IN R20, SREG", freigeben = "OUT SREG, R20";
  const std::string name = n + "(\\+0x20)?", hoch = n + "\\+1(\\+0x20)?";
  const std::vector<std::string> paar_lesen = {lesen + "R16, " + name, lesen + "R17, " + hoch};
  const std::vector<std::string> paar_schreiben = {"(OUT|STS) " + hoch + ", R17", "(OUT|STS) " + name + ", R16"};

  std::vector<std::string> setzen = {anhalten, "CLI"};
  setzen.insert(setzen.end(), paar_lesen.begin(), paar_lesen.end());
  setzen.push_back("SBR R17, 0b00000010");
  setzen.insert(setzen.end(), paar_schreiben.begin(), paar_schreiben.end());
  setzen.push_back(freigeben);
  const auto block_setzen = Block(text, "; SetBit(H9)");
  EXPECT_TRUE(passt(block_setzen, setzen)) << ::testing::PrintToString(block_setzen);

  // Bit 3 of the low byte: one CBI where it reaches, else the pair.
  const auto block_loeschen = Block(text, "; ClearBit(L3)");
  const bool cbi = std::string(f.typ) == "WORDCONREG" && f.datenadresse < 0x40;
  if (cbi) {
    EXPECT_EQ(block_loeschen, std::vector<std::string>{"CBI " + n + ", 3"});
  } else {
    std::vector<std::string> loeschen = setzen;
    loeschen[4] = "CBR R16, 0b00001000";
    EXPECT_TRUE(passt(block_loeschen, loeschen)) << ::testing::PrintToString(block_loeschen);
  }

  std::vector<std::string> lesen_block = {anhalten, "CLI"};
  lesen_block.insert(lesen_block.end(), paar_lesen.begin(), paar_lesen.end());
  lesen_block.push_back(freigeben);
  const auto block_lesen = Block(text, "; Zuweisung Quelle - Ausdruck / Word-" +
                                           std::string(f.typ == std::string("WORDCONREG") ? "REG (" : "VAR (") + n +
                                           ")");
  EXPECT_TRUE(passt(block_lesen, lesen_block)) << ::testing::PrintToString(block_lesen);

  std::vector<std::string> schreiben_block = {anhalten, "CLI"};
  schreiben_block.insert(schreiben_block.end(), paar_schreiben.begin(), paar_schreiben.end());
  schreiben_block.push_back(freigeben);
  const auto block_schreiben = Block(text, "; Zuweisung Ziel /  VAR (" + n + ")");
  EXPECT_TRUE(passt(block_schreiben, schreiben_block)) << ::testing::PrintToString(block_schreiben);
}

INSTANTIATE_TEST_SUITE_P(Register, RegisterZugriff, ::testing::ValuesIn(kFaelle), Name);
INSTANTIATE_TEST_SUITE_P(Register, Wortregisterpaar, ::testing::ValuesIn(Wortregister()), Name);

// The smallest programs that went wrong: a CONVAR on a register of the I/O
// space reached the register $20 below it, and a CONREG above the reach of
// SBI, IN and OUT ended in an assembler refusal.
TEST(RegisterZugriff, RegistersAtAddressesTheInstructionsOfTheirTypeDoNotReach) {
  struct Fall {
    const char* name;
    const char* controller;
    const char* programm;
    uint32_t datenadresse;
    std::vector<uint8_t> erwartet;
  };
  const Fall faelle[] = {
      {"BYTECONVAR im I/O-Bereich", "ATMEGA8",
       "VAR TIMSK : BYTECONVAR; X : BYTE;\nBEGIN\nTIMSK := 4;\nASM;\n  in r16, 0x39\n  sts X, r16\nENDASM;\n", 0x59,
       {4}},
      {"SETBIT ueber SBI hinaus", "ATMEGA328P",
       "VAR SPCR : BYTECONREG; PH [SPCR, 2] : BIT; X : BYTE;\nBEGIN\nSETBIT(PH);\nX := SPCR;\n", 0x4C, {4}},
      {"WORDCONREG im erweiterten Bereich", "ATMEGA328P",
       "VAR OCR1AL : WORDCONREG; V, X : WORD;\nBEGIN\nV := $1234;\nOCR1AL := V;\nX := OCR1AL;\n", 0x88,
       {0x34, 0x12}},
      // The first extended register (a watchdog register: the write changes
      // only WDIE, which needs no timed sequence).
      {"BYTECONVAR am Anfang des erweiterten Bereichs", "ATMEGA328P",
       "VAR WDTCSR : BYTECONVAR; X : BYTE;\nBEGIN\nWDTCSR := $40;\nX := WDTCSR;\n", 0x60, {0x40}},
      {"BYTECONREG am Anfang des erweiterten Bereichs", "ATMEGA328P",
       "VAR WDTCSR : BYTECONREG; X : BYTE;\nBEGIN\nWDTCSR := $40;\nX := WDTCSR;\n", 0x60, {0x40}},
      {"BYTECONVAR im erweiterten Bereich", "ATMEGA328P",
       "VAR TIMSK0 : BYTECONVAR; X : BYTE;\nBEGIN\nTIMSK0 := 1;\nX := TIMSK0;\n", 0x6E, {1}},
      // The ATmega8's include says GIMSK = GICR: the name stands for the
      // register at I/O $3B, data address $5B.
      {"BYTECONVAR unter dem anderen Namen eines Registers", "ATMEGA8",
       "VAR GIMSK : BYTECONVAR; X : BYTE;\nBEGIN\nGIMSK := $40;\nX := GIMSK;\n", 0x5B, {0x40}},
      // The program's own names for registers, by their values.
      {"eigener Name als BYTECONREG", "ATMEGA328P",
       "VAR MYREG : BYTECONREG; X : BYTE;\nBEGIN\nASM;\n.equ MYREG = 0x0B\nENDASM;\nMYREG := $A5;\nX := MYREG;\n",
       0x2B, {0xA5}},
      {"eigener Name als WORDCONREG", "ATMEGA8",
       "VAR MYT : WORDCONREG; V, X : WORD;\nBEGIN\nASM;\n.equ MYT = OCR1AL\nENDASM;\nV := $1234;\nMYT := V;\n"
       "X := MYT;\n",
       0x4A, {0x34, 0x12}},
      // A CONVAR of the program's own name for a register of the I/O space
      // reaches it at + $20, as the include's own names do; so does a
      // number below $20, where the data space holds the working registers.
      {"eigener Name eines I/O-Registers als BYTECONVAR", "ATMEGA8",
       "VAR MYREG : BYTECONVAR; X : BYTE;\nBEGIN\nASM;\n.equ MYREG = PORTB\nENDASM;\nMYREG := 1;\nX := MYREG;\n",
       0x38, {1}},
      {"Name fuer den ATmega8 nachgetragen", "ATMEGA8",
       "VAR TIMSK0 : BYTECONVAR; X : BYTE;\nBEGIN\nASM;\n.ifndef TIMSK0\n.equ TIMSK0 = TIMSK\n.endif\nENDASM;\n"
       "TIMSK0 := 1;\nX := TIMSK0;\n",
       0x59, {1}},
      {"eigener Name eines Registerpaars als WORDCONVAR", "ATMEGA8",
       "VAR MYREG : WORDCONVAR; V, X : WORD;\nBEGIN\nASM;\n.equ MYREG = OCR1BL\nENDASM;\nV := $1234;\nMYREG := V;\n"
       "X := MYREG;\n",
       0x48, {0x34, 0x12}},
      // In the SRAM a CONVAR names any address.
      {"eigene Adresse im SRAM", "ATMEGA8",
       "VAR PUF : BYTECONVAR; X : BYTE;\nBEGIN\nASM;\n.equ PUF = 0x100\nENDASM;\nPUF := $77;\nX := PUF;\n", 0x100,
       {0x77}},
      {"eigene Zahl unter $20 als BYTECONVAR", "ATMEGA8",
       "VAR MYREG : BYTECONVAR; X : BYTE;\nBEGIN\nASM;\n.equ MYREG = 0x17\nENDASM;\nMYREG := $5A;\nX := MYREG;\n",
       0x37, {0x5A}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto u = Uebersetzen(std::string("PROGRAM P;\nDEVICE = ") + f.controller + ";\n" + f.programm + "END P.\n");
    ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();
    sim::Simulator s = Simulieren(*u, f.controller);
    const sim::Laufergebnis e = s.bis_halt(100'000);
    ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
    EXPECT_EQ(s.daten(f.datenadresse, f.erwartet.size()), f.erwartet);
    uint64_t x = 0;
    for (std::size_t i = 0; i < f.erwartet.size(); ++i) x |= uint64_t{f.erwartet[i]} << (8 * i);
    EXPECT_EQ(s.wert("X", f.erwartet.size()), x);
  }

  // The program's name for the timer's count: the simulator keeps no
  // count written while the timer stands, so the image shows where the
  // writes go: TCNT1H, TCNT1L, then SREG given back.
  auto u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA8;\nVAR MYREG : WORDCONVAR;\nBEGIN\nASM;\n.equ MYREG = TCNT1L\nENDASM;\n"
      "MYREG := 1;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  const std::vector<uint32_t> geschrieben = Geschriebene_Adressen(u->hex);
  ASSERT_GE(geschrieben.size(), 3u);
  EXPECT_EQ(std::vector<uint32_t>(geschrieben.end() - 3, geschrieben.end()), (std::vector<uint32_t>{0x4D, 0x4C, 0x5F}));
}

// A name the device include does not define may be the program's own
// symbol: another name for a register of the include, or an address.
TEST(RegisterZugriff, OwnSymbolsKeepTheInstructionsOfTheirType) {
  auto u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA328P;\n"
      "VAR EIGENES_REG : BYTECONREG; B3 [EIGENES_REG, 3] : BIT; PUFFER : WORDCONVAR; X : BYTE; W : WORD;\n"
      "BEGIN\nASM;\n.equ EIGENES_REG = GPIOR0\n.equ PUFFER = 0x0300\nENDASM;\n"
      "EIGENES_REG := $41;\nSETBIT(B3);\nX := EIGENES_REG;\nPUFFER := $BEEF;\nW := PUFFER;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();
  EXPECT_NE(u->asm_text().find("SBI        EIGENES_REG, 3"), std::string::npos) << u->asm_text();
  sim::Simulator s = Simulieren(*u, "ATMEGA328P");
  const sim::Laufergebnis e = s.bis_halt(100'000);
  ASSERT_EQ(e.ende, sim::Laufende::Halteschleife) << sim::Beschreibung(e);
  EXPECT_EQ(s.io("GPIOR0"), 0x49u);
  EXPECT_EQ(s.wert("X"), 0x49u);
  EXPECT_EQ(s.daten(0x300, 2), (std::vector<uint8_t>{0xEF, 0xBE}));
  EXPECT_EQ(s.wert("W", 2), 0xBEEFu);

  // A name of the program for the timer's count, a pair the controller
  // has (the simulator counts it only while the timer runs).
  u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA8;\nVAR MYT : WORDCONREG;\nBEGIN\nASM;\n.equ MYT = TCNT1L\nENDASM;\n"
      "MYT := 500;\nEND P.\n");
  ASSERT_TRUE(u->ok()) << u->bericht() << u->asm_text();
  EXPECT_NE(u->asm_text().find("        OUT        MYT+1, R17\n        OUT        MYT, R16\n"), std::string::npos)
      << u->asm_text();
}

// Register-type names the controller cannot serve never reach the
// assembler: a symbol of the device include that is no register (a bit
// number, a vector address, a size), whatever register its value may hit,
// unless it is an address of the SRAM and the type a CONVAR; a name that
// neither the device include nor the program's assembler text defines (the
// program moved to another controller); the program's own name for a
// working register, for an address out of reach (its value as the
// assembler computes it, in signed 32 bits) or one without a register, or
// defined only where the assembler does not read; a pair whose second
// byte is no register; and a 16-bit pair of which SREG would be a byte,
// whoever named it (holding interrupts off around the pair would give SREG
// back and undo the write). Each is refused at the line of its
// declaration.
TEST(RegisterZugriff, NamesTheControllerCannotServeAreRefusedAtTheirDeclaration) {
  struct Fall {
    const char* controller;
    std::string programm;  // from line 2 on
    std::string meldung;
    int32_t datei = 1, zeile = 3;
    std::map<std::string, std::string> weitere = {};
  };
  const auto mit_wert = [](const std::string& n, const std::string& datei, const std::string& wert) {
    return "Der Name <" + n + "> ist in der Geraetedatei " + datei + " kein Register, sondern hat den Wert " + wert;
  };
  const auto kein_register = [&](const std::string& n, const std::string& datei, const std::string& wert,
                                 const std::string& bedarf) { return mit_wert(n, datei, wert) + "; ein " + bedarf; };
  const auto fehlt = [](const std::string& n, const std::string& controller, const std::string& datei) {
    return "Das Register <" + n + "> gibt es beim " + controller + " nicht: weder die Geraetedatei " + datei +
           " noch der Assemblertext des Programms definiert diesen Namen";
  };
  const auto kein_register_an = [](const std::string& io_adresse, const std::string& controller) {
    return "; an der I/O-Adresse " + io_adresse + " hat der " + controller + " kein Register";
  };
  const auto ist = [](const std::string& n, const std::string& datei, const std::string& was, const std::string& wert) {
    return "Der Name <" + n + "> ist in der Geraetedatei " + datei + " kein Register, sondern " + was +
           " mit dem Wert " + wert;
  };
  const auto muss_register = [](const std::string& typ) {
    return "; ein " + typ + " muss ein Register der Geraetedatei nennen";
  };
  const auto unter_sram = [](const std::string& sram, const std::string& typ) {
    return "; unterhalb des SRAM (ab " + sram + ") muss ein " + typ + " ein Register der Geraetedatei nennen";
  };
  // The declaration, and an ASM block of the program after it.
  const auto eigenes = [](const std::string& vereinbarung, const std::string& asm_zeilen) {
    return "VAR\n  " + vereinbarung + ";\nBEGIN\n  ASM;\n" + asm_zeilen + "\n  ENDASM;\n";
  };
  const auto programmwert = [](const std::string& n, const std::string& wert) {
    return "Der Name <" + n + "> hat im Assemblertext des Programms den Wert " + wert;
  };
  const auto mit_sreg = [](const std::string& n, const std::string& typ) {
    return "Das Registerpaar <" + n + "> (" + typ +
           ") umfasst SREG, das nur ein Byte ist; SREG kann nur als BYTECONREG oder BYTECONVAR vereinbart werden";
  };
  const std::string io = "BYTECONREG braucht eine I/O-Adresse von $00 bis $3F";
  const std::string register_datei =
      Datei_lesen(std::filesystem::path(TV_QUELLORDNER) / "data" / "tv_register" / "m328p.reg");
  const auto tifr0 = static_cast<int32_t>(
      std::count(register_datei.begin(), register_datei.begin() + register_datei.find("\n  TIFR0 "), '\n') + 1);
  const Fall faelle[] = {
      {"ATMEGA328P", "VAR\n  RAMEND : BYTECONREG;\n  X : BYTE;\nBEGIN\n  X := RAMEND;\n",
       kein_register("RAMEND", "m328Pdef.inc", "$08FF", io)},
      {"ATMEGA328P", "VAR\n  RAMEND : BYTECONREG;\n  B [RAMEND, 1] : BIT;\nBEGIN\n  SETBIT(B);\n",
       kein_register("RAMEND", "m328Pdef.inc", "$08FF", io)},
      {"ATMEGA2560", "VAR\n  FLASHEND : BYTECONVAR;\n  X : BYTE;\nBEGIN\n  X := FLASHEND;\n",
       kein_register("FLASHEND", "m2560def.inc", "$1FFFF", "BYTECONVAR braucht eine Datenadresse von $0000 bis $FFFF")},
      {"ATMEGA328P", "VAR\n  E2END : WORDCONREG;\n  B [E2END, 9] : BIT;\nBEGIN\n  SETBIT(B);\n",
       kein_register("E2END", "m328Pdef.inc", "$03FF", "WORDCONREG braucht eine I/O-Adresse von $00 bis $3E")},
      {"ATMEGA8", "VAR\n  _M8DEF_INC_ : BYTECONREG;\nBEGIN\n",
       "Der Name <_M8DEF_INC_> ist in der Geraetedatei m8def.inc kein Register und hat keinen Zahlenwert; er kann "
       "nicht als BYTECONREG vereinbart werden"},
      {"ATMEGA8", "VAR\n  TIMSK0 : BYTECONVAR;\nBEGIN\n  TIMSK0 := 1;\n", fehlt("TIMSK0", "ATMEGA8", "m8def.inc")},
      {"ATMEGA328P", "VAR\n  OCR1A : WORDCONREG;\nBEGIN\n  OCR1A := 1000;\n",
       fehlt("OCR1A", "ATMEGA328P", "m328Pdef.inc")},
      {"ATMEGA328P", "VAR\n  PORTB, DDRB,\n    TCCR0, TIMSK0 : BYTECONREG;\nBEGIN\n",
       fehlt("TCCR0", "ATMEGA328P", "m328Pdef.inc"), 1, 4},
      // The register file of another controller: its first register the
      // ATmega8 does not have, in the include file.
      {"ATMEGA8", "{$I m328p.reg}\nBEGIN\n", fehlt("TIFR0", "ATMEGA8", "m8def.inc"), 2, tifr0,
       {{"m328p.reg", register_datei}}},
      {"ATMEGA328P", "VAR\n  SREG : WORDCONREG;\n  W : WORD;\nBEGIN\n  W := $0040;\n  SREG := W;\n",
       mit_sreg("SREG", "WORDCONREG")},
      {"ATMEGA8", "VAR\n  SREG : WORDCONVAR;\nBEGIN\n", mit_sreg("SREG", "WORDCONVAR")},
      {"ATMEGA2560", "VAR\n  SPH : WORDCONREG;\nBEGIN\n", mit_sreg("SPH", "WORDCONREG")},
      // A bit number, a vector address, a size of the include is no
      // register, whatever register may lie at its value: a register type
      // below the SRAM names only the include's registers.
      {"ATMEGA328P", "VAR\n  TOIE0 : BYTECONREG;\nBEGIN\n  TOIE0 := 1;\n",
       ist("TOIE0", "m328Pdef.inc", "eine Bitnummer", "$00") + muss_register("BYTECONREG")},
      {"ATMEGA8", "VAR\n  TOIE0 : BYTECONREG;\nBEGIN\n  TOIE0 := 1;\n",
       ist("TOIE0", "m8def.inc", "eine Bitnummer", "$00") + muss_register("BYTECONREG")},
      {"ATMEGA328P", "VAR\n  INT0addr : BYTECONREG;\nBEGIN\n  INT0addr := 1;\n",
       ist("INT0ADDR", "m328Pdef.inc", "eine Vektoradresse", "$02") + muss_register("BYTECONREG")},
      {"ATMEGA8", "VAR\n  INT0addr : BYTECONREG;\nBEGIN\n  INT0addr := 1;\n",
       ist("INT0ADDR", "m8def.inc", "eine Vektoradresse", "$01") + muss_register("BYTECONREG")},
      {"ATMEGA328P", "VAR\n  TOIE0 : BYTECONVAR;\nBEGIN\n  TOIE0 := 1;\n",
       ist("TOIE0", "m328Pdef.inc", "eine Bitnummer", "$00") + unter_sram("$0100", "BYTECONVAR")},
      {"ATMEGA328P", "VAR\n  OVF0addr : BYTECONREG;\n  B [OVF0addr, 6] : BIT;\nBEGIN\n  SETBIT(B);\n",
       ist("OVF0ADDR", "m328Pdef.inc", "eine Vektoradresse", "$20") + muss_register("BYTECONREG")},
      {"ATMEGA328P", "VAR\n  PAGESIZE : BYTECONVAR;\nBEGIN\n  PAGESIZE := 1;\n",
       ist("PAGESIZE", "m328Pdef.inc", "eine Angabe zum Bootloader", "$40") + unter_sram("$0100", "BYTECONVAR")},
      {"ATMEGA8", "VAR\n  SIGNATURE_000 : BYTECONREG;\nBEGIN\n",
       ist("SIGNATURE_000", "m8def.inc", "ein Byte der Signatur", "$1E") + muss_register("BYTECONREG")},
      {"ATMEGA8", "VAR\n  CKSEL0 : BYTECONVAR;\nBEGIN\n",
       ist("CKSEL0", "m8def.inc", "eine Bitnummer der Fuse-Bytes", "$00") + unter_sram("$0060", "BYTECONVAR")},
      {"ATMEGA8", "VAR\n  IOEND : BYTECONVAR;\nBEGIN\n",
       ist("IOEND", "m8def.inc", "eine Angabe zum Speicher", "$3F") + unter_sram("$0060", "BYTECONVAR")},
      {"ATMEGA2560", "VAR\n  OC5Aaddr : WORDCONVAR;\n  X : BYTE;\nBEGIN\n  OC5Aaddr := $0221;\n  X := SREG;\n",
       ist("OC5AADDR", "m2560def.inc", "eine Vektoradresse", "$5E") + unter_sram("$0200", "WORDCONVAR")},
      // A pair whose second byte is none, in all four kinds.
      {"ATMEGA328P", "VAR\n  PORTD : WORDCONREG;\nBEGIN\n  PORTD := 1;\n",
       "Das Registerpaar <PORTD> (WORDCONREG) braucht zwei Register" + kein_register_an("$0C", "ATMEGA328P")},
      {"ATMEGA8", "VAR\n  PORTB : WORDCONREG;\nBEGIN\n  PORTB := 1;\n",
       "Das Registerpaar <PORTB> (WORDCONREG) braucht zwei Register" + kein_register_an("$19", "ATMEGA8")},
      {"ATMEGA8", "VAR\n  PORTB : WORDCONVAR;\nBEGIN\n  PORTB := 1;\n",
       "Das Registerpaar <PORTB> (WORDCONVAR) braucht zwei Register" + kein_register_an("$19", "ATMEGA8")},
      // The program's own names, by what the assembler reads of them.
      {"ATMEGA8", "VAR\n  MYW : WORDCONREG;\nBEGIN\n  ASM;\n.equ MYW = SPH\n  ENDASM;\n  MYW := 5;\n",
       mit_sreg("MYW", "WORDCONREG")},
      {"ATMEGA328P", "VAR\n  MYREG : BYTECONREG;\nBEGIN\n  ASM;\n.def MYREG = r20\n  ENDASM;\n  MYREG := 5;\n",
       "Der Name <MYREG> ist im Assemblertext des Programms ein Arbeitsregister (.def), kein I/O-Register; er kann "
       "nicht als BYTECONREG vereinbart werden"},
      {"ATMEGA8", eigenes("MYREG : BYTECONREG", ".def MYREG = r20\n.def MYREG = r21"),
       "Der Name <MYREG> ist im Assemblertext des Programms ein Arbeitsregister (.def), kein I/O-Register; er kann "
       "nicht als BYTECONREG vereinbart werden"},
      // The program's names for registers go where the include's names go.
      {"ATMEGA328P", eigenes("MYREG : WORDCONVAR", ".equ MYREG = SPH"), mit_sreg("MYREG", "WORDCONVAR")},
      // A number of the program where the extended I/O space has no
      // register.
      {"ATMEGA328P", eigenes("MYV : BYTECONVAR", ".equ MYV = 0x62"),
       programmwert("MYV", "$62") + "; an der Datenadresse $0062 hat der ATMEGA328P kein Register"},
      // Values as the assembler computes them, in signed 32 bits: a
      // negative one, and numbers at or beyond the edge of 32 bits.
      {"ATMEGA8", eigenes("MYREG : BYTECONREG", ".equ MYREG = -24"), programmwert("MYREG", "-24") + "; ein " + io},
      {"ATMEGA8", eigenes("MYREG : BYTECONREG", ".equ MYREG = -1"), programmwert("MYREG", "-1") + "; ein " + io},
      {"ATMEGA8", eigenes("MYREG : BYTECONREG", ".equ MYREG = -15"), programmwert("MYREG", "-15") + "; ein " + io},
      {"ATMEGA8", eigenes("MYREG : BYTECONREG", ".equ MYREG = -256"), programmwert("MYREG", "-256") + "; ein " + io},
      {"ATMEGA328P", eigenes("MYV : BYTECONVAR", ".equ MYV = -1"),
       programmwert("MYV", "-1") + "; ein BYTECONVAR braucht eine Datenadresse von $0000 bis $08FF"},
      {"ATMEGA8", eigenes("MYREG : BYTECONREG", ".equ MYREG = 0xFFFFFFFF"),
       programmwert("MYREG", "-1") + "; ein " + io},
      {"ATMEGA8", eigenes("MYREG : BYTECONREG", ".equ MYREG = 0x80000000"),
       programmwert("MYREG", "-2147483648") + "; ein " + io},
      {"ATMEGA8", eigenes("MYREG : BYTECONREG", ".equ MYREG = -2147483648"),
       programmwert("MYREG", "-2147483648") + "; ein " + io},
      {"ATMEGA8", eigenes("MYREG : BYTECONREG", ".equ MYREG = 99999999999999999999"),
       programmwert("MYREG", "$630FFFFF") + "; ein " + io},
      {"ATMEGA328P", "VAR\n  MYREG : BYTECONREG;\nBEGIN\n  ASM;\n.equ MYREG = 0x100\n  ENDASM;\n  MYREG := 5;\n",
       "Der Name <MYREG> hat im Assemblertext des Programms den Wert $0100; ein " + io},
      {"ATMEGA328P", "VAR\n  MYW : WORDCONREG;\nBEGIN\n  ASM;\n.equ MYW = 0x3F\n  ENDASM;\n  MYW := 5;\n",
       "Der Name <MYW> hat im Assemblertext des Programms den Wert $3F; ein WORDCONREG braucht eine I/O-Adresse von "
       "$00 bis $3E"},
      {"ATMEGA328P",
       "VAR\n  MYREG : BYTECONREG;\nBEGIN\n  ASM;\n.if 0\n.equ MYREG = 0x0B\n.endif\n  ENDASM;\n  MYREG := 5;\n",
       "Der Name <MYREG> wird im Assemblertext des Programms nur in Zweigen definiert, die der Assembler nicht liest; "
       "er kann nicht als BYTECONREG vereinbart werden"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.programm);
    auto u = Uebersetzen(std::string("PROGRAM P;\nDEVICE = ") + f.controller + ";\n" + f.programm + "END P.\n",
                         f.weitere);
    EXPECT_EQ(u->fehler.Modul, "ZwischenCode/VAR_TYPE_eintragen");
    EXPECT_EQ(u->fehler.Fehlertext, f.meldung);
    EXPECT_EQ(u->fehler.Datei_Index, f.datei);
    EXPECT_EQ(u->fehler.Zeile, f.zeile);
    EXPECT_FALSE(u->assembler_gelaufen);
  }
}

// What stays allowed, run in the simulator: a compatibility name of the
// device include stands for its register (GIMSK is GICR on the ATmega8, at
// I/O $3B, beyond SBI), a symbol that is an address the type's
// instructions reach names that address (SRAM_START, where the first
// variable lies), and names the program's own assembler text defines, in
// an ASM block after the declarations or in an include file (SYSTEM.INC's
// data addresses of the USART registers, and its names for the registers
// themselves).
TEST(RegisterZugriff, CompatibilityNamesAddressesAndTheProgramsOwnNamesStayAllowed) {
  const std::filesystem::path vorlagen = std::filesystem::path(TV_QUELLORDNER) / "data" / "tv_templates";
  auto u = Uebersetzen(
      "PROGRAM P;\nDEVICE = ATMEGA8;\n{$I SYSTEM.INC}\n"
      "VAR\n  ERSTE : BYTE;\n  GIMSK : BYTECONREG;\n  INT1_AN [GIMSK, 7] : BIT;\n  GIMSK_V : BYTE;\n"
      "  SRAM_START : BYTECONVAR;\n  PUFFER : WORDCONVAR;\n  DBG_UBRRL : BYTECONVAR;\n  W : WORD;\n"
      "  DBG_REG_UCSRB, DBG_REG_UDR : BYTECONVAR;\n"
      "BEGIN\n  GIMSK := $40;\n  SETBIT(INT1_AN);\n  GIMSK_V := GIMSK;\n  SRAM_START := $2A;\n"
      "  PUFFER := $BEEF;\n  W := PUFFER;\n  DBG_UBRRL := 51;\n  DBG_REG_UCSRB := $08;\n  DBG_REG_UDR := $41;\n"
      "  ASM;\n.dseg\nPUFFER: .byte 2\n.cseg\n  ENDASM;\nEND P.\n",
      {{"SYSTEM.INC", Datei_lesen(vorlagen / "SYSTEM.INC")}});
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, "ATMEGA8");
  ASSERT_EQ(s.bis_halt(100'000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.daten(0x5B), 0xC0u) << "GICR";
  EXPECT_EQ(s.wert("GIMSK_V"), 0xC0u);
  EXPECT_EQ(s.wert("ERSTE"), 0x2Au) << "SRAM_START is the first variable's address";
  EXPECT_EQ(s.wert("W", 2), 0xBEEFu);
  EXPECT_EQ(s.bytes("PUFFER", 2), (std::vector<uint8_t>{0xEF, 0xBE}));
  EXPECT_EQ(s.io("UBRRL"), 51u);
  EXPECT_EQ(s.io("UCSRB"), 0x08u) << "the transmitter on";
  EXPECT_EQ(s.uart(), "A") << "UDR";
}

// A device include beside the program is the one the assembler reads; the
// compiler reads the same file for register addresses and memory sizes,
// as it is at each compile. Here the program's copy of m328Pdef.inc
// defines a register of its own (ZUSATZREG, at GPIOR1's address) and then
// only 512 bytes of SRAM; without the copy the shipped include counts.
TEST(RegisterZugriff, TheDeviceIncludeBesideTheProgramIsTheOneTheCompilerReads) {
  const std::filesystem::path mitgeliefert = Include_Datei_finden("m328Pdef.inc", {});
  ASSERT_FALSE(mitgeliefert.empty());
  const std::string original = Datei_lesen(mitgeliefert);
  const auto ersetzen = [](std::string text, const std::string& alt, const std::string& neu) {
    const std::size_t stelle = text.find(alt);
    EXPECT_NE(stelle, std::string::npos) << alt;
    return stelle == std::string::npos ? text : text.replace(stelle, alt.size(), neu);
  };
  const std::string mit_register =
      ersetzen(original, ".equ\tGPIOR1\t= 0x2a", ".equ\tGPIOR1\t= 0x2a\n.equ\tZUSATZREG\t= 0x2a");
  const std::string wenig_sram = ersetzen(ersetzen(mit_register, ".equ\tSRAM_SIZE\t= 2048", ".equ\tSRAM_SIZE\t= 512"),
                                          ".equ\tRAMEND\t= 0x08ff", ".equ\tRAMEND\t= 0x02ff");
  const std::string programm =
      "PROGRAM P;\nDEVICE = ATMEGA328P;\nVAR\n  ZUSATZREG : BYTECONREG;\n  Z1 [ZUSATZREG, 1] : BIT;\n"
      "  X : BYTE;\n  F : ARRAY[0..599] OF BYTE;\nBEGIN\n  ZUSATZREG := $50;\n  SETBIT(Z1);\n  X := ZUSATZREG;\n"
      "END P.\n";

  // One compiler object for every compile, as the development environment
  // keeps it.
  Temp_Ordner ordner;
  Test_Host host;
  host.einstellungen.source_path = ordner.pfad();
  host.einstellungen.source_name = "prog";
  tivora::Uebersetzung strecke(host, Geladene_Controller_Tabelle());
  ordner.schreiben("prog.pas", programm);
  const auto kompilieren = [&](const std::string& include) {
    if (include.empty()) {
      std::filesystem::remove(ordner.pfad() / "m328Pdef.inc");
    } else {
      ordner.schreiben("m328Pdef.inc", include);
    }
    Uebersetzungs_Optionen optionen;
    optionen.MAP_Datei = true;
    return strecke.Kompilieren(optionen);
  };

  {
    SCOPED_TRACE("eigenes Register");
    const Uebersetzungs_Ergebnis e = kompilieren(mit_register);
    ASSERT_TRUE(!strecke.Fehler().Fehler_vorhanden && e.Assembler_erfolgreich) << strecke.Fehler().Fehlertext;
    sim::Simulator s("ATMEGA328P");
    s.laden(e.HEX_Datei, e.EEP_Datei, strecke.Assembler().MAP_Datei());
    ASSERT_EQ(s.bis_halt(100'000).ende, sim::Laufende::Halteschleife);
    EXPECT_EQ(s.io("GPIOR1"), 0x52u);
    EXPECT_EQ(s.wert("X"), 0x52u);
    EXPECT_EQ(s.sp(), 0x08FFu);
  }
  {
    SCOPED_TRACE("512 Bytes SRAM");
    kompilieren(wenig_sram);
    EXPECT_EQ(strecke.Fehler().Fehlertext,
              "Zu wenig Speicher im SRAM: benoetigt werden 601 Bytes, verfuegbar sind 512 Bytes");
    ordner.schreiben("prog.pas", ersetzen(programm, "[0..599]", "[0..99]"));
    const Uebersetzungs_Ergebnis e = kompilieren(wenig_sram);
    ASSERT_TRUE(!strecke.Fehler().Fehler_vorhanden && e.Assembler_erfolgreich) << strecke.Fehler().Fehlertext;
    sim::Simulator s("ATMEGA328P");
    s.laden(e.HEX_Datei, e.EEP_Datei, strecke.Assembler().MAP_Datei());
    ASSERT_EQ(s.bis_halt(100'000).ende, sim::Laufende::Halteschleife);
    EXPECT_EQ(s.wert("X"), 0x52u);
    EXPECT_EQ(s.sp(), 0x02FFu) << "the stack starts at the RAMEND of the program's copy";
  }
  {
    SCOPED_TRACE("ohne Kopie");
    kompilieren("");
    EXPECT_EQ(strecke.Fehler().Fehlertext,
              "Das Register <ZUSATZREG> gibt es beim ATMEGA328P nicht: weder die Geraetedatei m328Pdef.inc noch der "
              "Assemblertext des Programms definiert diesen Namen");
    EXPECT_EQ(strecke.Fehler().Zeile, 3);
  }
}

// Every register of the ten controllers' device includes, under its own
// name and every name the include gives it ("GIMSK = GICR"), as each kind
// that fits it: BYTECONREG and BYTECONVAR always, the 16-bit kinds where the
// next address is a register too and neither byte is SREG. Each kind is one
// program that writes every name once; the image the assembler makes then
// writes exactly the registers' addresses, in order (a 16-bit pair high
// byte first, then SREG given back).
TEST(RegisterZugriff, EveryRegisterOfEveryControllerIsReachedUnderEveryName) {
  const Controller_Tabelle& tabelle = Geladene_Controller_Tabelle();
  ASSERT_EQ(tabelle.ATMEGA_Anzahl, 10);
  for (int32_t c = 1; c <= tabelle.ATMEGA_Anzahl; ++c) {
    const ATMEGA_Array_Record& controller = tabelle.ATMEGA_Array[static_cast<std::size_t>(c)];
    SCOPED_TRACE(controller.PAS);
    const std::filesystem::path include = Include_Datei_finden(controller.INC, {});
    Assembler_Namen geraet;
    ASSERT_TRUE(geraet.Geraetedatei_waehlen(include));
    std::string text;
    ASSERT_EQ(plattform::Datei_einlesen(include, text), plattform::Leseergebnis::gelesen);
    std::string grund;
    const auto register_liste = IO_Register_lesen(plattform::Text_in_Zeilen(text), grund);
    ASSERT_TRUE(register_liste) << grund;
    std::set<uint32_t> register_adressen;
    for (const IO_Register& r : *register_liste) register_adressen.insert(r.Datenadresse());
    // Every name that stands for a register: the registers and the
    // include's other names for them.
    std::map<std::string, uint32_t> namen;
    for (const std::string& symbol : Geraetedatei_Symbole(text))
      if (const IO_Register* r = geraet.Register(symbol)) namen.emplace(symbol, r->Datenadresse());
    ASSERT_GE(namen.size(), register_liste->size());
    const uint32_t sreg = geraet.Register("SREG")->Datenadresse();

    for (const char* typ : {"BYTECONREG", "BYTECONVAR", "WORDCONREG", "WORDCONVAR"}) {
      SCOPED_TRACE(typ);
      const bool wort = std::string(typ).starts_with("WORD");
      std::string vereinbarung, anweisungen;
      std::vector<uint32_t> erwartet;
      for (const auto& [name, adresse] : namen) {
        if (wort && (!register_adressen.contains(adresse + 1) || adresse == sreg || adresse + 1 == sreg)) continue;
        vereinbarung += "  " + name + " : " + typ + ";\n";
        anweisungen += "  " + name + " := 0;\n";
        if (wort) {
          erwartet.insert(erwartet.end(), {adresse + 1, adresse, sreg});
        } else {
          erwartet.push_back(adresse);
        }
      }
      auto u = Uebersetzen("PROGRAM P;\nDEVICE = " + controller.PAS + ";\nVAR\n" + vereinbarung + "BEGIN\n" +
                           anweisungen + "END P.\n");
      ASSERT_TRUE(u->ok()) << u->bericht();
      const std::vector<uint32_t> geschrieben = Geschriebene_Adressen(u->hex);
      ASSERT_GE(geschrieben.size(), erwartet.size());
      EXPECT_EQ(std::vector<uint32_t>(geschrieben.end() - static_cast<std::ptrdiff_t>(erwartet.size()),
                                      geschrieben.end()),
                erwartet);
    }
  }
}

// The development environment keeps one compiler object for every
// compile: what a program's controller has must not reach the next
// program's. The ATmega8 has a register at I/O $00 (TWBR), the ATmega328P
// none.
TEST(RegisterZugriff, OneCompilerObjectReadsTheControllerOfEachProgram) {
  Temp_Ordner ordner;
  Test_Host host;
  host.einstellungen.source_path = ordner.pfad();
  host.einstellungen.source_name = "prog";
  tivora::Uebersetzung strecke(host, Geladene_Controller_Tabelle());
  struct Schritt {
    std::string programm, meldung;
  };
  const Schritt schritte[] = {
      {"PROGRAM P; DEVICE = ATMEGA8; VAR TWBR : BYTECONREG; BEGIN TWBR := 1; END P.\n", ""},
      {"PROGRAM P; DEVICE = ATMEGA328P; VAR TOIE0 : BYTECONREG; BEGIN TOIE0 := 1; END P.\n",
       "Der Name <TOIE0> ist in der Geraetedatei m328Pdef.inc kein Register, sondern eine Bitnummer mit dem Wert $00; "
       "ein BYTECONREG muss ein Register der Geraetedatei nennen"},
      {"PROGRAM P; DEVICE = ATMEGA8; VAR TWBR : BYTECONREG; BEGIN TWBR := 1; END P.\n", ""},
      {"PROGRAM P;\nDEVICE = ATMEGA328P;\nVAR MYREG : BYTECONREG;\nBEGIN\nASM;\n.equ MYREG = 0x00\nENDASM;\n"
       "MYREG := 1;\nEND P.\n",
       "Der Name <MYREG> hat im Assemblertext des Programms den Wert $00; an der I/O-Adresse $00 hat der ATMEGA328P "
       "kein Register"},
  };
  for (const Schritt& s : schritte) {
    SCOPED_TRACE(s.programm);
    ordner.schreiben("prog.pas", s.programm);
    const Uebersetzungs_Ergebnis e = strecke.Kompilieren(Uebersetzungs_Optionen{});
    EXPECT_EQ(strecke.Fehler().Fehlertext, s.meldung);
    EXPECT_EQ(e.Assembler_erfolgreich, s.meldung.empty());
  }
}

}  // namespace
}  // namespace tivora::test
