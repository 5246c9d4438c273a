// tv_register_dateien: writes the register file of every controller of the
// controller table into tv_register, generated from the assembler's device
// includes.
//
//   tv_register_dateien <datenordner> [<include-ordner>]
//
// <datenordner> holds tv_device/atmega_array.txt and receives
// tv_register/<REG>; the includes come from <include-ordner>, by default the
// assembler's own folder of device definitions.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/backend/assembler.h"
#include "platform/textdatei.h"
#include "tools/controller_tabelle.h"
#include "tools/register_datei.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Aufruf: tv_register_dateien <datenordner> [<include-ordner>]\n");
    return 64;
  }
  const fs::path datenordner = argv[1];
  const fs::path include_ordner = argc == 3 ? fs::path(argv[2]) : tivora::Assembler_Includeordner();
  if (include_ordner.empty()) {
    std::fprintf(stderr, "*** Fehler: der Ordner der Geraetedateien des Assemblers wurde nicht gefunden\n");
    return 1;
  }

  tivora::Controller_Tabelle tabelle;
  std::vector<std::string> meldungen;
  tabelle.ATMEGA_Array_einlesen(datenordner, meldungen);
  for (const std::string& m : meldungen) std::printf("%s\n", m.c_str());
  if (tabelle.ATMEGA_Anzahl == 0) return 1;

  const fs::path ziel = datenordner / "tv_register";
  std::error_code ec;
  fs::create_directories(ziel, ec);

  int fehler = 0;
  for (int32_t i = 1; i <= tabelle.ATMEGA_Anzahl; ++i) {
    const tivora::ATMEGA_Array_Record& c = tabelle.ATMEGA_Array[i];
    std::string grund;
    const auto zeilen = tivora::Register_Datei_erzeugen(c, include_ordner, grund);
    if (!zeilen) {
      std::fprintf(stderr, "*** Fehler: %s: %s\n", c.BEZ.c_str(), grund.c_str());
      ++fehler;
    } else if (!tivora::plattform::Textdatei_schreiben(ziel / c.REG, *zeilen)) {
      std::fprintf(stderr, "*** Fehler: %s konnte nicht geschrieben werden\n", (ziel / c.REG).c_str());
      ++fehler;
    } else {
      std::printf("%s geschrieben\n", (ziel / c.REG).c_str());
    }
  }
  return fehler == 0 ? 0 : 1;
}
