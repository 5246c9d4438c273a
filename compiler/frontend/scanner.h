// The scanner: precompiled lines into scanner items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/si_arr.h"

namespace tivora {

class Fehler_class;
class Compiler_Host;

// A "{" comment that no "}" closes up to the end of the input: all after
// it is comment. Where it opens, and its text from the "{" (a long one cut).
struct Offener_Kommentar {
  int32_t DATEI = 0;
  int32_t ZEILE = 0;
  int32_t SPALTE = 0;
  std::string Text;
};

// The message for such a comment.
std::string Offener_Kommentar_Text(const Offener_Kommentar& k);

class Scanner_class {
 public:
  Scanner_class(Fehler_class& fehler, Compiler_Host& host) : fehler_(fehler), host_(host) {}

  // Index of the next free item; after a scan the items are
  // 1 .. SI_ARR_SCAN_zaehler - 1 and the end item stands at SI_ARR_SCAN_zaehler.
  int32_t SI_ARR_SCAN_zaehler = 1;

  // After a scan: the comment still open at the end of the input, if any.
  // A program may end inside it (after its final "."); a parse that runs
  // out of items reports it.
  std::optional<Offener_Kommentar> Kommentar_offen;

  // Scans PRE_Liste into SI_ARR, assigns keyword codes and writes or deletes
  // the ".scn" listing.
  void Scanner(const std::vector<std::string>& PRE_Liste, SI_ARR_class& SI_ARR);

 private:
  Fehler_class& fehler_;
  Compiler_Host& host_;
};

// Token code of a name in upper case: its keyword's code, UT_Bezeichner_PAR
// for every other name.
int32_t Schluesselwort_Code(std::string_view name);

// How the scanner reads a text where the grammar wants one name (such as
// the program's name after PROGRAM): as that name, or not, and why not.
enum class Namenspruefung {
  gueltig,
  leer,
  fremdes_Zeichen,   // a character that is no ASCII letter, digit or "_"
  Ziffer_am_Anfang,
  zu_lang,           // more than MAX_BEZEICHNER_LAENGE characters
  Schluesselwort,    // a keyword of the language, in any letter case
};
Namenspruefung Name_pruefen(std::string_view name);

// One line of the ".scn" listing for item i.
std::string SCN_Zeile(const SI_ARR_class& SI_ARR, int32_t i);

}  // namespace tivora
