// The assembly writer: turns the code generator's tables and statements into
// the ".asm" file beside the main source. It reads the tables and changes
// nothing in them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {

class Arten_Worte;
class Compiler_Host;
class ZWC_Tabellen;
struct Ausgabe_Kontext;

class ASM_Schreiber {
 public:
  // Lines of the last ".asm" file written, kept when ASM_Liste_behalten is
  // set. A program that only needs the file (tivc) turns it off: the lines
  // then go to the file in pieces and a large program's text is never held
  // whole.
  std::vector<std::string> ASM_Liste;
  bool ASM_Liste_behalten = true;

  // Writes source_path/source_name + ".asm" from `tabellen` (NAME_TAB,
  // VAR_ARRAY_LIS, STM_TAB, the runtime routines the statements call,
  // PROC_LISTE, CONST_STRING_Liste, CONST_ARRAY_LIS, ISR_LISTE and the
  // device data), the program's name and the precompiled lines that inline
  // assembler blocks copy. In debugger mode the host's variable list is
  // filled. Errors are reported through the tables' error record, at the
  // parser's current item.
  void Start_ZWC(const ZWC_Tabellen& tabellen, std::string_view programmname,
                 const std::vector<std::string>& pre_liste, Compiler_Host& host);
};

// Longest string literal a length byte can count.
inline constexpr std::size_t MAX_STRING_LITERAL = 255;

// The ".db" line of a string in flash: the length byte, then the characters,
// padded with one blank to an even number of bytes. Characters the assembler
// cannot take between double quotes (the double quote itself, the
// backslash, control characters and bytes from 0x80) are written as numbers.
std::string DB_Zeichenkette(std::string_view text);

// The ".equ" line of a constant; constants that have no numeric value
// (strings, characters of more than one letter) become a comment line.
std::string EQU_Zeile(std::string_view name, std::string_view wert, int32_t typ,
                      std::string_view typname);

// For each statement of the list (indexed as STM_TAB), whether its jump
// needs the long form JMP because RJMP cannot reach its label. Distances
// are counted with the most room each statement may take (`worte` for the
// kinds of instructions only; inline assembler that cannot be counted
// takes unlimited room), and a jump that becomes long moves what follows
// it, so the count repeats until no jump changes; jumps only ever grow, so
// it ends. Only jumps that miss their label with every jump long take part
// in the repeats: the others reach it in any case. A controller without
// JMP (`JMP_Sprungdistanz` 1) keeps every jump short: RJMP reaches its
// whole flash.
std::vector<uint8_t> Weite_Spruenge(const ZWC_Tabellen& tabellen, const Ausgabe_Kontext& k,
                                    const Arten_Worte& worte);

// The label of the halt loop that ends the main program.
std::string Halt_Marke(int32_t marken_zaehler);

}  // namespace tivora
