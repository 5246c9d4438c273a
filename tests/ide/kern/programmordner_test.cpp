/*
 * Tests two parts of the program-folder logic. Argument_absolut turns a command-line argument into
 * an absolute path against the start folder. Programmordner_waehlen keeps the program folder when
 * it is writable; otherwise it copies the tv_device and tv_asm_up folders once into the user's
 * data folder and uses that folder instead. Each test gets a fresh tree under the temp folder and
 * calls Programmordner_waehlen repeatedly to check that later starts keep the user's edits, redo a
 * half-done copy and fall back when copying fails.
 */
#include "ide/kern/programmordner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace tivora {
namespace {

namespace fs = std::filesystem;

// The cases expect dot segments to be folded, backslashes to act as separators, an absolute
// argument to ignore the start folder and an empty argument to stay empty.
TEST(Programmordner, ArgumentsBecomeAbsoluteAgainstTheStartFolder) {
  struct Fall {
    const char* argument;
    const char* erwartet;
  } faelle[] = {
      {"prog.pas", "/home/u/projekt/prog.pas"},
      {"./sub/../prog.pas", "/home/u/projekt/prog.pas"},
      {"..\\alt\\prog.pas", "/home/u/alt/prog.pas"},
      {"/x/prog.alt.pas", "/x/prog.alt.pas"},
      {"", ""},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Argument_absolut(f.argument, "/home/u/projekt"), fs::path(f.erwartet)) << f.argument;
}

class Programmordner_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart. exe_ and daten_ lie under this same
    // root, so removing it first clears a crashed earlier run, and TearDown removes both.
    wurzel_ = fs::temp_directory_path() / ("tv_pordner_" + std::to_string(::getpid()));
    fs::remove_all(wurzel_);
    fs::create_directories(exe_ / "tv_device" / "fuse");
    fs::create_directories(exe_ / "tv_asm_up");
    // This folder is not copied, which shows that the copy takes only the two data folders.
    fs::create_directories(exe_ / "anderes");
    std::ofstream(exe_ / "tv_device" / "atmega_array.txt") << "BEZ ATmega8\nEND\n";
    std::ofstream(exe_ / "tv_device" / "fuse" / "m8.txt") << "x\n";
  }
  void TearDown() override { fs::remove_all(wurzel_); }

  fs::path wurzel_;
  fs::path exe_ = fs::temp_directory_path() / ("tv_pordner_" + std::to_string(::getpid())) / "bin";
  fs::path daten_ = fs::temp_directory_path() / ("tv_pordner_" + std::to_string(::getpid())) / "daten" / "tivora";
};

TEST_F(Programmordner_Test, AWritableFolderIsUsedAsItIs) {
  const Programmordner_Wahl w = Programmordner_waehlen(exe_, true, daten_);
  EXPECT_EQ(w.Ordner, exe_);
  EXPECT_FALSE(w.umgeleitet);
  EXPECT_TRUE(w.Meldungen.empty());
  EXPECT_FALSE(fs::exists(daten_));
}

TEST_F(Programmordner_Test, AReadOnlyFolderIsCopiedOnceToTheUsersDataFolder) {
  Programmordner_Wahl w = Programmordner_waehlen(exe_, false, daten_);
  EXPECT_EQ(w.Ordner, daten_);
  EXPECT_TRUE(w.umgeleitet);
  EXPECT_TRUE(fs::exists(daten_ / "tv_device" / "fuse" / "m8.txt"));
  EXPECT_TRUE(fs::exists(daten_ / "tv_asm_up"));
  EXPECT_FALSE(fs::exists(daten_ / "anderes"));
  ASSERT_EQ(w.Meldungen.size(), 2u);
  EXPECT_EQ(w.Meldungen[0].text, "... die Datenordner wurden nach " + daten_.string() + " kopiert");
  EXPECT_EQ(w.Meldungen[1].text, "Programmverzeichnis " + exe_.string() +
                                     " ist nicht beschreibbar: Daten und Einstellungen liegen in " +
                                     daten_.string());
  EXPECT_EQ(w.Meldungen[1].farbe, FARBE_DUNKELBLAU);

  // The next start copies nothing: the user's changes stay, only the
  // notice remains. A copy left half done by a crash is made again.
  std::ofstream(daten_ / "tv_device" / "atmega_array.txt") << "eigene\n";
  fs::remove_all(daten_ / "tv_asm_up");
  fs::create_directories(daten_ / "tv_asm_up.kopie");
  w = Programmordner_waehlen(exe_, false, daten_);
  // There are still two messages because the half-done tv_asm_up was copied again, which reports a
  // copy too; the following call copies nothing.
  EXPECT_EQ(w.Meldungen.size(), 2u);
  std::ifstream ein(daten_ / "tv_device" / "atmega_array.txt");
  std::string zeile;
  std::getline(ein, zeile);
  EXPECT_EQ(zeile, "eigene");
  EXPECT_TRUE(fs::exists(daten_ / "tv_asm_up"));
  EXPECT_FALSE(fs::exists(daten_ / "tv_asm_up.kopie"));
  w = Programmordner_waehlen(exe_, false, daten_);
  EXPECT_EQ(w.Meldungen.size(), 1u);
}

TEST_F(Programmordner_Test, ACopyThatFailsKeepsTheProgramFolder) {
  fs::create_directories(daten_.parent_path());
  // A plain file at the data folder's path makes the copy fail.
  std::ofstream(daten_) << "eine Datei, kein Ordner\n";
  const Programmordner_Wahl w = Programmordner_waehlen(exe_, false, daten_);
  EXPECT_EQ(w.Ordner, exe_);
  EXPECT_FALSE(w.umgeleitet);
  ASSERT_FALSE(w.Meldungen.empty());
  EXPECT_EQ(w.Meldungen[0].farbe, FARBE_ROT);
}

}  // namespace
}  // namespace tivora
