// How much room assembler text takes in the controller's memories, counted
// line by line as the assembler would place it, and how much room the
// selected controller has. The writer uses the counts to choose between the
// short and the long form of a jump and to refuse a program that cannot fit
// before the assembler runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

// Values of assembler symbols by their upper-case names.
using Symbolwerte = std::unordered_map<std::string, int64_t>;

// The value of an assembler expression as the assembler computes it:
// numbers (decimal, "0x" or "$" hexadecimal, "0b" binary, a character
// between single quotes), symbols of `symbole`, parentheses and the
// operators of C (unary - ~ !, * / %, + -, << >>, comparisons, & ^ |, &&
// ||), in signed 32-bit numbers that wrap as the assembler's do (a number
// or result beyond 32 bits keeps its low 32 bits, so "0xFFFFFFFF" is -1).
// Nothing when it holds anything else (a function such as LOW(), a label,
// an unknown name) or divides by zero.
std::optional<int64_t> Ausdruck_werten(std::string_view ausdruck, const Symbolwerte& symbole);

// The name and the expression of an ".equ" or ".set" line
// (".equ NAME = expression ; comment"), each without the blanks around it,
// the expression without its comment; none for any other line.
std::optional<std::pair<std::string_view, std::string_view>> Symboldefinition(std::string_view zeile);

// The symbols of one device include, each read from its text when it is
// first asked for: a program asks for a few of them, if any. A symbol's
// value is that of its last ".equ" or ".set" line, evaluated with the
// file's other symbols. One compile at a time asks.
class Geraetesymbole {
 public:
  explicit Geraetesymbole(std::string text) : text_(std::move(text)) {}
  // The value of the symbol `name` (upper case); none when the file does
  // not define it or its value cannot be evaluated.
  std::optional<int64_t> Wert(const std::string& name) const;
  // The expression of the last ".equ" or ".set" line of `name`, without
  // its comment and the blanks around it; none when the file has none.
  std::optional<std::string_view> Ausdruck(std::string_view name) const;
  // The file's text.
  std::string_view Text() const { return text_; }

 private:
  std::string text_;
  mutable Symbolwerte bekannt_;
  mutable std::unordered_set<std::string> ohne_wert_;  // asked for, no value (or being read)
};

// Counts lines in the order the assembler reads them. It follows the
// segment directives and evaluates what it can: the symbols the text
// defines with ".equ" and ".set" (and those of the device include, when
// given), the conditions of ".if", ".elif", ".else", ".ifdef" and
// ".ifndef", the addresses of ".org" and the sizes of ".byte". A branch the
// assembler leaves out counts nothing. Lines under a condition it cannot
// evaluate, inside a macro or where code may overlap (".OVERLAP") count
// only towards the upper bound, and what cannot be counted at all (".ORG",
// a macro call, ".INCLUDE") makes the upper bound unlimited. Every count is
// thus a sound lower and upper bound of what the assembler will place: the
// lower bound of each memory is the larger of the sum of what it places
// and the highest address it reaches after an ".org" it could evaluate.
class Umfang_Zaehler {
 public:
  // Whether a name (upper case) may be defined where the text asks for it
  // with ".ifdef" or ".ifndef". A name of no value for which it says no is
  // one the assembler does not know there.
  using Namenspruefung = std::function<bool(const std::string&)>;

  Umfang_Zaehler() = default;
  // `geraet`: the symbols of the device include the text includes first;
  // it must outlive the counter. Without `definierbar` a name of no value
  // may be defined.
  explicit Umfang_Zaehler(const Geraetesymbole* geraet, Namenspruefung definierbar = {})
      : geraet_(geraet), definierbar_(std::move(definierbar)) {}

  // Whether the assembler reads the next line: for sure, perhaps (under a
  // condition that cannot be evaluated, in a macro definition, in code
  // that may overlap) or not at all.
  enum class Lesart : uint8_t { gelesen, vielleicht, ausgelassen };
  Lesart lesart() const { return aus_ > 0 ? Lesart::ausgelassen : sicher() ? Lesart::gelesen : Lesart::vielleicht; }
  // The value of the symbol `name` (upper case) after the lines so far, as
  // far as it can be told.
  std::optional<int64_t> Symbolwert(const std::string& name) const { return Symbol(name); }

  void zeile(std::string_view zeile);
  // Lines of instructions and labels only that take `worte` flash words,
  // counted elsewhere, placed as zeile() would place them.
  void anrechnen(int64_t worte) {
    if (aus_ > 0) return;
    if (sicher()) setzen(platz_[static_cast<std::size_t>(Segment::Code)], worte);
    worte_max_ += worte;
  }
  Umfang umfang() const;
  // Back to the code segment with nothing counted and no symbol of its own.
  void zuruecksetzen() { *this = Umfang_Zaehler{geraet_, definierbar_}; }

 private:
  enum class Segment : uint8_t { Code, Daten, EEPROM };
  // An open block: a branch of a condition, a macro definition, code that
  // may overlap.
  enum class Block : uint8_t {
    Ja,            // the assembler reads this branch
    Nein,          // it skips this branch; a later one may be read
    Vorbei,        // a branch was read, the rest are skipped
    Aus,           // inside a skipped branch: skipped whole
    Offen,         // a condition that cannot be evaluated
    Makro,         // a macro definition
    Ueberlappung,  // .OVERLAP
  };
  // Room in one memory: units (words or bytes) counted, the place of the
  // next one (from the memory's start) while known, the highest end seen.
  struct Platz {
    int64_t summe = 0;
    int64_t stelle = 0;
    bool stelle_bekannt = true;
    int64_t ende = 0;
    int64_t belegt() const { return summe > ende ? summe : ende; }
  };

  Platz& platz() { return platz_[static_cast<std::size_t>(segment_)]; }
  bool sicher() const { return offen_ == 0 && makro_ == 0 && ueberlappung_ == 0; }
  static void setzen(Platz& p, int64_t einheiten) {
    p.summe += einheiten;
    if (p.stelle_bekannt) {
      p.stelle += einheiten;
      if (p.stelle > p.ende) p.ende = p.stelle;
    }
  }
  void daten(std::string_view direktive, std::string_view operanden);
  void Bytes_anrechnen(int64_t bytes, bool bekannt);
  void oeffnen(Block b);
  void schliessen();
  void Bedingung(std::string_view direktive, std::string_view operanden);
  void Sonst(bool mit_bedingung, std::string_view operanden);
  void Symbol_setzen(std::string_view operanden, bool set);
  void org(std::string_view operanden);
  // Code that may place anything anywhere and change every .set symbol
  // (a macro call, an included file).
  void Unbekanntes_einbeziehen();
  std::optional<int64_t> werten(std::string_view ausdruck) const;
  std::optional<int64_t> Symbol(const std::string& name) const;

  Segment segment_ = Segment::Code;
  Platz platz_[3];
  int64_t worte_max_ = 0;
  std::vector<Block> bloecke_;
  int32_t aus_ = 0;           // open blocks of the kinds Nein, Vorbei and Aus
  int32_t offen_ = 0;         // ... Offen
  int32_t makro_ = 0;         // ... Makro
  int32_t ueberlappung_ = 0;  // ... Ueberlappung
  // The text's own symbols: a value, or none where it cannot be told
  // (then it hides a device symbol of that name).
  std::unordered_map<std::string, std::optional<int64_t>> symbole_;
  std::unordered_set<std::string> set_symbole_;  // defined by .set
  const Geraetesymbole* geraet_ = nullptr;
  Namenspruefung definierbar_;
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
