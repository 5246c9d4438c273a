#include "compiler/codegen/assembler_namen.h"

#include "platform/textdatei.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

using plattform::Ist_Namenszeichen;

bool Leer(char c) { return c == ' ' || c == '\t'; }

std::string_view Ohne_Leer_vorne(std::string_view s) {
  while (!s.empty() && Leer(s.front())) s.remove_prefix(1);
  return s;
}

// The name after a directive word at the start of `zeile` ("".equ", ...),
// letter case of the directive ignored; empty when the line is no such
// directive.
std::string_view Name_nach(std::string_view zeile, std::string_view direktive) {
  if (zeile.size() <= direktive.size()) return {};
  if (plattform::Grossbuchstaben(zeile.substr(0, direktive.size())) != direktive) return {};
  std::string_view rest = zeile.substr(direktive.size());
  if (!Leer(rest.front())) return {};
  rest = Ohne_Leer_vorne(rest);
  std::size_t n = 0;
  while (n < rest.size() && Ist_Namenszeichen(rest[n])) ++n;
  return rest.substr(0, n);
}

}  // namespace

std::unordered_set<std::string> Geraetedatei_Symbole(std::string_view text) {
  std::unordered_set<std::string> symbole;
  while (!text.empty()) {
    const std::size_t ende = text.find('\n');
    std::string_view zeile = Ohne_Leer_vorne(text.substr(0, ende));
    text = ende == std::string_view::npos ? std::string_view() : text.substr(ende + 1);
    for (const std::string_view direktive : {".EQU", ".SET", "#DEFINE"}) {
      const std::string_view name = Name_nach(zeile, direktive);
      if (!name.empty()) symbole.insert(plattform::Grossbuchstaben(name));
    }
  }
  return symbole;
}

bool Assembler_Namen::Geraetedatei_waehlen(const std::filesystem::path& datei) {
  aktiv_ = true;
  if (datei == datei_) return gelesen_;
  datei_ = datei;
  symbole_.clear();
  groessen_ = {};
  register_.clear();
  std::string text;
  gelesen_ = plattform::Datei_einlesen(datei, text) == plattform::Leseergebnis::gelesen;
  if (gelesen_) {
    symbole_ = Geraetedatei_Symbole(text);
    groessen_ = Speichergroessen_lesen(text);
    std::string grund;
    if (auto liste = IO_Register_lesen(plattform::Text_in_Zeilen(text), grund)) {
      for (IO_Register& r : *liste) {
        std::string name = plattform::Grossbuchstaben(r.Name);
        register_.emplace(std::move(name), std::move(r));
      }
    }
  }
  return gelesen_;
}

Assembler_Belegung Assembler_Namen::Belegung(std::string_view name) const {
  for (const std::string_view r : ASSEMBLER_RESERVIERTE_NAMEN)
    if (name == r) return Assembler_Belegung::reserviert;
  if (aktiv_ && symbole_.count(std::string(name)) > 0) return Assembler_Belegung::Geraetedatei;
  return Assembler_Belegung::frei;
}

const IO_Register* Assembler_Namen::Register(std::string_view name) const {
  if (!aktiv_) return nullptr;
  const auto it = register_.find(std::string(name));
  return it == register_.end() ? nullptr : &it->second;
}

std::string Assembler_Namen::Geraetedatei_Name() const {
  return aktiv_ ? datei_.filename().string() : std::string();
}

}  // namespace tivora
