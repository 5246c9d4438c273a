/*
 * Decodes Intel HEX text line by line into blocks of contiguous bytes, checking each record's
 * shape, length and checksum and following segment and linear base addresses. Data records extend
 * the previous block when they continue it; after the end record, blocks are sorted by address,
 * overlaps are rejected and touching blocks are merged. Hex_lesen reads a file whole and prefixes
 * any error with its path.
 */
#include "tests/sim/intel_hex.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tivora::sim {

namespace {

int hex_ziffer(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// zeile is 1-based and counts blank lines too, so it matches the line number an editor shows.
[[noreturn]] void fehler(size_t zeile, const std::string& text) {
  throw Hex_Fehler("Zeile " + std::to_string(zeile) + ": " + text);
}

}  // namespace

std::vector<Hex_Block> Hex_dekodieren(std::string_view text) {
  std::vector<Hex_Block> bloecke;
  // Set by records of type 02 and 04 and added to each data record's 16-bit offset.
  uint32_t basis = 0;
  bool ende = false;
  size_t zeile = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view z = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++zeile;
    while (!z.empty() && (z.back() == '\r' || z.back() == ' ' || z.back() == '\t')) z.remove_suffix(1);
    if (z.empty()) continue;
    if (ende) fehler(zeile, "Daten nach dem Endesatz");
    if (z.front() != ':') fehler(zeile, "Satz beginnt nicht mit ':'");
    z.remove_prefix(1);
    // Five bytes at least: count, two address bytes, type and checksum, that is ten hex digits
    // after the colon.
    if (z.size() % 2 != 0 || z.size() < 10) fehler(zeile, "Satz hat eine falsche Länge");
    std::vector<uint8_t> b(z.size() / 2);
    for (size_t i = 0; i < b.size(); ++i) {
      const int h = hex_ziffer(z[2 * i]), l = hex_ziffer(z[2 * i + 1]);
      if (h < 0 || l < 0) fehler(zeile, "ungültige Hexziffer");
      b[i] = static_cast<uint8_t>(h * 16 + l);
    }
    const size_t laenge = b[0];
    // A record with count 2 must hold 7 bytes: 2 data bytes plus the 5 framing bytes.
    if (b.size() != laenge + 5) fehler(zeile, "Längenangabe passt nicht zum Satz");
    uint8_t summe = 0;
    for (uint8_t x : b) summe = static_cast<uint8_t>(summe + x);
    // All bytes including the checksum must sum to 0 modulo 256.
    if (summe != 0) fehler(zeile, "Prüfsumme falsch");
    const uint32_t versatz = (uint32_t{b[1]} << 8) | b[2];
    const uint8_t art = b[3];
    const uint8_t* daten = b.data() + 4;
    switch (art) {
      case 0x00: {
        const uint32_t adresse = basis + versatz;
        // A record starting exactly where the last block ends is appended to it; an empty data
        // record never starts a block of its own.
        if (!bloecke.empty() && bloecke.back().adresse + bloecke.back().daten.size() == adresse) {
          bloecke.back().daten.insert(bloecke.back().daten.end(), daten, daten + laenge);
        } else if (laenge > 0) {
          bloecke.push_back({adresse, std::vector<uint8_t>(daten, daten + laenge)});
        }
        break;
      }
      case 0x01:
        ende = true;
        break;
      case 0x02:
        if (laenge != 2) fehler(zeile, "Segmentadresse braucht zwei Bytes");
        // Segment base is the value times 16: 0x1000 gives 0x10000.
        basis = ((uint32_t{daten[0]} << 8) | daten[1]) << 4;
        break;
      case 0x04:
        if (laenge != 2) fehler(zeile, "lineare Adresse braucht zwei Bytes");
        // Linear base is the upper 16 bits: 0x0001 gives 0x10000.
        basis = ((uint32_t{daten[0]} << 8) | daten[1]) << 16;
        break;
      case 0x03:
      // Start address records carry no memory contents and are skipped.
      case 0x05:
        break;
      default:
        fehler(zeile, "unbekannte Satzart " + std::to_string(art));
    }
  }
  if (!ende) throw Hex_Fehler("Endesatz fehlt");

  std::sort(bloecke.begin(), bloecke.end(),
            [](const Hex_Block& a, const Hex_Block& b) { return a.adresse < b.adresse; });
  std::vector<Hex_Block> zusammen;
  for (auto& blk : bloecke) {
    if (!zusammen.empty()) {
      auto& vorher = zusammen.back();
      // Computed in 64 bits so address plus size cannot wrap past 0xFFFFFFFF.
      const uint64_t vorher_ende = uint64_t{vorher.adresse} + vorher.daten.size();
      // After sorting, a block that starts before the previous one ends must overlap it.
      if (blk.adresse < vorher_ende) {
        std::ostringstream s;
        s << "Daten überlappen bei Adresse 0x" << std::hex << blk.adresse;
        throw Hex_Fehler(s.str());
      }
      if (blk.adresse == vorher_ende) {
        vorher.daten.insert(vorher.daten.end(), blk.daten.begin(), blk.daten.end());
        continue;
      }
    }
    zusammen.push_back(std::move(blk));
  }
  return zusammen;
}

std::vector<Hex_Block> Hex_lesen(const std::filesystem::path& datei) {
  std::ifstream f(datei, std::ios::binary);
  if (!f) throw Hex_Fehler(datei.string() + ": Datei nicht lesbar");
  std::ostringstream s;
  s << f.rdbuf();
  try {
    return Hex_dekodieren(s.str());
  } catch (const Hex_Fehler& e) {
    // The same error again, now naming the file in front of the line number.
    throw Hex_Fehler(datei.string() + ": " + e.what());
  }
}

}  // namespace tivora::sim
