/*
 * Tests Ini_Datei, which keeps an INI text exactly as written and edits it in place. Section and
 * key lookups ignore case. The typed readers fall back to the default on any value not cleanly
 * parsed. The writers either replace a value where it stands or add a key after the last key of
 * its section, or add a new section at the end. Laden and Speichern move the whole text between
 * file and memory. Each test compares Text() byte for byte, so any change to comments, spelling or
 * line ends shows.
 */
#include "ide/kern/ini_datei.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tivora {
namespace {

TEST(Ini_Datei, KeysAreFoundWithoutRegardToCaseAndValuesReplacedInPlace) {
  Ini_Datei ini;
  ini.Text_setzen(
      "; von Hand\r\n"
      "[system]\r\n"
      "SOURCE_PATH = /alt\r\n"
      "eigener=wert\r\n"
      "\r\n"
      "[IDE]\r\n"
      "left=5\r\n");
  // "SYSTEM" and "source_path" find "[system]" and "SOURCE_PATH". The blanks around "=" are not
  // part of the value.
  EXPECT_EQ(ini.Text_lesen("SYSTEM", "source_path", "-"), "/alt");
  EXPECT_EQ(ini.Zahl_lesen("ide", "LEFT", 0), 5);
  ini.Text_schreiben("SYSTEM", "source_path", "/neu");
  ini.Text_schreiben("SYSTEM", "source_name", "prog");
  ini.Zahl_schreiben("Device", "Device_Index", 3);
  // Spelling, blanks around "=", comments, unknown keys and the CR LF line
  // ends stay; a new key follows the last key of its section, a new section
  // goes to the end.
  EXPECT_EQ(ini.Text(),
            "; von Hand\r\n"
            "[system]\r\n"
            "SOURCE_PATH = /neu\r\n"
            "eigener=wert\r\n"
            "source_name=prog\r\n"
            "\r\n"
            "[IDE]\r\n"
            "left=5\r\n"
            "[Device]\r\n"
            "Device_Index=3\r\n");
}

TEST(Ini_Datei, NumbersAndBooleansThatCannotBeReadKeepTheDefault) {
  Ini_Datei ini;
  ini.Text_setzen(
      "[A]\n"
      "gut=-12\nplus=+7\nleer=\nwort=zwoelf\nrest=12abc\ngross=99999999999\n"
      "eins=1\nnull=0\nja=TRUE\nvielleicht=2\n");
  EXPECT_EQ(ini.Zahl_lesen("A", "gut", 9), -12);
  EXPECT_EQ(ini.Zahl_lesen("A", "plus", 9), 7);
  // A value that is empty, has trailing letters, is a word, is too large for the result, or is
  // missing all give back the default 9.
  for (const char* k : {"leer", "wort", "rest", "gross", "fehlt"}) EXPECT_EQ(ini.Zahl_lesen("A", k, 9), 9) << k;
  EXPECT_TRUE(ini.Bool_lesen("A", "eins", false));
  EXPECT_FALSE(ini.Bool_lesen("A", "null", true));
  EXPECT_TRUE(ini.Bool_lesen("A", "ja", false));
  EXPECT_TRUE(ini.Bool_lesen("A", "vielleicht", true));
  // Only "0", "1" and "TRUE" are read. "2" gives back whatever default is passed in.
  EXPECT_FALSE(ini.Bool_lesen("A", "vielleicht", false));
  ini.Bool_schreiben("A", "eins", false);
  // A false boolean is written as "0".
  EXPECT_EQ(*ini.Wert("A", "eins"), "0");
}

TEST(Ini_Datei, KeysOfAnotherSectionAndCommentsAreNotTaken) {
  Ini_Datei ini;
  ini.Text_setzen("Left=1\n[IDE]\n;Left=2\n#Top=3\n[Debugger]\nLeft=4\n");
  EXPECT_EQ(ini.Zahl_lesen("IDE", "Left", 200), 200);
  EXPECT_EQ(ini.Zahl_lesen("IDE", "Top", 100), 100);
  EXPECT_EQ(ini.Zahl_lesen("Debugger", "Left", 0), 4);
  ini.Zahl_schreiben("IDE", "Left", 7);
  // [IDE] has no live key, only commented lines, so the new key goes straight after the header,
  // ahead of those comments.
  EXPECT_EQ(ini.Text(), "Left=1\n[IDE]\nLeft=7\n;Left=2\n#Top=3\n[Debugger]\nLeft=4\n");
}

TEST(Ini_Datei, ByteOrderMarkAndMissingLastLineEndSurvive) {
  Ini_Datei ini;
  ini.Text_setzen("\xEF\xBB\xBF[SYSTEM]\nsource_name=a");
  EXPECT_EQ(ini.Text_lesen("SYSTEM", "source_name", ""), "a");
  EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[SYSTEM]\nsource_name=a");
  ini.Text_schreiben("SYSTEM", "source_path", "/p");
  // The last line gets a line end before the new key is appended, and the new line also ends in
  // "\n".
  EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[SYSTEM]\nsource_name=a\nsource_path=/p\n");
}

// Found by fuzzing: a line whose text ends in CR was written back with the
// file's line end and read again without that CR.
TEST(Ini_Datei, EveryLineKeepsItsOwnLineEnd) {
  Ini_Datei ini;
  const std::string text = "\n[IDE]\r\nHeig]\r\r\nLeft=5\r\n; mitten\rim Text\nletzte\r";
  ini.Text_setzen(text);
  // The text is read and written back unchanged, even with its mixture of LF, CR LF, CR CR LF and
  // a bare CR.
  EXPECT_EQ(ini.Text(), text);
  EXPECT_EQ(ini.Zahl_lesen("IDE", "Left", 0), 5);
  ini.Zahl_schreiben("IDE", "Left", 7);
  ini.Zahl_schreiben("IDE", "Top", 8);  // new lines end as the first line does
  ini.Text_schreiben("Neu", "x", "y");
  EXPECT_EQ(ini.Text(),
            "\n[IDE]\r\nHeig]\r\r\nLeft=7\r\nTop=8\n; mitten\rim Text\nletzte\r\n[Neu]\nx=y\n");
}

TEST(Ini_Datei, SavingReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  // The process id in the folder name keeps test runs in parallel processes apart.
  const auto ordner = std::filesystem::temp_directory_path() / ("tv_ini_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  const auto pfad = ordner / "TIVORA.ini";
  { std::ofstream(pfad) << "[IDE]\nWidth=1\nalt=bleibt\n"; }
  Ini_Datei ini;
  ASSERT_TRUE(ini.Laden(pfad));
  ini.Zahl_schreiben("IDE", "Width", 640);
  ASSERT_TRUE(ini.Speichern(pfad));
  std::ifstream ein(pfad, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ein), {}), "[IDE]\nWidth=640\nalt=bleibt\n");
  // Exactly one entry shows that no temporary file was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner), {}), 1);
  // A folder that cannot take the file: the save fails and says so.
  EXPECT_FALSE(ini.Speichern(ordner / "fehlt" / "TIVORA.ini"));
  // Loading a file that does not exist reports false.
  EXPECT_FALSE(Ini_Datei().Laden(ordner / "fehlt.ini"));
  std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace tivora
