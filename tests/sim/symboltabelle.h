// The symbols of an assembled program as the assembler lists them in its map
// file ("-m"): one line per symbol, "name <tab> kind <tab> hex <tab> decimal".
// Kinds: C for .equ constants (the device include's register addresses and
// bit numbers among them), V for .set variables, L for labels. A label's
// value counts in its segment: bytes in .dseg (the SRAM address) and .eseg,
// words in .cseg (the flash word address).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tivora::sim {

enum class Symbolart { Konstante, Variable, Marke };

struct Symbol {
  std::string name;
  Symbolart art = Symbolart::Konstante;
  uint32_t wert = 0;
};

class Symbol_Fehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Symboltabelle {
 public:
  Symboltabelle() = default;

  // Throws Symbol_Fehler naming the line of a malformed entry.
  static Symboltabelle aus_text(std::string_view text);
  static Symboltabelle aus_datei(const std::filesystem::path& datei);

  // The exact name first; otherwise the one entry equal apart from ASCII
  // letter case (the assembler's names are case-insensitive).
  std::optional<Symbol> suchen(std::string_view name) const;
  // As suchen, but a missing name throws Symbol_Fehler.
  Symbol holen(std::string_view name) const;

  const std::vector<Symbol>& alle() const { return symbole_; }

 private:
  std::vector<Symbol> symbole_;
};

}  // namespace tivora::sim
