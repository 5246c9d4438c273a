// Register definition files in tv_register: one per controller, named by the
// REG field of the controller table. A file is a VAR section that declares
// every I/O register of the controller under the name the assembler's device
// include gives it, so a program that includes the file can write
// PORTB := $20 and read x := PINB. Registers in the I/O space (below $40,
// reachable with IN and OUT) are BYTECONREG, registers in the extended I/O
// space (reachable only with LDS and STS) BYTECONVAR.
//
// The files are generated from the assembler's device includes by the tool
// tv_register_dateien (scripts/register_dateien.sh) and shipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tivora {

struct ATMEGA_Array_Record;

// One register of the device include.
struct IO_Register {
  std::string Name;
  // As the include writes it: the I/O address in the I/O space, otherwise
  // the data-space address.
  uint32_t Adresse = 0;
  bool im_IO_Bereich = false;  // IN and OUT reach it

  // The address in the data space, where the I/O space begins at $20.
  uint32_t Datenadresse() const { return im_IO_Bereich ? Adresse + 0x20 : Adresse; }
};

// Reads the section of I/O register definitions of a device include
// (".equ NAME = 0x.." lines, extended registers marked "MEMORY MAPPED").
// nullopt, with the reason in `fehler`, when the section is missing, holds a
// line of another form, names a register twice, or marks a register in a
// way its address contradicts.
std::optional<std::vector<IO_Register>> IO_Register_lesen(const std::vector<std::string>& include_zeilen,
                                                          std::string& fehler);

// The lines of the register file: a comment naming the controller and the
// include, then "VAR" and one declaration per register in address order,
// each with its address as a comment.
std::vector<std::string> Register_Datei_Zeilen(const ATMEGA_Array_Record& controller,
                                               const std::vector<IO_Register>& register_liste);

// Reads the controller's include (INC) from `include_ordner` and makes its
// register file lines; nullopt with the reason in `fehler`.
std::optional<std::vector<std::string>> Register_Datei_erzeugen(const ATMEGA_Array_Record& controller,
                                                                const std::filesystem::path& include_ordner,
                                                                std::string& fehler);

}  // namespace tivora
