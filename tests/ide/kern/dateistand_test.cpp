#include "ide/kern/dateistand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tivora {
namespace {

TEST(Dateistand, AFileRenamedIntoPlaceCountsAsNewWithinOneClockTick) {
  namespace fs = std::filesystem;
  const fs::path ordner = fs::temp_directory_path() / ("tv_dateistand_" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const fs::path datei = ordner / "p.par";
  const Dateistand fehlt = Dateistand_lesen(datei);
  EXPECT_FALSE(fehlt.vorhanden);
  EXPECT_FALSE(Neu_geschrieben(fehlt, fehlt));

  { std::ofstream(datei) << "alt"; }
  const Dateistand alt = Dateistand_lesen(datei);
  EXPECT_TRUE(Neu_geschrieben(fehlt, alt));
  EXPECT_FALSE(Neu_geschrieben(alt, Dateistand_lesen(datei)));

  // Same size, and perhaps the same time stamp: still another file.
  { std::ofstream(ordner / "neu") << "neu"; }
  fs::rename(ordner / "neu", datei);
  EXPECT_TRUE(Neu_geschrieben(alt, Dateistand_lesen(datei)));

  fs::remove(datei);
  EXPECT_FALSE(Neu_geschrieben(alt, Dateistand_lesen(datei)));
  fs::remove_all(ordner);
}

// What an editor read or wrote last is its file's state: a rewrite with the
// same bytes is no change, a change of the same size right away is one.
TEST(Datei_Abgleich, TheContentDecidesWhetherAnotherProgramChangedTheFile) {
  namespace fs = std::filesystem;
  const fs::path ordner = fs::temp_directory_path() / ("tv_abgleich_" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const fs::path datei = ordner / "p.pas";
  const auto schreiben = [&](const char* text) { std::ofstream(datei, std::ios::binary | std::ios::trunc) << text; };
  using B = Datei_Abgleich::Befund;

  Datei_Abgleich a;
  EXPECT_EQ(a.Pruefen(), B::unbekannt);
  schreiben("a := 40;");
  a.Merken(datei, "a := 40;");
  EXPECT_EQ(a.Pruefen(), B::unveraendert);
  // The same bytes through a new file.
  { std::ofstream(ordner / "neu") << "a := 40;"; }
  fs::rename(ordner / "neu", datei);
  EXPECT_EQ(a.Pruefen(), B::unveraendert);
  // Same size, within the same clock tick as likely as not.
  schreiben("a := 60;");
  EXPECT_EQ(a.Pruefen(), B::geaendert);
  a.Merken(datei, "a := 60;");
  EXPECT_EQ(a.Pruefen(), B::unveraendert);
  fs::remove(datei);
  EXPECT_EQ(a.Pruefen(), B::fehlt);
  a.Vergessen();
  EXPECT_EQ(a.Pruefen(), B::unbekannt);
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace tivora
