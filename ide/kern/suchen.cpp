#include "ide/kern/suchen.h"

#include <algorithm>

namespace tivora {

namespace {

constexpr unsigned char kLatin1_Vorbyte = 0xC3;  // lead byte of U+00C0..U+00FF

// Lower case of one byte, given the byte before it: ASCII letters, and the
// second byte of the Latin-1 capitals U+00C0..U+00DE except U+00D7 (the
// multiplication sign), which map to U+00E0..U+00FE by the same offset.
unsigned char Klein(unsigned char vorher, unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
  if (vorher == kLatin1_Vorbyte && c >= 0x80 && c <= 0x9E && c != 0x97) return static_cast<unsigned char>(c + 0x20);
  return c;
}

}  // namespace

std::string Suchform(std::string_view text) {
  std::string form(text);
  unsigned char vorher = 0;
  for (char& c : form) {
    const auto b = static_cast<unsigned char>(c);
    c = static_cast<char>(Klein(vorher, b));
    vorher = b;
  }
  return form;
}

std::optional<Textbereich> Naechster_Treffer(std::string_view text, std::string_view muster, std::size_t ab) {
  if (muster.empty() || ab > text.size()) return std::nullopt;
  const std::string t = Suchform(text);
  const std::string m = Suchform(muster);
  const std::size_t pos = t.find(m, ab);
  if (pos == std::string::npos) return std::nullopt;
  return Textbereich{pos, pos + m.size()};
}

std::optional<Textbereich> Suchen_Treffer(std::string_view text, std::string_view muster, Textbereich auswahl) {
  return Naechster_Treffer(text, muster, std::max(auswahl.anfang, auswahl.ende));
}

std::optional<Textbereich> Ersetzen_Treffer(std::string_view text, std::string_view muster, Textbereich auswahl) {
  return Naechster_Treffer(text, muster, std::min(auswahl.anfang, auswahl.ende));
}

}  // namespace tivora
