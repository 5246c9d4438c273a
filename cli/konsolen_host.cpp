/*
 * Prints the compiler's message lines to a console stream and keeps at most one pending last line,
 * which later progress text may rewrite. On a terminal that line is drawn at once and redrawn
 * after a carriage return and erase. Otherwise it is written only when Abschliessen ends it, so
 * each line appears once with its final text. Every new line, every assembler dump and the
 * destructor end the pending line first.
 */
#include "cli/konsolen_host.h"

#include <vector>

#include "compiler/frontend/compiler.h"

namespace tivora {

// The strongest channel wins, with ties going to red, then green: 0x00FF00 (r=0, g=255) gives
// green, 0x808080 gives red. Pure black means no colour and yields an empty string.
std::string ANSI_Farbe(uint32_t farbe) {
  const unsigned r = farbe & 0xFF, g = (farbe >> 8) & 0xFF, b = (farbe >> 16) & 0xFF;
  if (r == 0 && g == 0 && b == 0) return {};
  if (r >= g && r >= b) return "\033[31m";
  if (g >= r && g >= b) return "\033[32m";
  return "\033[34m";
}

std::string Steuerzeichen_sichtbar(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\t' || (c >= 0x20 && c < 0x7F)) {
      s += static_cast<char>(c);
    } else if (c < 0x20) {
      s += '^';
      // Adding 0x40 maps the byte to its caret letter, e.g. ESC 0x1B becomes '^' followed by '['
      // (0x5B).
      s += static_cast<char>(c + 0x40);
    } else if (c == 0x7F) {
      s += "^?";
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      // A 0xC2 byte followed by 0x80..0x9F is a C1 control in UTF-8, and both bytes are replaced,
      // e.g. C2 9B becomes "<U+009B>".
      const auto z = static_cast<unsigned char>(text[++i]);
      s += "<U+00";
      s += kHex[z >> 4];
      s += kHex[z & 0xF];
      s += '>';
    } else {
      // Other bytes, including UTF-8 lead and continuation bytes, pass through unchanged.
      s += static_cast<char>(c);
    }
  }
  return s;
}

Konsolen_Host::Konsolen_Host(std::FILE* ausgabe, bool terminal)
    : aus_(ausgabe), terminal_(terminal) {}

Konsolen_Host::~Konsolen_Host() { Abschliessen(); }

void Konsolen_Host::Zeichnen(bool ersetzen) {
  if (!terminal_) return;
  std::string s;
  // No newline is written here; Abschliessen supplies it when the line is ended.
  if (ersetzen) s += "\r\033[K";
  const std::string farbe = farbig_ ? ANSI_Farbe(farbe_) : std::string();
  s += farbe;
  s += letzte_;
  if (!farbe.empty()) s += "\033[0m";
  std::fputs(s.c_str(), aus_);
  std::fflush(aus_);
}

void Konsolen_Host::Abschliessen() {
  if (!offen_) return;
  // Off a terminal nothing was drawn yet, so the pending text is written now, in its final state.
  if (!terminal_) std::fwrite(letzte_.data(), 1, letzte_.size(), aus_);
  std::fputc('\n', aus_);
  std::fflush(aus_);
  offen_ = false;
}

void Konsolen_Host::Neue_Zeile(std::string_view text, uint32_t farbe, bool farbig) {
  Abschliessen();
  letzte_ = Steuerzeichen_sichtbar(text);
  farbe_ = farbe;
  farbig_ = farbig;
  offen_ = true;
  Zeichnen(false);
}

void Konsolen_Host::Zeile_hinzufuegen(std::string_view text) { Neue_Zeile(text, 0, false); }

void Konsolen_Host::Meldung_ausgeben(std::string_view text, uint32_t farbe) {
  Neue_Zeile(text, farbe, true);
}

void Konsolen_Host::Letzte_Zeile_ersetzen(std::string_view text) {
  if (!offen_) {
    Neue_Zeile(text, 0, false);
    return;
  }
  letzte_ = Steuerzeichen_sichtbar(text);
  Zeichnen(true);
}

void Konsolen_Host::Assembler_Ausgabe_zeigen(const std::vector<std::string>& zeilen, std::string_view) {
  Abschliessen();
  for (const auto& zeile : zeilen) {
    const std::string z = Steuerzeichen_sichtbar(zeile);
    std::fwrite(z.data(), 1, z.size(), stderr);
    std::fputc('\n', stderr);
  }
  std::fflush(stderr);
}

std::string Konsolen_Host::Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) {
  // Index 0 or no attached compiler yields an empty string.
  if (datei_index == 0 || compiler_ == nullptr) return {};
  return compiler_->Quellzeile(datei_index, zeile);
}

}  // namespace tivora
