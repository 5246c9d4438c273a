/*
 * Tests reading and writing the settings file, built on Ini_Datei and the Einstellungen and
 * Fensterdaten records. It covers the defaults for missing keys, the source file given as an
 * argument, the key order of a freshly written file, and how damaged files, keys without values
 * and repeated sections end up. The last test covers an overflow in a derived default. Rundlauf
 * chains loading, reading, reading the caret, writing and saving, and returns the saved file, so
 * its result shows what one start and exit would leave behind.
 */
#include "ide/kern/einstellungsdatei.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <limits>
#include <string>

#include "fuzz/arbeitsordner.h"
#include "tests/kompilieren.h"

namespace tivora {
namespace {

TEST(Einstellungsdatei, MissingKeysTakeTheirDefaults) {
  Ini_Datei ini;
  ini.Text_setzen("[IDE]\nHeight=700\n");
  Einstellungen e;
  Fensterdaten f;
  // An empty path argument leaves the source as the file names it.
  Einstellungen_einlesen(ini, {}, e, f);
  Caret_einlesen(ini, f);
  EXPECT_EQ(f.Left, 200);
  EXPECT_EQ(f.Top, 100);
  EXPECT_EQ(f.Width, 200);
  EXPECT_EQ(f.Height, 700);
  // The editor area's default is the height minus 50: 700 gives 650.
  EXPECT_EQ(f.PageControl1_Height, 650);
  EXPECT_EQ(f.CaretX, 1);
  EXPECT_EQ(f.CaretY, 1);
  EXPECT_EQ(e.Item_Index_FontGroesse, 1);
  EXPECT_EQ(e.Item_Index_Meldungen_FontGroesse, 1);
  EXPECT_EQ(e.Prommer_Index, 1);
  EXPECT_EQ(e.PageControl_Index, 1);
  EXPECT_EQ(e.Debugger_Left, 200);
  EXPECT_EQ(e.Debugger_Top, 100);
  EXPECT_EQ(e.ComPort, "COM1");
  EXPECT_EQ(e.Index_BaudRate, 1);
  EXPECT_EQ(e.Device_Index, 0);
  EXPECT_FALSE(e.TRC_Datei_erzeugen);
}

TEST(Einstellungsdatei, TheArgumentReplacesTheSourceAndOnlyItsLastExtensionIsCut) {
  Ini_Datei ini;
  ini.Text_setzen("[SYSTEM]\nsource_path=C:\\alt\nsource_name=alt\n");
  Einstellungen e;
  Fensterdaten f;
  Einstellungen_einlesen(ini, {}, e, f);
  // Backslashes of the stored path come back as forward slashes.
  EXPECT_EQ(e.source_path, "C:/alt");
  // The argument wins over the file; only the last extension is cut, so prog.alt.pas gives
  // prog.alt in /x.
  Einstellungen_einlesen(ini, "/x/prog.alt.pas", e, f);
  EXPECT_EQ(e.source_path, "/x");
  EXPECT_EQ(e.source_name, "prog.alt");
  // The extension is cut in upper case too: test.v2.PAS gives test.v2.
  Quelle_setzen(e, "/p/test.v2.PAS");
  EXPECT_EQ(e.source_name, "test.v2");
}

TEST(Einstellungsdatei, ANewFileHoldsEveryKeyInTheFixedOrder) {
  Ini_Datei ini;
  Einstellungen e;
  e.source_path = "/p";
  e.source_name = "test";
  e.TRC_Datei_erzeugen = true;
  e.ComPort = "/dev/ttyUSB0";
  Fensterdaten f;
  f.CaretX = 3;
  f.CaretY = 9;
  // An empty Ini_Datei gets the sections in the order SYSTEM, IDE, Device, Prommer, Debugger; the
  // members not set here are written with their initial values (Left=427), which differ from the
  // defaults used when reading (Left=200).
  Einstellungen_schreiben(ini, e, f);
  EXPECT_EQ(ini.Text(),
            "[SYSTEM]\nsource_path=/p\nsource_name=test\nTRC_Datei_erzeugen=1\nLOG_Dateien_erzeugen=0\n"
            "[IDE]\nLeft=427\nTop=168\nWidth=1106\nHeight=801\nCaretY=9\nCaretX=3\n"
            "Item_Index_FontGroesse=0\nItem_Index_Meldungen_FontGroesse=0\n"
            "[Device]\nDevice_Index=0\nBoard_Index=0\n"
            "[Prommer]\nPrommer_Index=0\nPort_Name=\nPort_Typ=\nPageControl_Index=0\n"
            "[Debugger]\nLeft=0\nTop=0\nIndex_BaudRate=0\nComPort=/dev/ttyUSB0\n");
}

// A settings file as the program leaves it after starting on a file that
// gave nothing: every key with its default.
constexpr const char* kSauber =
    "[SYSTEM]\nsource_path=\nsource_name=\nTRC_Datei_erzeugen=0\nLOG_Dateien_erzeugen=0\n"
    "[IDE]\nLeft=200\nTop=100\nWidth=200\nHeight=300\nCaretY=1\nCaretX=1\n"
    "Item_Index_FontGroesse=1\nItem_Index_Meldungen_FontGroesse=1\n"
    "[Device]\nDevice_Index=0\nBoard_Index=0\n"
    "[Prommer]\nPrommer_Index=1\nPort_Name=\nPort_Typ=\nPageControl_Index=1\n"
    "[Debugger]\nLeft=200\nTop=100\nIndex_BaudRate=1\nComPort=COM1\n";

std::string Rundlauf(const std::filesystem::path& datei, Einstellungsdatei_Stand& stand, std::string& meldung) {
  Ini_Datei ini;
  stand = Einstellungsdatei_laden(ini, datei, meldung);
  Einstellungen e;
  Fensterdaten f;
  // Only a file that exists is read into the records; the caret is read in every case.
  if (stand != Einstellungsdatei_Stand::fehlt) Einstellungen_einlesen(ini, {}, e, f);
  Caret_einlesen(ini, f);
  Einstellungen_schreiben(ini, e, f);
  // The save must succeed; the file's bytes are returned for comparison.
  EXPECT_TRUE(ini.Speichern(datei));
  return test::Datei_lesen(datei);
}

TEST(Einstellungsdatei, ADamagedFileGivesTheDefaultsAGermanMessageAndACleanFile) {
  const fuzz::Arbeitsordner ordner;
  const auto datei = ordner.pfad() / "TIVORA.ini";
  std::string binaer = "[IDE]\nLeft=5\n";
  // Arbitrary bytes follow a valid first section.
  for (int i = 0; i < 4096; ++i) binaer += static_cast<char>((i * 151 + 7) % 256);
  const std::string utf16("\xFF\xFE[\0I\0D\0E\0]\0\r\0\n\0", 16);
  // Ten mebibytes of ";" after a valid section; like the other two inputs it counts as damaged,
  // and its Left=5 does not survive, since the result equals kSauber with Left=200.
  const std::string zehn_mb = "[IDE]\nLeft=5\n" + std::string(10 * 1024 * 1024, ';');
  for (const std::string* inhalt : std::initializer_list<const std::string*>{&binaer, &utf16, &zehn_mb}) {
    SCOPED_TRACE(inhalt->size());
    std::ofstream(datei, std::ios::binary) << *inhalt;
    Einstellungsdatei_Stand stand{};
    std::string meldung;
    EXPECT_EQ(Rundlauf(datei, stand, meldung), kSauber);
    EXPECT_EQ(stand, Einstellungsdatei_Stand::beschaedigt);
    // rfind at position 0 tests that the message begins with the error prefix and the file's path.
    EXPECT_EQ(meldung.rfind("*** Fehler: die Einstellungsdatei <" + datei.string() + "> ", 0), 0u) << meldung;
    EXPECT_NE(meldung.find("es gelten die Vorgaben, beim Beenden wird sie neu geschrieben"), std::string::npos);
    // The clean file is read as it was written.
    EXPECT_EQ(Rundlauf(datei, stand, meldung), kSauber);
    EXPECT_EQ(stand, Einstellungsdatei_Stand::gelesen);
    EXPECT_TRUE(meldung.empty());
  }
  std::filesystem::remove(datei);
  std::string meldung;
  Ini_Datei ini;
  EXPECT_EQ(Einstellungsdatei_laden(ini, datei, meldung), Einstellungsdatei_Stand::fehlt);
  // A folder in place of the file also counts as missing and reports nothing.
  std::filesystem::create_directory(datei);
  EXPECT_EQ(Einstellungsdatei_laden(ini, datei, meldung), Einstellungsdatei_Stand::fehlt);
  EXPECT_TRUE(meldung.empty());
}

// Keys without a value keep the default and get it written in place; a
// repeated section is read and written at its first occurrence and its
// repetition stays as it was; a key without "=" is no key.
TEST(Einstellungsdatei, KeysWithoutValuesAndARepeatedSectionEndCleanly) {
  const fuzz::Arbeitsordner ordner;
  const auto datei = ordner.pfad() / "TIVORA.ini";
  // Left= gets 200 in place. "Top" has no "=", so it stays a plain line and Top=100 is added after
  // the last key of the first [IDE]. "Width= " keeps its space and becomes "Width= 200". The
  // second [IDE] with Left=9 and Height=5 is left as it is, and the missing sections follow at the
  // end.
  std::ofstream(datei, std::ios::binary) << "[IDE]\nLeft=\nTop\nWidth= \n[Device]\n[IDE]\nLeft=9\nHeight=5\n";
  Einstellungsdatei_Stand stand{};
  std::string meldung;
  const std::string text = Rundlauf(datei, stand, meldung);
  EXPECT_EQ(stand, Einstellungsdatei_Stand::gelesen);
  EXPECT_EQ(text,
            "[IDE]\nLeft=200\nTop\nWidth= 200\nTop=100\nHeight=300\nCaretY=1\nCaretX=1\n"
            "Item_Index_FontGroesse=1\nItem_Index_Meldungen_FontGroesse=1\n"
            "[Device]\nDevice_Index=0\nBoard_Index=0\n[IDE]\nLeft=9\nHeight=5\n"
            "[SYSTEM]\nsource_path=\nsource_name=\nTRC_Datei_erzeugen=0\nLOG_Dateien_erzeugen=0\n"
            "[Prommer]\nPrommer_Index=1\nPort_Name=\nPort_Typ=\nPageControl_Index=1\n"
            "[Debugger]\nLeft=200\nTop=100\nIndex_BaudRate=1\nComPort=COM1\n");
  // A second round trip leaves the file unchanged.
  EXPECT_EQ(Rundlauf(datei, stand, meldung), text);
}

// Found by reading the reader: the default of the editor area's height,
// the height minus 50, overflowed for the smallest Int32.
TEST(Einstellungsdatei, TheSmallestHeightKeepsTheEditorAreaDefaultInRange) {
  Ini_Datei ini;
  // Height minus 50 does not fit into Int32 for the smallest value, so the editor area's default
  // is kept at the smallest value instead.
  ini.Text_setzen("[IDE]\nHeight=-2147483648\n");
  Einstellungen e;
  Fensterdaten f;
  Einstellungen_einlesen(ini, {}, e, f);
  EXPECT_EQ(f.Height, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(f.PageControl1_Height, std::numeric_limits<int32_t>::min());
  // -2147483598 minus 50 is exactly -2147483648, so this value still fits and gives the same
  // result.
  ini.Text_setzen("[IDE]\nHeight=-2147483598\n");
  Einstellungen_einlesen(ini, {}, e, f);
  EXPECT_EQ(f.PageControl1_Height, std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace tivora
