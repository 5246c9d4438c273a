/*
 * Tests how Board_Tabelle reads tv_device/board_array.txt. A record counts only once its IMG line
 * closes it, END stops the reading, and keys are upper case and may be followed by a space, "=" or
 * ":". Reading again replaces the earlier result in full, and a missing file leaves no boards. The
 * fixture writes the table into a temporary folder and reads it back; the last test instead reads
 * the shipped table from the program folder and checks it against the controller table.
 */
#include "ide/kern/board_tabelle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/pfade.h"
#include "platform/programmverzeichnis.h"
#include "tests/kompilieren.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

class BoardTabelleTest : public ::testing::Test {
 protected:
  test::Temp_Ordner ordner;
  Board_Tabelle tabelle;
  Zeilen meldungen;

  // The messages are cleared first, so each comparison sees only what this read reported.
  void Einlesen(const std::string& inhalt) {
    ordner.schreiben("tv_device/board_array.txt", inhalt);
    meldungen.clear();
    tabelle.Boards_einlesen(ordner.pfad(), meldungen);
  }

  Zeilen Namen() const {
    Zeilen n;
    // Only the first Board_Anzahl entries of Board_Array are taken.
    for (int32_t i = 0; i < tabelle.Board_Anzahl; ++i) n.push_back(tabelle.Board_Array[i].BEZ);
    return n;
  }
};

TEST_F(BoardTabelleTest, MissingFileLeavesNoBoard) {
  Einlesen("BEZ frei\nIMG\nBEZ Uno\nIMG uno.png\n");
  ASSERT_EQ(tabelle.Board_Anzahl, 2);
  // The file disappears after a read that found 2 boards, so the second read has to drop them.
  fs::remove(Board_Tabelle::Tabellenpfad(ordner.pfad()));
  meldungen.clear();
  tabelle.Boards_einlesen(ordner.pfad(), meldungen);

  EXPECT_EQ(tabelle.Board_Anzahl, 0) << "a vanished table must not report the old boards";
  EXPECT_EQ(meldungen, (Zeilen{"*** Fehler: Datei <" + Board_Tabelle::Tabellenpfad(ordner.pfad()).string() +
                                   "> nicht gefunden",
                               "*** Fehler: es wurden keine Boards eingelesen"}));
}

TEST_F(BoardTabelleTest, ReadsEveryFieldAndTheImgLineClosesTheRecord) {
  // CRLF line ends, a ";" comment line and the three separators appear together; the first record
  // has an IMG line with no value, so its IMG stays empty.
  Einlesen(
      "; Kommentar\r\n"
      "BEZ kein Board\r\n"
      "IMG\r\n"
      "BEZ=Uno\r\n"
      "BEM:LED an PB5\r\n"
      "PAS m328p\r\n"
      "DAT blink.pas\r\n"
      "IMG board2.png\r\n");
  ASSERT_EQ(tabelle.Board_Anzahl, 2);
  const Board_Array_Record& b = tabelle.Board_Array[1];
  EXPECT_EQ(b.BEZ, "Uno");
  EXPECT_EQ(b.BEM, "LED an PB5");
  EXPECT_EQ(b.PAS, "m328p");
  EXPECT_EQ(b.DAT, "blink.pas");
  EXPECT_EQ(b.IMG, "board2.png");
  EXPECT_EQ(tabelle.Board_Array[0].IMG, "");
  // A successful read reports the number of boards in a single line.
  EXPECT_EQ(meldungen, Zeilen{"... es wurden 2 Boards eingelesen"});
}

struct Lesefall {
  const char* name;
  std::string inhalt;
  Zeilen namen;  // BEZ of the boards counted
};

// Runs CountsTheClosedRecords once for each Lesefall below.
class BoardTabelleFaelle : public BoardTabelleTest, public ::testing::WithParamInterface<Lesefall> {};

TEST_P(BoardTabelleFaelle, CountsTheClosedRecords) {
  Einlesen(GetParam().inhalt);
  EXPECT_EQ(Namen(), GetParam().namen);
}

// Each board is closed by its own IMG line; for 2 this gives "BEZ B0\nIMG b.png\nBEZ B1\nIMG
// b.png\n".
std::string Viele_Boards(int anzahl) {
  std::string s;
  for (int i = 0; i < anzahl; ++i) s += "BEZ B" + std::to_string(i) + "\nIMG b.png\n";
  return s;
}

Zeilen Viele_Namen(int anzahl) {
  Zeilen n;
  for (int i = 0; i < anzahl; ++i) n.push_back("B" + std::to_string(i));
  return n;
}

// Each case name becomes the test's suffix. In ShortKeyLineKeepsTheField a bare "BEZ" leaves the
// name A. In AtMost101Boards 103 records are given, but only B0 to B100 are kept.
INSTANTIATE_TEST_SUITE_P(
    Faelle, BoardTabelleFaelle,
    ::testing::Values(
        Lesefall{"RecordWithoutImgIsNotCounted", "BEZ A\nIMG a\nBEZ B\nPAS m8\n", {"A"}},
        Lesefall{"LinesAfterEndAreNotRead", "BEZ A\nIMG a\nEND\nBEZ B\nIMG b\n", {"A"}},
        Lesefall{"LowerCaseKeysAreNoKeys", "BEZ A\nimg a\nbez B\nIMG b\n", {"A"}},
        Lesefall{"ShortKeyLineKeepsTheField", "BEZ A\nBEZ\nIMG a\n", {"A"}},
        Lesefall{"AtMost101Boards", Viele_Boards(102) + "BEZ danach\nIMG c\n", Viele_Namen(101)},
        Lesefall{"EmptyTable", "; nur Kommentar\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTabelleTest, ReReadingAfterAnEditForgetsTheOldFields) {
  Einlesen("BEZ frei\nIMG\nBEZ Uno\nPAS ATMEGA328P\nDAT blink_uno.pas\nBEM alt\nIMG uno.png\n");
  ASSERT_EQ(tabelle.Board_Array[1].DAT, "blink_uno.pas");

  // The board lost its DAT, PAS and BEM lines; a third board came and went.
  Einlesen("BEZ frei\nIMG\nBEZ Uno neu\nIMG uno.png\n");
  ASSERT_EQ(tabelle.Board_Anzahl, 2);
  EXPECT_EQ(tabelle.Board_Array[1].BEZ, "Uno neu");
  EXPECT_EQ(tabelle.Board_Array[1].PAS, "");
  EXPECT_EQ(tabelle.Board_Array[1].DAT, "");
  EXPECT_EQ(tabelle.Board_Array[1].BEM, "");
}

// The shipped table: board 0 is the free choice; every other board names a
// controller of the controller table, a template of its own and a picture
// that ships.
TEST(BoardTabelleDaten, ShippedBoardsAreComplete) {
  // Reads the table that ships in the program folder, not a test copy.
  const fs::path daten = plattform::Programmverzeichnis();
  Board_Tabelle tabelle;
  Zeilen meldungen;
  tabelle.Boards_einlesen(daten, meldungen);
  // On failure the first message, if there is one, tells why fewer than 2 boards were read.
  ASSERT_GE(tabelle.Board_Anzahl, 2) << (meldungen.empty() ? "" : meldungen.front());

  const Board_Array_Record& frei = tabelle.Board_Array[0];
  EXPECT_EQ(frei.PAS, "");
  EXPECT_EQ(frei.DAT, "");

  const Controller_Tabelle& controller = test::Geladene_Controller_Tabelle();
  std::set<std::string> dateien;
  for (int32_t i = 1; i < tabelle.Board_Anzahl; ++i) {
    const Board_Array_Record& b = tabelle.Board_Array[i];
    SCOPED_TRACE(b.BEZ);
    bool gefunden = false;
    // The controller table is indexed from 1 to ATMEGA_Anzahl inclusive.
    for (int32_t c = 1; c <= controller.ATMEGA_Anzahl; ++c)
      gefunden = gefunden || controller.ATMEGA_Array[c].PAS == b.PAS;
    EXPECT_TRUE(gefunden) << "PAS " << b.PAS << " is no controller of the table";
    // A size above 4 demands a name in front of ".pas".
    EXPECT_TRUE(b.DAT.size() > 4 && b.DAT.ends_with(".pas")) << b.DAT;
    // insert returns false as its second member when another board already named this template.
    EXPECT_TRUE(dateien.insert(b.DAT).second) << "template shared: " << b.DAT;
    EXPECT_TRUE(b.IMG.starts_with("board_")) << b.IMG;
    // Pictures are looked up in tv_device/picture below the program folder.
    EXPECT_TRUE(plattform::Datei_existiert(daten / "tv_device" / "picture" / b.IMG)) << b.IMG;
  }
}

}  // namespace
}  // namespace tivora
