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
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "compiler/codegen/assembler_umfang.h"
#include "tools/register_datei.h"

namespace tivora {

inline constexpr std::array<std::string_view, 1> ASSEMBLER_RESERVIERTE_NAMEN = {"PC"};

// Labels of the generated program. The code head jumps to MARKE_START, the
// variable table begins at MARKE_VARIABLENTABELLE, a string literal in
// flash is MARKE_KONSTANTEN_STRING + its place in the list (from 0), and
// every other label the code generator makes is numbered: "M_" + one of
// MARKEN_TAGS + "_0" + a running number from 1 (ENDE names the halt loop
// after the main program). The run-time routine files in tv_asm_up define
// labels of their own (Laufzeit_Marken).
inline constexpr std::string_view MARKE_START = "RESET";
inline constexpr std::string_view MARKE_VARIABLENTABELLE = "DBG_ANFANG_VAR_TABELLE";
inline constexpr std::string_view MARKE_KONSTANTEN_STRING = "M_CONST_STRING_";
inline constexpr std::array<std::string_view, 9> MARKEN_TAGS = {
    "IF", "WHILE", "LOOP", "FTD", "CASE", "VERGL", "PRG_VAR_STRING", "PRG_CONST_STRING", "ENDE"};

// The part of a device include a symbol is defined in, by the heading
// above its line ("; ***** BIT DEFINITIONS ****"); the headings of the
// single peripherals inside a part ("; ***** SPI ****") do not end it.
enum class Geraeteabschnitt : uint8_t {
  unbekannt,       // before the first heading, or none the reader knows
  Geraet,          // the device and its signature bytes
  Register,        // the I/O registers
  Bits,            // the bit numbers of the registers
  Lock_Bits,       // the bit numbers of the lock byte
  Fuses,           // the bit numbers of the fuse bytes
  Speicher,        // sizes and ends of the memories
  Bootloader,      // the boot sections in flash
  Vektoren,        // the interrupt vectors
};

// Names a symbol is followed through to its register ("GIMSK = GICR");
// more would be a cycle.
inline constexpr int REGISTER_VERWEISE = 8;

enum class Assembler_Belegung {
  frei,
  reserviert,       // a reserved word of the assembler
  Programmmarke,    // a label the generated program defines
  Geraetedatei,     // a symbol of the device include
};

class Assembler_Namen {
 public:
  // Makes the device include `datei` the one names are checked against and
  // reads its symbols, afresh for every compilation: the assembler reads the
  // file as it is then. False when it cannot be read; then only the
  // reserved words count.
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

  // The values of the selected device include's symbols; none when none is
  // selected.
  std::shared_ptr<const Geraetesymbole> Werte() const { return aktiv_ ? werte_ : nullptr; }

  // The I/O register `name` (upper case) of the selected device include, as
  // its section of register definitions gives it, or the register a
  // symbol of the include names ("GIMSK = GICR ; For compatibility");
  // nullptr when `name` is no register or the section cannot be read.
  const IO_Register* Register(std::string_view name) const;

  // Whether the selected device include was read with its section of
  // register definitions: only then can a name be told to be no register.
  bool Register_bekannt() const { return aktiv_ && gelesen_ && !register_.empty(); }

  // Whether the selected device include defines a register at the data
  // address `datenadresse` (an I/O register at its I/O address + $20).
  bool Register_an(int64_t datenadresse) const { return aktiv_ && registeradressen_.contains(datenadresse); }

  // Whether the selected device include defines `name` (upper case) with
  // .equ, .set or #define.
  bool Ist_Symbol(std::string_view name) const;

  // The number an .equ or .set symbol of the selected device include
  // stands for, its expression evaluated with the include's other symbols
  // as the assembler does; nullopt for a #define, a value that cannot be
  // evaluated or no symbol.
  std::optional<int64_t> Symbolwert(std::string_view name) const;

  // The part of the selected device include whose .equ or .set line
  // defines `name` (upper case) last.
  Geraeteabschnitt Abschnitt(std::string_view name) const;

  // The first data address of the SRAM: SRAM_START of the selected device
  // include, or the address after its last register where it has none.
  int64_t SRAM_Anfang() const;

 private:
  std::filesystem::path datei_;
  std::unordered_set<std::string> symbole_;
  Speichergroessen groessen_;
  std::shared_ptr<const Geraetesymbole> werte_;
  std::unordered_map<std::string, IO_Register> register_;
  std::unordered_set<int64_t> registeradressen_;
  bool gelesen_ = false;
  bool aktiv_ = false;
};

// The symbols a device include defines with .equ, .set or #define, in upper
// case ("PORTB", "RAMEND", "_M8DEF_INC_"); .def register names are left out.
std::unordered_set<std::string> Geraetedatei_Symbole(std::string_view text);

// The labels ("NAME:" at the start of a line) and the .equ, .set and
// #define symbols of an assembler text, in upper case.
std::unordered_set<std::string> Marken_und_Symbole(std::string_view text);

// Every name an assembler text defines: its labels and symbols as
// Marken_und_Symbole gives them and its .def register names, in upper case.
std::unordered_set<std::string> Definierte_Namen(std::string_view text);

// The names an assembler text defines that a count of its lines does not
// follow: its labels and its .def and #define names, in upper case (the
// count keeps .equ and .set symbols itself, where they stand).
std::unordered_set<std::string> Namen_ohne_Zahlenwert(std::string_view text);

// Whether an assembler text reads another file (.include, #include), which
// may define any name.
bool Liest_Dateien(std::string_view text);

// How an assembler text defines one name, by the branches the assembler
// reads.
struct Programmsymbol {
  enum class Art : uint8_t {
    Zahl,             // .equ or .set once, with the value `wert`
    Arbeitsregister,  // .def: a working register
    unbestimmt,       // a label, #define, a value that cannot be evaluated,
                      // a definition the assembler may or may not read or
                      // more than one
    ausgelassen,      // only in branches the assembler leaves out
  };
  Art art = Art::unbestimmt;
  int64_t wert = 0;
  // With Zahl: the name the definition gives the value of, when its
  // expression is one name and nothing more (".equ MYREG = PORTB"), in
  // upper case; empty otherwise.
  std::string verweis;
};

// Every name an assembler text defines (the names of Definierte_Namen),
// read line by line as the assembler reads them: conditions are evaluated
// with the text's own symbols and those of `geraet` (may be null), and an
// ".ifdef" of a name that `definierbar` says nothing defines is taken as
// not defined (see Umfang_Zaehler).
std::unordered_map<std::string, Programmsymbol> Programmsymbole(std::string_view text, const Geraetesymbole* geraet,
                                                                Umfang_Zaehler::Namenspruefung definierbar);

// Labels and symbols of every run-time routine file in the program
// folder's tv_asm_up, read once per folder; empty when there is none.
const std::unordered_set<std::string>& Laufzeit_Marken();

// Whether `name` (upper case) is a label the generated program may define:
// MARKE_START, MARKE_VARIABLENTABELLE, a numbered label or a string
// literal's label as the code generator makes them, or a label of a
// run-time routine file. A near name that the numbering never makes
// ("M_IF", "M_IF_00", "M_CONST_STRING_01", "RESET1") is not one.
bool Ist_Programmmarke(std::string_view name);

}  // namespace tivora
