/*
 * Tests splitting text into lines, both in memory and from a file written byte for byte, using the
 * same table of texts and expected lines, and tests writing lines with LF endings.
 */
#include "platform/textdatei.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tivora::plattform {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

struct Zerlegung {
  std::string text;
  Zeilen zeilen;
};

// CR, LF and CR LF each end a line, and a final line end adds no empty line. The UTF-8 byte order
// mark is removed only at the very start, and all other bytes pass through unchanged.
const Zerlegung kZerlegungen[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\n", {"a"}},
    {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
    {"a\n\nb\r\n", {"a", "", "b"}},
    {"\n", {""}},
    {"\r\r\n\n", {"", "", ""}},
    {"a\r\n\r\n", {"a", ""}},
    {"\xEF\xBB\xBFprogram x;\r\n", {"program x;"}},
    {"x\xEF\xBB\xBF", {"x\xEF\xBB\xBF"}},           // only at the start
    {"\xE4\xF6\xFC\xDF \x80", {"\xE4\xF6\xFC\xDF \x80"}},  // Windows-1252 unchanged
    {"a\tb \x01\n", {"a\tb \x01"}},
};

class TextdateiTest : public ::testing::Test {
 protected:
  fs::path ordner;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner = fs::temp_directory_path() /
             ("tv_text_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner);
  }
  void TearDown() override { fs::remove_all(ordner); }

  std::string Inhalt(const fs::path& p) {
    // Binary mode returns the exact bytes on disk, with no line-end translation.
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
};

TEST(TextInZeilen, ZeilenendenUndBom) {
  for (const Zerlegung& z : kZerlegungen) {
    SCOPED_TRACE(::testing::PrintToString(z.text));
    EXPECT_EQ(Text_in_Zeilen(z.text), z.zeilen);
  }
}

TEST_F(TextdateiTest, LesenZerlegtWieText) {
  for (const Zerlegung& z : kZerlegungen) {
    SCOPED_TRACE(::testing::PrintToString(z.text));
    std::ofstream(ordner / "t.pas", std::ios::binary) << z.text;
    // "alt" is gone after a successful read, because reading replaces the list.
    Zeilen gelesen{"alt"};
    ASSERT_TRUE(Textdatei_lesen(ordner / "t.pas", gelesen));
    EXPECT_EQ(gelesen, z.zeilen);
  }
}

TEST_F(TextdateiTest, LesenScheitertOhneDatei) {
  Zeilen z;
  EXPECT_FALSE(Textdatei_lesen(ordner / "fehlt.pas", z));
  EXPECT_FALSE(Textdatei_lesen(ordner, z));  // a folder
}

TEST_F(TextdateiTest, SchreibenEndetJedeZeileMitLF) {
  ASSERT_TRUE(Textdatei_schreiben(ordner / "a.pre", {"0010000x", "", "\xE4"}));
  // Every line, including the last and the empty one, ends with a single LF and no CR.
  EXPECT_EQ(Inhalt(ordner / "a.pre"), "0010000x\n\n\xE4\n");
  ASSERT_TRUE(Textdatei_schreiben(ordner / "a.pre", {}));
  // An empty list overwrites the file and leaves it empty.
  EXPECT_EQ(Inhalt(ordner / "a.pre"), "");
  int fehlernummer = 0;
  // When the folder is missing, writing fails and the optional pointer receives the errno value
  // ENOENT.
  EXPECT_FALSE(Textdatei_schreiben(ordner / "fehlt" / "a.pre", {"x"}, &fehlernummer));
  EXPECT_EQ(fehlernummer, ENOENT);
}

}  // namespace
}  // namespace tivora::plattform
