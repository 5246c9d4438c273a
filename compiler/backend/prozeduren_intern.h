// Helpers shared by the code of procedures, functions, calls and interrupt
// routines: register widths of the types, the type words of the comments,
// loads of literal values and the registers an assembler line changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/codegen/zwc_tabellen.h"

namespace tivora::prozeduren {

// Registers a parameter, local or result of the type occupies (its width);
// 0 for every type that cannot live in registers.
constexpr int32_t Registerbreite(int32_t typ) { return Typbreite(typ); }

// "Byte", "Word", "DWord" or "Currency" by width; empty for other types.
std::string_view Typwort(int32_t typ);

// "R" + n.
std::string Register(int32_t n);

// Number 0..31 of a register name ("R5", "r5", "ZL", ...); nothing for any
// other text.
std::optional<int32_t> Registernummer(std::string_view name);

// The bytes of a literal or constant value text in its normal form, least
// significant first, as assembler operands: one byte as written ("0x41",
// "'A'"), a WORD as LOW(value) and HIGH(value), a DWORD ("89ABCDEF") and a
// CURRENCY (decimal ten-thousandths, two's complement when negative) as
// "0x" + two hexadecimal digits per byte. Each entry carries the statement
// kind that loads it (LDI, or LDI with LOW/HIGH). Empty when the text does
// not fit the type.
struct Wertbyte {
  int32_t art;        // STM_LDI, STM_LDI_LOW or STM_LDI_HIGH
  std::string wert;   // operand S2
};
std::vector<Wertbyte> Wertbytes(std::string_view wert, int32_t typ);

// What one rendered assembler line changes: registers as bits 0..31 and
// RAMPZ as bit 32. A line that calls a label gives the label in `ziel`
// (its effect is the callee's). Unknown instructions change everything.
inline constexpr uint64_t kRAMPZ = uint64_t{1} << 32;
inline constexpr uint64_t kAlleRegister = 0xFFFFFFFFu;
struct Zeilenwirkung {
  uint64_t register_maske = 0;
  std::string ziel;  // label of RCALL/CALL
};
Zeilenwirkung Wirkung_der_Zeile(std::string_view zeile);

}  // namespace tivora::prozeduren
