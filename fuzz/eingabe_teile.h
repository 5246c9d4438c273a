// How a fuzz input is cut into files: the text up to the first line that
// begins with "//==> " is the first file ("prog.pas"); each such line starts
// a further file named by the rest of the line (letters, digits, "_", "-"
// and "." only), so several files take part in the mutations.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tivora::fuzz {

inline constexpr std::string_view DATEI_TRENNER = "//==> ";
inline constexpr std::size_t MAX_WEITERE_DATEIEN = 30;  // more than the include table holds
inline constexpr std::size_t MAX_NAMENSLAENGE = 64;

struct Quelldatei {
  std::string name;
  std::string inhalt;
};

inline bool Name_zulaessig(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAMENSLAENGE || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// A source input: one main file.
inline std::vector<Quelldatei> Quelle_als_Dateien(std::string_view eingabe) {
  return {Quelldatei{"prog.pas", std::string(eingabe)}};
}

// A program input: the main file and the files after "//==> name" lines. A
// separator line with an unusable name starts a part that is dropped; a
// later part of an earlier name replaces it.
inline std::vector<Quelldatei> Programm_als_Dateien(std::string_view eingabe) {
  std::vector<Quelldatei> dateien{Quelldatei{"prog.pas", {}}};
  std::string* ziel = &dateien[0].inhalt;
  std::string verworfen;
  std::size_t pos = 0;
  while (pos < eingabe.size()) {
    std::size_t ende = eingabe.find('\n', pos);
    ende = ende == std::string_view::npos ? eingabe.size() : ende + 1;
    const std::string_view zeile = eingabe.substr(pos, ende - pos);
    pos = ende;
    if (zeile.substr(0, DATEI_TRENNER.size()) != DATEI_TRENNER) {
      ziel->append(zeile);
      continue;
    }
    std::string_view name = zeile.substr(DATEI_TRENNER.size());
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' '))
      name.remove_suffix(1);
    verworfen.clear();
    ziel = &verworfen;
    if (!Name_zulaessig(name) || name == "prog.pas") continue;
    Quelldatei* vorhanden = nullptr;
    for (auto& d : dateien)
      if (d.name == name) vorhanden = &d;
    if (vorhanden == nullptr) {
      if (dateien.size() > MAX_WEITERE_DATEIEN) continue;
      dateien.push_back(Quelldatei{std::string(name), {}});
      vorhanden = &dateien.back();
    }
    vorhanden->inhalt.clear();
    ziel = &vorhanden->inhalt;
  }
  return dateien;
}

// The content of the file `name` of a program input; empty when it has none.
inline std::string Teil(const std::vector<Quelldatei>& dateien, std::string_view name) {
  for (const auto& d : dateien)
    if (d.name == name) return d.inhalt;
  return {};
}

}  // namespace tivora::fuzz
