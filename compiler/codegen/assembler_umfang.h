// How much room assembler text takes in the controller's memories, counted
// line by line as the assembler would place it, and how much room the
// selected controller has. The writer uses the counts to choose between the
// short and the long form of a jump and to refuse a program that cannot fit
// before the assembler runs.
#pragma once

#include <cstdint>
#include <string_view>

namespace tivora {

// A count for text the assembler may place anywhere (".ORG", a macro, an
// included file): more words than any controller's flash holds.
inline constexpr int64_t UMFANG_UNBEGRENZT = int64_t{1} << 24;

// Room some lines take: flash words as at least counted and at most
// possible, data-segment and EEPROM bytes as at least counted.
struct Umfang {
  int64_t worte = 0;
  int64_t worte_max = 0;
  int64_t sram = 0;
  int64_t eeprom = 0;

  Umfang& operator+=(const Umfang& u) {
    worte += u.worte;
    worte_max += u.worte_max;
    sram += u.sram;
    eeprom += u.eeprom;
    return *this;
  }
};

// Flash words of one instruction: 2 for LDS, STS, JMP and CALL, 1 for every
// other instruction of the AVR set, 0 for a word that is none.
int32_t Befehlsworte(std::string_view mnemonic);

// Counts lines in the order the assembler reads them. It follows the
// segment directives; lines under a condition, inside a macro or where
// code may overlap (".OVERLAP") count only towards the upper bound, and what cannot be counted at all (".ORG", a
// macro call, ".INCLUDE") makes the upper bound unlimited. Every count is
// thus a sound lower and upper bound of what the assembler will place.
class Umfang_Zaehler {
 public:
  void zeile(std::string_view zeile);
  const Umfang& umfang() const { return umfang_; }
  // Back to the code segment with nothing counted.
  void zuruecksetzen() { *this = Umfang_Zaehler{}; }

 private:
  enum class Segment : uint8_t { Code, Daten, EEPROM };
  void daten(std::string_view direktive, std::string_view operanden);
  void Bytes_anrechnen(int64_t bytes, bool sicher);

  Umfang umfang_;
  Segment segment_ = Segment::Code;
  int32_t bedingt_ = 0;  // depth of conditional and macro blocks
};

// The room of the selected controller in bytes, read from its device
// include; 0 where the file does not say.
struct Speichergroessen {
  int64_t Flash = 0;
  int64_t SRAM = 0;
  int64_t EEPROM = 0;
};

// Reads FLASHEND (a word address), SRAM_SIZE (or RAMEND and SRAM_START) and
// E2END (or EEPROMEND) from the text of a device include.
Speichergroessen Speichergroessen_lesen(std::string_view text);

}  // namespace tivora
