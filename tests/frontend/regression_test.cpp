// Inputs the fuzz targets once crashed or hung on, kept in fuzz/regression/,
// run through the same compile road as the fuzz targets: each must end in an
// error message or an assembler text. A file named "quelle-..." is a main
// source as it stands; a file named "programm-..." holds a main source with
// its include files and is compiled twice, and both runs must end alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/uebersetzungsstrecke.h"
#include "tests/kompilieren.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

const fs::path kOrdner = fs::path(TV_QUELLORDNER) / "fuzz" / "regression";

std::vector<fs::path> Eingaben() {
  std::vector<fs::path> dateien;
  std::error_code ec;
  for (fs::directory_iterator it(kOrdner, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("quelle-", 0) == 0 || name.rfind("programm-", 0) == 0)
      dateien.push_back(it->path());
  }
  std::sort(dateien.begin(), dateien.end());
  return dateien;
}

std::string Bericht(const fuzz::Ergebnis& e) {
  if (!e.fehler) return "kein Fehler, " + std::to_string(e.asm_zeilen.size()) + " Assemblerzeilen";
  return e.modul + ": " + e.text + " (Datei " + std::to_string(e.datei) + ", Zeile " +
         std::to_string(e.zeile) + ", Spalte " + std::to_string(e.spalte) + ")";
}

TEST(FuzzRegression, JedeEingabeEndetMitMeldungOderAssemblertext) {
  const fuzz::Arbeitsordner ordner;
  ASSERT_FALSE(ordner.pfad().empty());
  for (const fs::path& datei : Eingaben()) {
    SCOPED_TRACE(datei.filename().string());
    const std::string inhalt = Datei_lesen(datei);
    const bool programm = datei.filename().string().rfind("programm-", 0) == 0;
    const auto dateien =
        programm ? fuzz::Programm_als_Dateien(inhalt) : fuzz::Quelle_als_Dateien(inhalt);
    const auto ergebnisse =
        fuzz::Uebersetzen(ordner, dateien, fuzz::Optionen_aus_Laenge(inhalt.size()), programm ? 2 : 1);
    for (const auto& e : ergebnisse) {
      if (e.fehler) {
        EXPECT_FALSE(e.text.empty()) << Bericht(e);
      } else {
        EXPECT_FALSE(e.asm_zeilen.empty());
      }
    }
    if (programm) {
      EXPECT_EQ(ergebnisse[0], ergebnisse[1]) << Bericht(ergebnisse[0]) << "\n"
                                              << Bericht(ergebnisse[1]);
    }
  }
}

// The splitting of a program input into its files.
TEST(FuzzRegression, ProgrammEingabeWirdInDateienZerlegt) {
  struct Fall {
    const char* eingabe;
    std::vector<std::pair<std::string, std::string>> dateien;
  };
  const Fall faelle[] = {
      {"PROGRAM A;\n", {{"prog.pas", "PROGRAM A;\n"}}},
      {"haupt\n//==> a.inc\nteil a\n//==> b.inc\r\nteil b",
       {{"prog.pas", "haupt\n"}, {"a.inc", "teil a\n"}, {"b.inc", "teil b"}}},
      // Unusable names drop their part; a repeated name replaces the part.
      {"h\n//==> ../x\nweg\n//==> prog.pas\nweg\n//==> a.inc\n1\n//==> a.inc\n2\n",
       {{"prog.pas", "h\n"}, {"a.inc", "2\n"}}},
      // Only a line that begins with the marker starts a file.
      {"h\n  //==> a.inc\n//==> \nweg\n", {{"prog.pas", "h\n  //==> a.inc\n"}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.eingabe);
    std::vector<std::pair<std::string, std::string>> ist;
    for (const auto& d : fuzz::Programm_als_Dateien(f.eingabe)) ist.emplace_back(d.name, d.inhalt);
    EXPECT_EQ(ist, f.dateien);
  }
}

}  // namespace
}  // namespace tivora::test
