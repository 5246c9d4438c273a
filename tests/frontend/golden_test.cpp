// The by-product files of a small program with an include file, a switch and
// CR LF line ends, line for line against files checked by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/kompilieren.h"

namespace tivora::test {
namespace {

namespace fs = std::filesystem;

TEST(Golden, PrecompilerScannerAndTraceFilesMatch) {
  const fs::path quelle = fs::path(TV_QUELLORDNER) / "tests/fixtures/klein";
  Lauf lauf(Datei_lesen(quelle / "klein.pas"), {{"klein.inc", Datei_lesen(quelle / "klein.inc")}});
  fs::rename(lauf.ordner.pfad() / "prog.pas", lauf.ordner.pfad() / "klein.pas");
  lauf.host.einstellungen.source_name = "klein";
  lauf.host.einstellungen.LOG_Dateien_erzeugen = true;
  lauf.host.einstellungen.TRC_Datei_erzeugen = true;
  lauf.starten();
  ASSERT_EQ(lauf.fehler_kurz(), "kein Fehler");
  for (const char* endung : {".pre", ".def", ".scn", ".par"}) {
    const std::string name = std::string("klein") + endung;
    EXPECT_EQ(Datei_lesen(lauf.ordner.pfad() / name), Datei_lesen(quelle / "erwartet" / name)) << name;
  }
}

}  // namespace
}  // namespace tivora::test
