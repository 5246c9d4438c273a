// A name declared with a register type (BYTECONREG, WORDCONREG,
// BYTECONVAR, WORDCONVAR) checked against the selected controller, before
// any access to it is written. The name must be
//
//   a register of the controller's device include, or a name the include
//   gives a register ("GIMSK = GICR"): every access then chooses its
//   instruction by the register's address;
//   for a CONVAR, another symbol of the device include whose value is an
//   address of the SRAM (RAMEND); a bit number, a vector address or a size
//   of the include names no register, whatever its value;
//   or a name the program's own assembler text defines (a label, .equ,
//   .set, .def or #define in an ASM block of the program or its include
//   files) in a branch the assembler reads. Where its value can be
//   evaluated as the assembler evaluates it, a value from $00 to $3F is an
//   I/O address (a CONVAR reaches it at + $20) and a larger one a data
//   address, which a CONREG cannot reach; a working register (.def) is no
//   address. A value that cannot be evaluated keeps the instructions of
//   the type.
//
// Below the SRAM, in the I/O and the extended I/O space, every byte a name
// reaches must be a register of the include, whoever named it, and a
// 16-bit type of which SREG would be one byte is refused: the pair is read
// and written with interrupts held off, and giving SREG back afterwards
// would undo the write.
//
// Without a readable device include nothing can be told, and every name
// is taken as it is written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "compiler/codegen/assembler_namen.h"

namespace tivora {

struct Registerdeklaration {
  bool erlaubt = true;
  // Where the register lies in the data space (NT_REC::Datenadresse);
  // -1 when the type alone decides the instructions.
  int32_t Datenadresse = -1;
  bool IO_Name = false;  // the name stands for the I/O address (NT_REC::IO_Name)
  std::string Meldung;  // why it is refused (German)
};

// `name` (upper case) declared with the register type `typ` on the
// controller `controller` (its name in the DEVICE clause);
// `programmsymbol` tells how the program's assembler text defines a name
// (nullptr: not at all). It is asked only for a name the device include
// does not know, as reading the program's names means reading all its ASM
// blocks.
Registerdeklaration Register_deklarieren(
    const Assembler_Namen& geraet, const std::function<const Programmsymbol*(const std::string&)>& programmsymbol,
    std::string_view controller, std::string_view name, int32_t typ);

}  // namespace tivora
