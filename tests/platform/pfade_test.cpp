/*
 * Tests path helpers: converting text with backslashes into a path, finding a file by name
 * regardless of letter case, checking for and deleting regular files, stripping the last
 * extension, and resolving paths into a comparable absolute form. The fixture builds a tree with
 * names that differ only in case, so it needs a file system that tells them apart.
 */
#include "platform/pfade.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

namespace tivora::plattform {
namespace {

namespace fs = std::filesystem;

class PfadeTest : public ::testing::Test {
 protected:
  fs::path ordner;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner = fs::temp_directory_path() /
             ("tv_pfade_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    // "dup" holds two files that differ only in case, "m" and "M" are two folders with one file
    // each, and "lib" repeats the name uart.inc one level down.
    for (const char* name : {"uart.inc", "Haupt.PAS", "lib/uart.inc", "dup/a.inc", "dup/A.inc",
                             "m/eins.inc", "M/zwei.inc"})
      Anlegen(name);
    // A folder with a file-like name checks that only regular files count as found.
    fs::create_directories(ordner / "ordner.inc");
  }
  void TearDown() override { fs::remove_all(ordner); }

  void Anlegen(const fs::path& name) {
    fs::create_directories((ordner / name).parent_path());
    std::ofstream(ordner / name) << "x\n";
  }
};

TEST(PfadAusText, BackslashesBecomeSlashes) {
  EXPECT_EQ(Pfad_aus_Text("Lib\\UART.INC"), fs::path("Lib/UART.INC"));
  // A double backslash becomes two slashes, which are not merged into one.
  EXPECT_EQ(Pfad_aus_Text("a\\\\b/c"), fs::path("a//b/c"));
  EXPECT_EQ(Pfad_aus_Text(""), fs::path());
}

TEST_F(PfadeTest, DateiFindenLoestGrossKleinschreibungEindeutigAuf) {
  struct Fall {
    std::string name;
    std::optional<std::string> erwartet;  // relative to the folder
  };
  // The name is matched part by part, so backslashes and ".." are accepted. A leading space or a
  // trailing slash is not trimmed and makes the search fail.
  const Fall faelle[] = {
      {"uart.inc", "uart.inc"},
      {"UART.INC", "uart.inc"},
      {"Lib\\UART.INC", "lib/uart.inc"},
      {"./LIB/Uart.inc", "lib/uart.inc"},
      {"lib/../Haupt.pas", "Haupt.PAS"},
      {"haupt.pas", "Haupt.PAS"},
      {"dup/a.inc", "dup/a.inc"},        // exact name wins
      {"dup/A.INC", std::nullopt},       // two case variants: ambiguous
      // Two folder variants: the exact one is taken, whether it holds the
      // file or not; the walk does not try the other.
      {"M/zwei.inc", "M/zwei.inc"},
      {"M/EINS.INC", std::nullopt},
      {"m/Zwei.inc", std::nullopt},
      {"DUP/a.inc", "dup/a.inc"},        // unique folder variant, exact file
      {"ordner.inc", std::nullopt},      // a folder is not a file
      {"", std::nullopt},
      {" uart.inc", std::nullopt},
      {"uart.inc/", std::nullopt},
      {"fehlt.inc", std::nullopt},
      {"fehlt/uart.inc", std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto gefunden = Datei_finden(ordner, f.name);
    ASSERT_EQ(gefunden.has_value(), f.erwartet.has_value());
    if (!f.erwartet) continue;
    // Both sides are resolved before comparing because the returned path may be spelled
    // differently from the expected one.
    EXPECT_EQ(Aufgeloester_Pfad(*gefunden), Aufgeloester_Pfad(ordner / *f.erwartet));
    // The result carries the file's name as spelled on disk, not as it was asked for.
    EXPECT_EQ(gefunden->filename(), fs::path(*f.erwartet).filename());
  }
}

// Two links to the folder itself that differ only in letter case: every
// part of the name matches both, and a search that followed each match
// would double its work per part. The exact name is taken instead.
TEST_F(PfadeTest, DateiFindenVerzweigtNichtUeberGrossKleinVarianten) {
  // Both links point to the folder itself, so any chain of x/ and X/ stays inside ordner.
  fs::create_directory_symlink(".", ordner / "x");
  fs::create_directory_symlink(".", ordner / "X");
  std::string tief;
  // With 40 parts, following both case matches at every part would try 2^40, about 1.1 trillion,
  // paths, so the test only finishes if the exact name is taken each time.
  for (int i = 0; i < 40; ++i) tief += (i % 2 == 0) ? "x/" : "X/";
  EXPECT_FALSE(Datei_finden(ordner, tief + "fehlt.inc").has_value());
  const auto gefunden = Datei_finden(ordner, tief + "LIB/UART.INC");
  ASSERT_TRUE(gefunden.has_value());
  EXPECT_EQ(Aufgeloester_Pfad(*gefunden), Aufgeloester_Pfad(ordner / "lib" / "uart.inc"));
}

TEST_F(PfadeTest, DateiFindenMitAbsolutemNamen) {
  // An absolute name ignores the base folder, which here does not exist.
  const auto gefunden = Datei_finden("/nirgends", (ordner / "LIB" / "UART.INC").string());
  ASSERT_TRUE(gefunden.has_value());
  EXPECT_EQ(Aufgeloester_Pfad(*gefunden), Aufgeloester_Pfad(ordner / "lib" / "uart.inc"));
}

TEST_F(PfadeTest, DateiExistiertNurFuerRegulaereDateien) {
  EXPECT_TRUE(Datei_existiert(ordner / "uart.inc"));
  EXPECT_FALSE(Datei_existiert(ordner / "ordner.inc"));
  EXPECT_FALSE(Datei_existiert(ordner / "fehlt.inc"));
}

TEST_F(PfadeTest, DateiLoeschen) {
  EXPECT_TRUE(Datei_loeschen(ordner / "uart.inc"));
  EXPECT_FALSE(fs::exists(ordner / "uart.inc"));
  // Deleting a file that is not there reports success.
  EXPECT_TRUE(Datei_loeschen(ordner / "uart.inc"));  // nothing there: fine
  // A folder is refused and left in place.
  EXPECT_FALSE(Datei_loeschen(ordner / "ordner.inc"));
  EXPECT_TRUE(fs::is_directory(ordner / "ordner.inc"));
}

TEST(PfadNameOhneEndung, NurLetzteEndung) {
  EXPECT_EQ(Name_ohne_Endung("led.v2.pas"), "led.v2");
  // Only the last extension is removed, in any letter case, and dots in folder names are ignored.
  EXPECT_EQ(Name_ohne_Endung("/a/b.d/led.PAS"), "led");
  EXPECT_EQ(Name_ohne_Endung("led"), "led");
}

TEST_F(PfadeTest, AufgeloesterPfadMachtSchreibweisenVergleichbar) {
  const fs::path a = Aufgeloester_Pfad(ordner / "uart.inc");
  EXPECT_TRUE(a.is_absolute());
  EXPECT_EQ(Aufgeloester_Pfad(ordner / "." / "uart.inc"), a);
  EXPECT_EQ(Aufgeloester_Pfad(ordner / "lib" / ".." / "uart.inc"), a);
  fs::create_symlink(ordner / "uart.inc", ordner / "verweis.inc");
  EXPECT_EQ(Aufgeloester_Pfad(ordner / "verweis.inc"), a);

  const fs::path alt = fs::current_path();
  // Relative names resolve against the current folder. EXPECT lets the test continue after a
  // failure, so the old folder is always restored for later tests.
  fs::current_path(ordner);
  EXPECT_EQ(Aufgeloester_Pfad("uart.inc"), Aufgeloester_Pfad("./uart.inc"));
  EXPECT_EQ(Aufgeloester_Pfad("uart.inc"), a);
  fs::current_path(alt);
}

}  // namespace
}  // namespace tivora::plattform
