// A host for tests: records every message-list line and include-tab call,
// returns source lines from the files the compiler names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "compiler/frontend/host.h"

namespace tivora::test {

struct Listenzeile {
  std::string text;
  uint32_t farbe = FARBE_SCHWARZ;
  bool farbig = false;
};

class Test_Host : public Compiler_Host {
 public:
  Compiler_Einstellungen einstellungen;
  std::vector<Listenzeile> zeilen;
  std::vector<int32_t> geladen, angezeigt;
  // Maps a file index to its path for Fehlerstelle_anzeigen.
  std::function<std::filesystem::path(int32_t)> datei_pfad;

  void Zeile_hinzufuegen(std::string_view text) override {
    zeilen.push_back({std::string(text), FARBE_SCHWARZ, false});
  }
  void Meldung_ausgeben(std::string_view text, uint32_t farbe) override {
    zeilen.push_back({std::string(text), farbe, true});
  }
  void Letzte_Zeile_ersetzen(std::string_view text) override {
    if (zeilen.empty()) zeilen.push_back({});
    zeilen.back().text = std::string(text);
  }
  void INC_Datei_laden(int32_t k, const INCLUDE_RECORD&) override { geladen.push_back(k); }
  void INC_Tab_anzeigen(int32_t k) override { angezeigt.push_back(k); }
  std::string Fehlerstelle_anzeigen(int32_t datei_index, int32_t zeile) override;
  const Compiler_Einstellungen& Einstellungen() const override { return einstellungen; }
  void Compiler_setzen(const Compiler_class* compiler) override;

  std::vector<std::string> texte() const {
    std::vector<std::string> t;
    for (const auto& z : zeilen) t.push_back(z.text);
    return t;
  }
};

}  // namespace tivora::test
