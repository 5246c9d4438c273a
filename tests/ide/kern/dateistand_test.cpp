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

}  // namespace
}  // namespace tivora
