// The message list: text lines with a colour each. Every part of the system
// reports to the user through it; the main window and the new-program dialog
// each own one, and a view draws it. Colours are RGB values with red in the
// lowest byte (0x00BBGGRR).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/host.h"

namespace tivora {

// The colours callers pass are the FARBE_* values of the compiler host.

// Colours are kept for the lines 0..1000.
inline constexpr std::size_t MELDUNGS_FARBEN = 1001;
// Lines from this index on are drawn black.
inline constexpr std::size_t MELDUNGEN_FARBIG_BIS = 1000;

// Palette code 1..12 (the debugger passes a variable's type code) to its
// colour; any other code gives black.
uint32_t Palettenfarbe(int32_t code);

class Meldungsliste {
 public:
  enum class Aenderung {
    geleert,        // the list was emptied
    angehaengt,     // one line was appended
    ersetzt,        // the last line's text was replaced (repaint at once)
    ans_Ende,       // scroll so the last line is the top visible line
  };
  using Beobachter = std::function<void(Aenderung)>;

  // Sets every colour to black, then empties the list.
  void Meldungen_loeschen();
  // Appends the text and stores its colour (for lines 0..1000 only).
  void Meldung_ausgeben(std::string_view text, uint32_t farbe);
  // Appends the text with the colour of a palette code.
  void Meldung_ausgeben_Farbcode(std::string_view text, int32_t code);
  // Appends a plain line; it is drawn in the colour stored for its index.
  void Zeile_hinzufuegen(std::string_view text);
  // Replaces the text of the last line (appends one when the list is empty).
  void Letzte_Zeile_ersetzen(std::string_view text);
  // Asks the view to make the last line the top visible line.
  void Ans_Ende_scrollen();

  std::size_t Anzahl() const { return zeilen_.size(); }
  const std::string& Zeile(std::size_t i) const { return zeilen_[i]; }
  const std::vector<std::string>& Zeilen() const { return zeilen_; }
  // The colour stored for index i (black when none is stored).
  uint32_t Gespeicherte_Farbe(std::size_t i) const;
  // The colour a line is drawn in: its stored colour below index 1000,
  // black from there on.
  uint32_t Zeichenfarbe(std::size_t i) const;

  // One view at a time is told of every change.
  void Beobachter_setzen(Beobachter b) { beobachter_ = std::move(b); }

 private:
  void Farbe_speichern(uint32_t farbe);
  void Melden(Aenderung a) {
    if (beobachter_) beobachter_(a);
  }

  std::vector<std::string> zeilen_;
  std::array<uint32_t, MELDUNGS_FARBEN> farben_{};
  Beobachter beobachter_;
};

}  // namespace tivora
