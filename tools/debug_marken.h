// The debugger's switch and line marks, shared by the debugger window (which
// owns them), the main editor's gutter (which fills and toggles the marks)
// and the compiler (whose precompiler turns each marked line into a stop).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/anweisungsteile.h"
#include "compiler/frontend/compilerschalter.h"

namespace tivora {

// One mark per line of the main source.
enum class Zeilen_Marke : char {
  Code = 'a',     // a line with code: cannot be marked
  Leer = 'b',     // an empty line that can be marked
  Markiert = 'c', // an empty line marked as a stop point
  Gesperrt = 'd', // an empty line where the program cannot stop: cannot be marked
};

// What a click on a gutter line did.
enum class Marken_Klick {
  ignoriert,   // no entry for that line (list never built, or lines added since)
  abgelehnt,   // a code line: refused
  gesperrt,    // an empty line where the program cannot stop: refused (Sperrgrund says why)
  markiert,    // an empty line became a stop point
  aufgehoben,  // a stop point became an empty line again
};

class Debug_Marken {
 public:
  bool DBG_aktiv = false;
  // One character per line of the main source, index = 0-based line.
  std::string Debug_Zeilen;

  // Rebuilds the marks from the main source: every line unmarked; a line
  // that holds nothing but blanks and control characters is 'b' inside a
  // statement part and 'd' elsewhere (also where conditional compilation
  // switches it off), any other line 'a'. `lesen` reads the include files
  // the source names, for the symbols they define, as the compiler will.
  void Debug_Zeilen_eintragen(const std::vector<std::string>& zeilen, const INC_Leser& lesen = {});

  // Toggles the stop point on line `zeile` (1-based).
  Marken_Klick Umschalten(int32_t zeile);

  // The mark of a 1-based line; Code for a line without entry.
  Zeilen_Marke Marke(int32_t zeile) const;

  // Why the program cannot stop at a 1-based 'd' line (a short German
  // phrase, "hinter dem Programmende", "durch einen Compilerschalter
  // abgeschaltet"); empty for every other line.
  std::string_view Sperrgrund(int32_t zeile) const;

 private:
  std::vector<Zeilen_Ort> orte_;  // of the lines at the last rebuild
};

// True when the line holds nothing but blanks and control characters.
bool Ist_Leerzeile(const std::string& zeile);

}  // namespace tivora
