// Reading and writing the controller's I/O registers that the register types
// name (BYTECONREG, WORDCONREG, BYTECONVAR, WORDCONVAR). The declaration
// keeps the address the name reaches (NT_REC::Datenadresse), wherever it is
// known; every access chooses the instruction that reaches that address:
//
//   I/O address $00..$1F   IN and OUT; a single bit with SBI and CBI
//   I/O address $20..$3F   IN and OUT; a single bit by IN, SBR/CBR, OUT
//   extended I/O ($60 up)  LDS and STS on the data address
//
// A name stands for an I/O address (a register of the I/O space in the
// include, a program's own number from $00 to $3F) or for a data address.
// A CONVAR is always read and written with LDS and STS; on a name of an I/O
// address that is the name + $20. A name whose value cannot be told (a
// program's own symbol the compiler cannot evaluate) keeps the
// instructions of its type: IN/OUT and SBI/CBI for a CONREG, LDS/STS for a
// CONVAR. Which names a declaration accepts is registerdeklaration.h's.
//
// The controller's 16-bit registers pass their high byte through one
// temporary register shared by all of them: reading the low byte latches the
// high byte, writing the low byte commits the pair. A WORDCONREG or
// WORDCONVAR is therefore read low byte first and written high byte first,
// and interrupts are held off around the pair, so that no interrupt routine
// uses the temporary register in between. SREG waits in R20 meanwhile (so
// no pair may include SREG itself; the declaration refuses one): the
// factors of an expression on a 16-bit register have at most two bytes each
// and lie in R16..R19.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/codegen/statement_arten.h"
#include "compiler/codegen/zwc_tabellen.h"

namespace tivora::registerzugriff {

// Holds SREG while interrupts are held off.
inline constexpr std::string_view kSREG_Kopie = "R20";

// How one byte of a register is reached.
struct Registerbyte {
  // Operand of the access: the register's name, "+k" for byte k, and "+0x20"
  // when a register of the I/O space is addressed in the data space.
  std::string adresse;
  bool io = false;          // IN and OUT reach it (adresse is an I/O address)
  bool bitbefehle = false;  // SBI and CBI reach it as well
};

// Byte k (0 = low byte) of the register-type variable `name` of type `typ`.
Registerbyte Register_Byte(const ZWC_Tabellen& z, std::string_view name, int32_t typ, int32_t k);

// One byte of the register into `ziel`; `io_art` is the kind of the IN.
template <typename Aus>
void Byte_lesen(Aus& aus, const Registerbyte& b, std::string_view ziel, int32_t io_art = STM_IN_byte) {
  if (b.io) {
    aus(io_art, b.adresse, ziel);
  } else {
    aus(STM_LDS, b.adresse, ziel);
  }
}

// `quelle` into one byte of the register.
template <typename Aus>
void Byte_schreiben(Aus& aus, const Registerbyte& b, std::string_view quelle) {
  aus(b.io ? STM_OUT : STM_STS, quelle, b.adresse);
}

// `zugriff()` with interrupts held off: SREG kept, CLI, and SREG back
// afterwards, which restores the interrupt flag as it was.
template <typename Aus, typename Zugriff>
void Interrupts_angehalten(Aus& aus, Zugriff zugriff) {
  aus(STM_IN_byte, "SREG", kSREG_Kopie);
  aus(STM_CLI, {}, {});
  zugriff();
  aus(STM_OUT, kSREG_Kopie, "SREG");
}

// The 16-bit register `name` into `low`:`high`: the low byte first, then
// the high byte it latched. Interrupts must be held off.
template <typename Aus>
void Paar_lesen(Aus& aus, const ZWC_Tabellen& z, std::string_view name, int32_t typ, std::string_view low,
                std::string_view high) {
  Byte_lesen(aus, Register_Byte(z, name, typ, 0), low, STM_IN_word);
  const Registerbyte b1 = Register_Byte(z, name, typ, 1);
  if (b1.io) {
    aus(STM_IN_high, name, high);  // IN high, name+1
  } else {
    aus(STM_LDS, b1.adresse, high);
  }
}

// `low`:`high` into the 16-bit register `name`: the high byte first, the
// low byte commits the pair. Interrupts must be held off.
template <typename Aus>
void Paar_schreiben(Aus& aus, const ZWC_Tabellen& z, std::string_view name, int32_t typ, std::string_view low,
                    std::string_view high) {
  Byte_schreiben(aus, Register_Byte(z, name, typ, 1), high);
  Byte_schreiben(aus, Register_Byte(z, name, typ, 0), low);
}

}  // namespace tivora::registerzugriff
