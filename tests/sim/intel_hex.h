// Reader for Intel HEX images as the assembler writes them (".hex" for the
// flash, ".eep" for the EEPROM).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tivora::sim {

// A run of bytes at consecutive byte addresses.
struct Hex_Block {
  uint32_t adresse = 0;
  std::vector<uint8_t> daten;
};

class Hex_Fehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes the records (data, end, extended segment and linear address; the
// start-address records are ignored). Adjacent data records are merged into
// one block; blocks come sorted by address. Throws Hex_Fehler naming the line
// on a malformed record, a wrong checksum, overlapping data or a missing end
// record.
std::vector<Hex_Block> Hex_dekodieren(std::string_view text);

// Reads and decodes a file; the message of a Hex_Fehler starts with its name.
std::vector<Hex_Block> Hex_lesen(const std::filesystem::path& datei);

}  // namespace tivora::sim
