/*
 * Checks the IDE's AVR_Befehle mnemonic list against a local table of sample operands. The first
 * test shows that every mnemonic occurs exactly once and that the list and the table hold the same
 * names. The second test writes each mnemonic into a small program of its own and runs the avra
 * assembler on it, so it needs an avra the process call can start. Because each program holds one
 * instruction, a failure names the mnemonic avra rejected.
 */
#include "ide/kern/avr_befehle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/prozess.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;

// An operand list each mnemonic takes, so it can be assembled.
const std::map<std::string, std::string>& Operanden() {
  // The operands only have to be accepted by the assembler; "m" refers to the label m placed
  // before the instruction, so branch, jump and call targets resolve. An empty string means the
  // instruction takes no operand. The map's keys also serve as the reference set for the first
  // test.
  static const std::map<std::string, std::string> o = {
      {"ADC", "r16, r17"},   {"ADD", "r16, r17"},   {"ADIW", "r24, 1"},    {"AND", "r16, r17"},
      {"ANDI", "r16, 1"},    {"ASR", "r16"},        {"BCLR", "0"},         {"BLD", "r16, 0"},
      {"BRBC", "0, m"},      {"BRBS", "0, m"},      {"BRCC", "m"},         {"BRCS", "m"},
      {"BREAK", ""},         {"BREQ", "m"},         {"BRGE", "m"},         {"BRHC", "m"},
      {"BRHS", "m"},         {"BRID", "m"},         {"BRIE", "m"},         {"BRLO", "m"},
      {"BRLT", "m"},         {"BRMI", "m"},         {"BRNE", "m"},         {"BRPL", "m"},
      {"BRSH", "m"},         {"BRTC", "m"},         {"BRTS", "m"},         {"BRVC", "m"},
      {"BRVS", "m"},         {"BSET", "0"},         {"BST", "r16, 0"},     {"CALL", "m"},
      {"CBI", "0x05, 0"},    {"CBR", "r16, 1"},     {"CLC", ""},           {"CLH", ""},
      {"CLI", ""},           {"CLN", ""},           {"CLR", "r16"},        {"CLS", ""},
      {"CLT", ""},           {"CLV", ""},           {"CLZ", ""},           {"COM", "r16"},
      {"CP", "r16, r17"},    {"CPC", "r16, r17"},   {"CPI", "r16, 1"},     {"CPSE", "r16, r17"},
      {"DEC", "r16"},        {"EICALL", ""},        {"EIJMP", ""},         {"ELPM", "r16, Z+"},
      {"EOR", "r16, r17"},   {"FMUL", "r16, r17"},  {"FMULS", "r16, r17"}, {"FMULSU", "r16, r17"},
      {"ICALL", ""},         {"IJMP", ""},          {"IN", "r16, 0x3F"},   {"INC", "r16"},
      {"JMP", "m"},          {"LD", "r16, X+"},     {"LDD", "r16, Y+1"},   {"LDI", "r16, 1"},
      {"LDS", "r16, 0x0200"},{"LPM", "r16, Z+"},    {"LSL", "r16"},        {"LSR", "r16"},
      {"MOV", "r16, r17"},   {"MOVW", "r16, r18"},  {"MUL", "r16, r17"},   {"MULS", "r16, r17"},
      {"MULSU", "r16, r17"}, {"NEG", "r16"},        {"NOP", ""},           {"OR", "r16, r17"},
      {"ORI", "r16, 1"},     {"OUT", "0x3F, r16"},  {"POP", "r16"},        {"PUSH", "r16"},
      {"RCALL", "m"},        {"RET", ""},           {"RETI", ""},          {"RJMP", "m"},
      {"ROL", "r16"},        {"ROR", "r16"},        {"SBC", "r16, r17"},   {"SBCI", "r16, 1"},
      {"SBI", "0x05, 0"},    {"SBIC", "0x05, 0"},   {"SBIS", "0x05, 0"},   {"SBIW", "r24, 1"},
      {"SBR", "r16, 1"},     {"SBRC", "r16, 0"},    {"SBRS", "r16, 0"},    {"SEC", ""},
      {"SEH", ""},           {"SEI", ""},           {"SEN", ""},           {"SER", "r16"},
      {"SES", ""},           {"SET", ""},           {"SEV", ""},           {"SEZ", ""},
      {"SLEEP", ""},         {"SPM", "Z+"},         {"ST", "X+, r16"},     {"STD", "Y+1, r16"},
      {"STS", "0x0200, r16"},{"SUB", "r16, r17"},   {"SUBI", "r16, 1"},    {"SWAP", "r16"},
      {"TST", "r16"},        {"WDR", ""},
  };
  return o;
}

TEST(AVR_Befehle, TheListHoldsEveryInstructionOnce) {
  std::map<std::string, int> gezaehlt;
  // Counts each entry of the list, so a duplicate shows up as a count above 1.
  for (std::string_view b : AVR_Befehle) ++gezaehlt[std::string(b)];
  for (const auto& [name, n] : gezaehlt) EXPECT_EQ(n, 1) << name;
  // A name of the table that is missing from the list has count 0 and fails here.
  for (const auto& [name, operanden] : Operanden()) EXPECT_EQ(gezaehlt.count(name), 1u) << name;
  // With every table name already found in the list, equal sizes leave no room for a list name the
  // table lacks.
  EXPECT_EQ(gezaehlt.size(), Operanden().size());
}

// Each mnemonic alone in a program, so a mnemonic avra does not know shows
// by name.
TEST(AVR_Befehle, EveryInstructionAssemblesWithAvra) {
  // The pid keeps parallel runs apart; the same source file is overwritten for every mnemonic.
  const fs::path ordner = fs::temp_directory_path() / ("tv_avr_befehle_" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  for (std::string_view b : AVR_Befehle) {
    const std::string name(b);
    const auto o = Operanden().find(name);
    // A list entry without sample operands stops the test, since no program could be written for
    // it.
    ASSERT_NE(o, Operanden().end()) << name;
    const fs::path datei = ordner / "befehl.asm";
    {
      std::ofstream aus(datei);
      // For BRNE this writes a program of .device, .cseg, .org 0, the line "m:" and then "BRNE m".
      aus << ".device ATmega2560\n.cseg\n.org 0\nm:\n        " << name << " " << o->second << "\n";
    }
    std::vector<std::string> ausgabe;
    const plattform::Prozess_Ergebnis e = plattform::Prozess_mit_Pipe_ausfuehren(
        ausgabe, ordner, "avra", {"-o", (ordner / "befehl.hex").string(), datei.string()});
    std::string text;
    for (const std::string& z : ausgabe) text += z + "\n";
    // Fails both when avra could not be started and when it exits with a nonzero status; the
    // message carries the mnemonic and avra's output.
    EXPECT_TRUE(e.gestartet && e.exit_status == 0) << name << "\n" << text;
  }
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace tivora
