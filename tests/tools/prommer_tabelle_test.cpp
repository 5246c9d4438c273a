/*
 * Tests how Prommer_Tabelle reads a programmer table from a temporary folder that each test gets
 * for itself. The fixture writes the given text to Tabellenpfad under that folder, calls
 * Prommer_Array_einlesen and keeps the messages it returns. Records are read straight from
 * Prommer_Array with the first one at index 1, while Datensatz takes a zero-based index. The cases
 * cover the field keys and their separators, both line endings, END, the limit of 99 records, a
 * missing file, and the bounds of Datensatz.
 */
#include "tools/prommer_tabelle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

class PrommerTabelleTest : public ::testing::Test {
 protected:
  fs::path ordner;
  std::unique_ptr<Prommer_Tabelle> tabelle = std::make_unique<Prommer_Tabelle>();
  Zeilen meldungen;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep parallel runs and different tests out of each other's
    // folders; remove_all first clears what an aborted run left behind.
    ordner = fs::temp_directory_path() / ("tv_ptab_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner / "tv_prommer");
  }
  void TearDown() override { fs::remove_all(ordner); }

  void Einlesen(const std::string& inhalt) {
    // Binary mode writes the "\r\n" endings of the test text unchanged, so the reader really sees
    // CR LF.
    std::ofstream(Prommer_Tabelle::Tabellenpfad(ordner), std::ios::binary) << inhalt;
    // Cleared so each expectation sees only the messages of this one read.
    meldungen.clear();
    tabelle->Prommer_Array_einlesen(ordner, meldungen);
  }

  // No bounds check: nr indexes Prommer_Array directly, and R(1) is the first record read.
  const Prommer_Array_Record& R(int32_t nr) const { return tabelle->Prommer_Array[static_cast<std::size_t>(nr)]; }
};

TEST_F(PrommerTabelleTest, LiestFelderTrennzeichenUndZeilenenden) {
  // Traced: the PID line before the first BEZ and the "; Kommentar" line yield nothing, lowercase
  // "pid" is no key, a key may be followed by a blank, '=' or ':', a bare "DNA" gives an empty
  // value, and END stops reading, so "BEZ nach END" is no record and the count is 4.
  Einlesen(
      "PID vor dem ersten BEZ gehoert zu keinem Programmer\r\n"
      "; Kommentar\r\n"
      "BEZ USBasp\r\n"
      "PID=usbasp\r\n"
      "PIC:usbasp.png\r\n"
      "DNA\r\n"
      "CON U\r\n"
      "BEZ  Arduino\n"
      "pid kleingeschrieben\n"
      "PID arduino\n"
      "DNA FT232R USB UART\n"
      "CON S\n"
      "BEZ\n"
      "CON X\n"
      "BEZ ohne CON\n"
      "CON\n"
      "END\n"
      "BEZ nach END\n");
  EXPECT_EQ(meldungen, Zeilen{"... es wurden 4 Programmer eingelesen"});
  ASSERT_EQ(tabelle->Prommer_Anzahl, 4);
  EXPECT_EQ(R(1).BEZ, "USBasp");
  EXPECT_EQ(R(1).PID, "usbasp");
  EXPECT_EQ(R(1).PIC, "usbasp.png");
  EXPECT_EQ(R(1).DNA, "");
  EXPECT_EQ(R(1).CON, Verbindung::usb);
  EXPECT_EQ(R(2).BEZ, " Arduino");  // the second blank belongs to the value
  EXPECT_EQ(R(2).PID, "arduino");
  EXPECT_EQ(R(2).DNA, "FT232R USB UART");
  EXPECT_EQ(R(2).CON, Verbindung::seriell);
  EXPECT_EQ(R(3).BEZ, "");
  EXPECT_EQ(R(3).CON, Verbindung::seriell);  // any letter but U is a serial port
  // A bare "CON" with no letter leaves the connection unknown.
  EXPECT_EQ(R(4).CON, Verbindung::unbekannt);
  // Empty because END ended the table after the fourth record.
  EXPECT_EQ(R(5).BEZ, "");
  // Each entry is "BEZ (PID)" with empty parts kept, so the record with no name and no PID gives "
  // ()".
  EXPECT_EQ(tabelle->Listeneintraege(),
            (Zeilen{"USBasp (usbasp)", " Arduino (arduino)", " ()", "ohne CON ()"}));
}

TEST_F(PrommerTabelleTest, HoechstensNeunundneunzigUndBehaeltAltesOhneDatei) {
  std::string inhalt;
  // 100 records, one more than the table takes: p100 must be dropped.
  for (int i = 1; i <= 100; ++i) inhalt += "BEZ P" + std::to_string(i) + "\nPID p" + std::to_string(i) + "\n";
  Einlesen(inhalt);
  EXPECT_EQ(meldungen, Zeilen{"... es wurden 99 Programmer eingelesen"});
  EXPECT_EQ(tabelle->Prommer_Anzahl, 99);
  EXPECT_EQ(R(99).PID, "p99");
  // Slot 100 stays empty since reading stopped at 99.
  EXPECT_EQ(R(100).BEZ, "");

  // With the file gone, the error is reported but the 99 records read before stay, and the count
  // message repeats.
  fs::remove(Prommer_Tabelle::Tabellenpfad(ordner));
  meldungen.clear();
  tabelle->Prommer_Array_einlesen(ordner, meldungen);
  EXPECT_EQ(meldungen, (Zeilen{"*** Fehler: Datei <" + Prommer_Tabelle::Tabellenpfad(ordner).string() +
                                   "> nicht gefunden",
                               "... es wurden 99 Programmer eingelesen"}));
  EXPECT_EQ(tabelle->Prommer_Anzahl, 99);

  // A fresh table and no file: the last message says that nothing was read.
  Prommer_Tabelle leer;
  meldungen.clear();
  leer.Prommer_Array_einlesen(ordner, meldungen);
  EXPECT_EQ(meldungen.back(), "*** Fehler: es wurden keine Programmer eingelesen");
}

TEST_F(PrommerTabelleTest, DatensatzNurFuerGeleseneEintraege) {
  Einlesen("BEZ Einer\nPID stk500v1\nCON S\n");
  ASSERT_NE(tabelle->Datensatz(0), nullptr);
  EXPECT_EQ(tabelle->Datensatz(0)->PID, "stk500v1");
  // The settings default Prommer_Index 1 names no record of a one-row table.
  for (const int32_t index : {1, -1, 98, 99, 100, 1000}) {
    EXPECT_EQ(tabelle->Datensatz(index), nullptr) << index;
  }
  // A default-constructed table has no records, so even index 0 gives null.
  EXPECT_EQ(Prommer_Tabelle().Datensatz(0), nullptr);
}

}  // namespace
}  // namespace tivora
