// Inputs of the readers' fuzz targets, kept in fuzz/regression/<target>/,
// run through the same functions as the targets (fuzz/leser.h): each must
// end without a finding. Every target has its folder, and none is empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/leser.h"
#include "tests/kompilieren.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

// Root of the source tree. The regression inputs and the data folder are found below it.
const fs::path kQuelle = fs::path(TV_QUELLORDNER);

using Pruefung = std::function<fuzz::Befunde(const fuzz::Arbeitsordner&, std::string_view)>;

// A target's folder name and the check that runs one input through that target's function and
// returns its findings.
struct Ziel {
  const char* name;
  Pruefung pruefen;
};

class LeserRegression : public ::testing::TestWithParam<Ziel> {};

// Collects the folder's regular files and sorts them for a stable order. A missing folder sets ec,
// which ends the loop with an empty list that the ASSERT then reports.
TEST_P(LeserRegression, JedeEingabeEndetOhneBefund) {
  const fs::path ordner = kQuelle / "fuzz" / "regression" / GetParam().name;
  std::vector<fs::path> dateien;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec))
    if (it->is_regular_file()) dateien.push_back(it->path());
  std::sort(dateien.begin(), dateien.end());
  ASSERT_FALSE(dateien.empty()) << ordner;

  // One work folder serves all inputs of a target, and an empty path means it could not be set up.
  const fuzz::Arbeitsordner arbeitsordner;
  ASSERT_FALSE(arbeitsordner.pfad().empty());
  for (const fs::path& datei : dateien) {
    SCOPED_TRACE(datei.filename().string());
    const fuzz::Befunde befunde = GetParam().pruefen(arbeitsordner, Datei_lesen(datei));
    std::string text;
    // All findings are joined into one failure message.
    for (const std::string& b : befunde) text += b + "\n";
    EXPECT_TRUE(befunde.empty()) << text;
  }
}

// The name generator uses the folder name, so each instantiation is reported under its target's
// name.
INSTANTIATE_TEST_SUITE_P(
    Ziele, LeserRegression,
    ::testing::Values(
        Ziel{"einstellungen_fuzz", fuzz::Einstellungsdatei_pruefen},
        Ziel{"tabellen_fuzz",
             [](const fuzz::Arbeitsordner& o, std::string_view e) {
               // This check also needs the shipped data folder, so the lambda binds it to fit
               // Pruefung's two parameters.
               return fuzz::Datentabelle_pruefen(o, kQuelle / "data", e);
             }},
        Ziel{"fuse_fuzz", fuzz::Fuse_Beschreibung_pruefen},
        Ziel{"hilfe_fuzz", fuzz::Hilfeindex_pruefen},
        Ziel{"debug_empfang_fuzz", fuzz::Debug_Empfang_pruefen},
        Ziel{"avrdude_fuzz",
             [](const fuzz::Arbeitsordner& o, std::string_view e) {
               // Binds the data folder in the same way as the table check.
               return fuzz::Avrdude_Ausgabe_pruefen(o, kQuelle / "data", e);
             }}),
    [](const ::testing::TestParamInfo<Ziel>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tivora::test
