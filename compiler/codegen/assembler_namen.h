// Names the assembler reads as its own. Variables, constants, arrays,
// procedures, functions and interrupt routines reach the assembler text
// under their own names; a name the assembler already knows would be read as
// that (the program counter) or refused as defined twice, far from the
// source. Such names are refused where they are declared.
//
// What counts was found by assembling each candidate as a label and as a
// constant: of the assembler's reserved words only PC is misread; register
// names (R0..R31, X, Y, Z and the .def names XL..ZH), instruction names and
// function names such as BYTE2 are read as the program's names. Every .equ,
// .set and #define symbol of the selected controller's device include
// clashes.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "compiler/codegen/assembler_umfang.h"
#include "tools/register_datei.h"

namespace tivora {

inline constexpr std::array<std::string_view, 1> ASSEMBLER_RESERVIERTE_NAMEN = {"PC"};

enum class Assembler_Belegung {
  frei,
  reserviert,    // a reserved word of the assembler
  Geraetedatei,  // a symbol of the device include
};

class Assembler_Namen {
 public:
  // Makes the device include `datei` the one names are checked against and
  // reads its symbols (kept while the same file stays selected). False when
  // it cannot be read; then only the reserved words count.
  bool Geraetedatei_waehlen(const std::filesystem::path& datei);
  // No device include selected (a new compilation before its DEVICE clause).
  void Geraetedatei_abwaehlen() { aktiv_ = false; }

  // How the assembler reads `name` (upper case, as the scanner hands it on).
  Assembler_Belegung Belegung(std::string_view name) const;

  // File name of the selected device include ("m8def.inc"); empty if none.
  std::string Geraetedatei_Name() const;

  // Flash, SRAM and EEPROM of the selected controller as its device
  // include gives them; all 0 when none is selected or it cannot be read.
  Speichergroessen Groessen() const { return aktiv_ ? groessen_ : Speichergroessen{}; }

  // The I/O register `name` (upper case) of the selected device include, as
  // its section of register definitions gives it; nullptr when the include
  // defines no register of that name or its register section cannot be read.
  const IO_Register* Register(std::string_view name) const;

 private:
  std::filesystem::path datei_;
  std::unordered_set<std::string> symbole_;
  Speichergroessen groessen_;
  std::unordered_map<std::string, IO_Register> register_;
  bool gelesen_ = false;
  bool aktiv_ = false;
};

// The symbols a device include defines with .equ, .set or #define, in upper
// case ("PORTB", "RAMEND", "_M8DEF_INC_"); .def register names are left out.
std::unordered_set<std::string> Geraetedatei_Symbole(std::string_view text);

}  // namespace tivora
