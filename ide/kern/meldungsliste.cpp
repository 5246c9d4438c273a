/*
 * Keeps the message lines and a fixed array of colours indexed by line number, and tells the one
 * observer of each change after it is made.
 */
#include "ide/kern/meldungsliste.h"

namespace tivora {

namespace {

constexpr std::array<uint32_t, 12> kPalette = {
    0x054B58, 0x028680, 0x01413D, 0x15647D, 0x1C7A88, 0x09A246,
    0x979A0C, 0xDC7814, 0x700741, 0x148723, 0x2174EF, 0x0A3F8D,
};

}  // namespace

uint32_t Palettenfarbe(int32_t code) {
  // Codes are 1-based: 1 gives the first entry and 12 the last; 0, negative codes and 13 upward
  // give black.
  if (code < 1 || code > static_cast<int32_t>(kPalette.size())) return FARBE_SCHWARZ;
  return kPalette[static_cast<std::size_t>(code - 1)];
}

void Meldungsliste::Meldungen_loeschen() {
  // Colours are reset with the lines, so a plain line appended later at a reused index is drawn
  // black.
  farben_.fill(FARBE_SCHWARZ);
  zeilen_.clear();
  Melden(Aenderung::geleert);
}

void Meldungsliste::Meldung_ausgeben(std::string_view text, uint32_t farbe) {
  zeilen_.emplace_back(text);
  Farbe_speichern(farbe);
  Melden(Aenderung::angehaengt);
}

void Meldungsliste::Meldung_ausgeben_Farbcode(std::string_view text, int32_t code) {
  Meldung_ausgeben(text, Palettenfarbe(code));
}

void Meldungsliste::Zeile_hinzufuegen(std::string_view text) {
  zeilen_.emplace_back(text);
  Melden(Aenderung::angehaengt);
}

void Meldungsliste::Letzte_Zeile_ersetzen(std::string_view text) {
  if (zeilen_.empty()) {
    Zeile_hinzufuegen(text);
    return;
  }
  // The stored colour of the line stays as it was.
  zeilen_.back().assign(text);
  Melden(Aenderung::ersetzt);
}

void Meldungsliste::Ans_Ende_scrollen() { Melden(Aenderung::ans_Ende); }

uint32_t Meldungsliste::Gespeicherte_Farbe(std::size_t i) const {
  return i < farben_.size() ? farben_[i] : FARBE_SCHWARZ;
}

uint32_t Meldungsliste::Zeichenfarbe(std::size_t i) const {
  // Index 1000 has a stored colour but is still drawn black.
  return i < MELDUNGEN_FARBIG_BIS ? farben_[i] : FARBE_SCHWARZ;
}

void Meldungsliste::Farbe_speichern(uint32_t farbe) {
  // This runs right after an append, so the list holds at least one line; from index 1001 on,
  // nothing is stored.
  const std::size_t i = zeilen_.size() - 1;
  if (i < farben_.size()) farben_[i] = farbe;
}

}  // namespace tivora
