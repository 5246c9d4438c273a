#include "konsolen_host.h"

#include <vector>

#include "compiler/frontend/compiler.h"
#include "platform/textdatei.h"

namespace tivora {

std::string ANSI_Farbe(uint32_t farbe) {
  const unsigned r = farbe & 0xFF, g = (farbe >> 8) & 0xFF, b = (farbe >> 16) & 0xFF;
  if (r == 0 && g == 0 && b == 0) return {};
  if (r >= g && r >= b) return "\033[31m";
  if (g >= r && g >= b) return "\033[32m";
  return "\033[34m";
}

Konsolen_Host::Konsolen_Host(std::FILE* ausgabe, bool terminal)
    : aus_(ausgabe), terminal_(terminal) {}

Konsolen_Host::~Konsolen_Host() { Abschliessen(); }

void Konsolen_Host::Zeichnen(bool ersetzen) {
  if (!terminal_) return;
  std::string s;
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
  if (!terminal_) std::fwrite(letzte_.data(), 1, letzte_.size(), aus_);
  std::fputc('\n', aus_);
  std::fflush(aus_);
  offen_ = false;
}

void Konsolen_Host::Neue_Zeile(std::string_view text, uint32_t farbe, bool farbig) {
  Abschliessen();
  letzte_.assign(text);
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
  letzte_.assign(text);
  Zeichnen(true);
}

void Konsolen_Host::Assembler_Ausgabe_zeigen(const std::vector<std::string>& zeilen) {
  Abschliessen();
  for (const auto& z : zeilen) {
    std::fwrite(z.data(), 1, z.size(), stderr);
    std::fputc('\n', stderr);
  }
  std::fflush(stderr);
}

std::string Konsolen_Host::Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) {
  if (datei_index == 0 || compiler_ == nullptr) return {};
  std::vector<std::string> zeilen;
  if (!plattform::Textdatei_lesen(compiler_->Datei_Pfad(datei_index), zeilen)) return {};
  if (zeile < 0 || static_cast<std::size_t>(zeile) >= zeilen.size()) return {};
  return zeilen[static_cast<std::size_t>(zeile)];
}

}  // namespace tivora
