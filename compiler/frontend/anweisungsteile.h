// Where in the main source a debugger stop can stand: a marked empty line
// becomes a call of dbg, and that call stops the program only inside a
// statement part (between BEGIN and END of the program, a procedure, a
// function or an interrupt routine), outside an ASM block, outside a
// comment and where conditional compilation does not switch the line off.
// The precompiler refuses marks elsewhere at their line; the debugger's
// gutter does not offer those lines. Both decide here, with the lines
// switched off as the precompiler's switches find them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tivora {

enum class Zeilen_Ort {
  Anweisungsteil,    // between BEGIN and END: a stop works here
  Deklarationsteil,  // before the first BEGIN, between two routines, in VAR or CONST
  ASM_Block,         // between ASM and ENDASM
  Kommentar,         // inside a brace comment that spans lines
  Programmende,      // behind the END that closes the program
  Abgeschaltet,      // switched off by conditional compilation
};

// The place of every line, read as the scanner reads it (brace comments
// across lines, "//" to the line end, strings in single quotes, names
// without regard to case). A line's place is where the scan stands at its
// beginning. A line whose `abgeschaltet` flag is set is Abgeschaltet and
// is not read at all, as the scanner skips it; lines without a flag count
// as switched on.
std::vector<Zeilen_Ort> Zeilen_Orte(const std::vector<std::string>& zeilen,
                                    const std::vector<bool>& abgeschaltet = {});

// Why a stop cannot stand at that place, a short German phrase for the
// parentheses of a message ("hinter dem Programmende"); empty for a
// statement part.
std::string_view Ort_Grund(Zeilen_Ort ort);

}  // namespace tivora
