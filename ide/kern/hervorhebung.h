// The editors' keyword-list highlighting as plain logic: three word lists
// (keywords, constants, objects) and a comment style per kind of text, and a
// line splitter that says which part of a line gets which style. The editor
// windows only turn the parts into colours.
//
// A word is a run of letters, digits and "_" and is matched without regard
// to letter case, so "END;", "r16,", ".ORG" and "<RB_prog>" all find their
// word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {

// What a part of a line is.
enum class Wortart : uint8_t {
  Normal,
  Schluesselwort,
  Konstante,
  Objekt,
  Kommentar,
};

enum class Kommentarart : uint8_t {
  Klammern,   // { ... }, also over several lines
  Semikolon,  // ; to the end of the line
};

// A sorted list of upper-case words without duplicates.
class Wortliste {
 public:
  Wortliste() = default;
  // Takes the words in upper case, sorts them and drops duplicates and
  // empty words.
  explicit Wortliste(std::vector<std::string> woerter);

  bool Enthaelt(std::string_view wort) const;  // without regard to case
  const std::vector<std::string>& Woerter() const { return woerter_; }

 private:
  std::vector<std::string> woerter_;
};

struct Wortlisten {
  Wortliste Schluesselwoerter;
  Wortliste Konstanten;
  Wortliste Objekte;
  Kommentarart Kommentar = Kommentarart::Semikolon;
  // Whether the editor folds blocks by Blocktiefe_Aenderung (source text).
  bool Bloecke_falten = false;

  // The kind of a word: keyword before constant before object.
  Wortart Art(std::string_view wort) const;
};

// One styled part of a line, in bytes.
struct Textabschnitt {
  std::size_t anfang;
  std::size_t laenge;
  Wortart art;
};

// Splits one line (without its line end) into styled parts; plain text
// between them is not listed. `im_kommentar` carries an open brace comment
// from the line before and is updated for the next line.
std::vector<Textabschnitt> Zeile_zerlegen(std::string_view zeile, const Wortlisten& listen,
                                          bool& im_kommentar);

// How a line of source text changes the block depth that the editor folds
// by: +1 for each BEGIN, FOR, LOOP, IF, WHILE, CASE and ASM, -1 for each
// END, ENDFOR, ENDLOOP, ENDIF, ENDWHILE, ENDCASE and ENDASM among the
// line's keyword parts (`teile` from Zeile_zerlegen, so words in comments
// and strings do not count); a brace comment left open at the line's end
// opens a block (`kommentar_danach`), one that ends on the line after
// starting on an earlier one (`kommentar_davor`) closes it.
int Blocktiefe_Aenderung(std::string_view zeile, const std::vector<Textabschnitt>& teile,
                         bool kommentar_davor, bool kommentar_danach);

// The word lists of the three highlighters.
//   source: the keyword table, the type names "ADDRESS" ... "WORDCONVAR"
//           and CURRENCY, the controller names;
//   assembler: the AVR instructions, directives and functions, registers;
//   trace: the token names and rule-block names of the compiler.
Wortlisten PAS_Wortlisten(const std::vector<std::string>& controller_namen);
Wortlisten ASM_Wortlisten();
Wortlisten LST_Wortlisten();

// The printable names without their angle brackets, in upper case and
// sorted: token codes 0..220 (codes without a name left out) and rule
// blocks 0..130.
std::vector<std::string> UT_Namen_Liste();
std::vector<std::string> RB_Namen_Liste();

}  // namespace tivora
