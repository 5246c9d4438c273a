/*
 * Parses the assembler's map-file text into a flat list of symbols and looks symbols up by name.
 * aus_datei reads the whole file, hands it to aus_text and prefixes the file name to any error.
 * aus_text works line by line. suchen prefers an exact match over a unique case-insensitive one,
 * and holen turns a failed lookup into an exception.
 */
#include "tests/sim/symboltabelle.h"

#include <fstream>
#include <sstream>

namespace tivora::sim {

namespace {

// Only ASCII letters are folded.
char klein(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool gleich_ohne_gross(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (klein(a[i]) != klein(b[i])) return false;
  return true;
}

}  // namespace

// Blank lines are skipped. Every other line needs four whitespace-separated fields, with a
// one-character kind; the decimal field is only checked for presence, and extra fields are
// ignored.
Symboltabelle Symboltabelle::aus_text(std::string_view text) {
  Symboltabelle t;
  std::istringstream ein{std::string(text)};
  std::string zeile;
  size_t nr = 0;
  while (std::getline(ein, zeile)) {
    ++nr;
    // Strips the CR that CRLF files leave, since the file is read in binary mode.
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    std::istringstream felder(zeile);
    std::string name, art, hex, dezimal;
    if (!(felder >> name)) continue;
    if (!(felder >> art >> hex >> dezimal) || art.size() != 1)
      throw Symbol_Fehler("Zeile " + std::to_string(nr) + ": Eintrag unvollständig");
    Symbol s;
    s.name = name;
    switch (art[0]) {
      case 'C': s.art = Symbolart::Konstante; break;
      case 'V': s.art = Symbolart::Variable; break;
      case 'L': s.art = Symbolart::Marke; break;
      default: throw Symbol_Fehler("Zeile " + std::to_string(nr) + ": unbekannte Symbolart " + art);
    }
    // The hex field is the value's low 32 bits in two's complement.
    size_t gelesen = 0;
    unsigned long long wert = 0;
    try {
      wert = std::stoull(hex, &gelesen, 16);
    } catch (const std::exception&) {
      gelesen = 0;
    }
    // The whole field must parse as hex and fit in 32 bits: "FFFFFFFF" passes, while "1G" stops
    // after one character and throws.
    if (gelesen != hex.size() || wert > 0xFFFFFFFFull)
      throw Symbol_Fehler("Zeile " + std::to_string(nr) + ": ungültiger Wert " + hex);
    s.wert = static_cast<uint32_t>(wert);
    t.symbole_.push_back(std::move(s));
  }
  return t;
}

Symboltabelle Symboltabelle::aus_datei(const std::filesystem::path& datei) {
  std::ifstream f(datei, std::ios::binary);
  if (!f) throw Symbol_Fehler(datei.string() + ": Datei nicht lesbar");
  std::ostringstream s;
  s << f.rdbuf();
  try {
    return aus_text(s.str());
  } catch (const Symbol_Fehler& e) {
    throw Symbol_Fehler(datei.string() + ": " + e.what());
  }
}

// An exact match returns the first such entry in file order. Failing that, exactly one
// case-insensitive match is needed: with "PORTB" and "portb" both present, "Portb" finds nothing,
// while "PORTB" finds its exact match.
std::optional<Symbol> Symboltabelle::suchen(std::string_view name) const {
  for (const auto& s : symbole_)
    if (s.name == name) return s;
  const Symbol* treffer = nullptr;
  for (const auto& s : symbole_) {
    if (!gleich_ohne_gross(s.name, name)) continue;
    if (treffer) return std::nullopt;
    treffer = &s;
  }
  if (treffer) return *treffer;
  return std::nullopt;
}

Symbol Symboltabelle::holen(std::string_view name) const {
  auto s = suchen(name);
  if (!s) throw Symbol_Fehler("Symbol '" + std::string(name) + "' fehlt in der Map-Datei oder ist nicht eindeutig");
  return *s;
}

}  // namespace tivora::sim
