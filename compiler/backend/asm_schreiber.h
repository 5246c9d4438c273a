// Pieces of the assembly writer that are worth testing on their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tivora {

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

// The label of the halt loop that ends the main program.
std::string Halt_Marke(int32_t marken_zaehler);

}  // namespace tivora
