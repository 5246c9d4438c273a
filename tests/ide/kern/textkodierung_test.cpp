/*
 * Tests the text coding layer. Datei_zu_Text detects encoding, BOM and line ending and yields
 * UTF-8, Text_zu_Datei writes that text back, and Ist_UTF8 validates byte sequences. Text_zu_Datei
 * takes the encoding by reference and switches it to UTF-8 when Windows-1252 cannot hold a
 * character.
 */
#include "ide/kern/textkodierung.h"

#include <gtest/gtest.h>

namespace tivora {
namespace {

TEST(Textkodierung, EveryFileComesBackByteForByte) {
  const struct {
    const char* name;
    std::string bytes;
    Kodierung kodierung;
    Zeilenende ende;
  } faelle[] = {
      {"ASCII", "PROGRAM P;\nEND P.\n", Kodierung::UTF8, Zeilenende::LF},
      {"UTF-8", "{ Grüße }\r\nEND.\r\n", Kodierung::UTF8, Zeilenende::CRLF},
      {"UTF-8 mit BOM", "\xEF\xBB\xBF{ \xC3\xA4 }\n", Kodierung::UTF8, Zeilenende::LF},
      {"Windows-1252", "{ \xE4\xF6\xFC\xDF \x80 }\r\nEND.\r\n", Kodierung::Windows_1252, Zeilenende::CRLF},
      {"undefinierte Bytes", std::string("\x81\x8D\x8F\x90\x9D\xFF\r", 7), Kodierung::Windows_1252, Zeilenende::CR},
      {"BOM und kein UTF-8", "\xEF\xBB\xBF\xE4\n", Kodierung::Windows_1252, Zeilenende::LF},
      {"NUL", std::string("a\0b", 3), Kodierung::UTF8, Zeilenende::LF},
      {"leer", "", Kodierung::UTF8, Zeilenende::LF},
  };
  for (const auto& f : faelle) {
    const Editortext t = Datei_zu_Text(f.bytes);
    EXPECT_EQ(t.kodierung, f.kodierung) << f.name;
    EXPECT_EQ(t.zeilenende, f.ende) << f.name;
    // This is a copy because Text_zu_Datei may change it; for text read from one of these files it
    // must come back unchanged.
    Kodierung k = t.kodierung;
    EXPECT_EQ(Text_zu_Datei(t.utf8, k, t.bom), f.bytes) << f.name;
    EXPECT_EQ(k, f.kodierung) << f.name;
  }
}

TEST(Textkodierung, OldFilesAreShownAsUTF8) {
  EXPECT_EQ(Datei_zu_Text("Gr\xFC\xDF" "e \x80").utf8, "Grüße €");
  EXPECT_FALSE(Ist_UTF8("\xC0\xAF"));          // overlong "/"
  EXPECT_FALSE(Ist_UTF8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(Ist_UTF8("\xE4"));              // cut off
  EXPECT_TRUE(Ist_UTF8("\xF0\x9F\x98\x80"));
  // Long runs of ASCII around the sequences, which straddle or follow the
  // eight-byte steps.
  EXPECT_TRUE(Ist_UTF8("eine lange Zeile mit Gr\xC3\xBC\xC3\x9F" "en und noch mehr Text dahinter"));
  // The four-byte sequence starts at byte 7, so it crosses the first eight-byte step.
  EXPECT_TRUE(Ist_UTF8("0123456\xF0\x9F\x98\x80" "89abcdef"));
  EXPECT_FALSE(Ist_UTF8("0123456789abcdef\xC0\xAF" "0123456789"));
  EXPECT_FALSE(Ist_UTF8("01234567\xE4"));
  // After 31 ASCII bytes comes a lone continuation byte as the last byte.
  EXPECT_FALSE(Ist_UTF8("0123456789abcdefghijklmnopqrstu\x80"));
  // After 30 ASCII bytes, a lead byte at the very end has no continuation byte.
  EXPECT_FALSE(Ist_UTF8("0123456789abcdefghijklmnopqrst\xC3"));
}

TEST(Textkodierung, ACharacterWindows1252CannotHoldSavesTheFileAsUTF8) {
  Kodierung k = Kodierung::Windows_1252;
  // The arrow has no Windows-1252 byte, so the text is written as UTF-8 and k reports that.
  EXPECT_EQ(Text_zu_Datei("ä → b", k, false), "ä → b");
  EXPECT_EQ(k, Kodierung::UTF8);
  k = Kodierung::Windows_1252;
  EXPECT_EQ(Text_zu_Datei("ä € b", k, false), "\xE4 \x80 b");
  EXPECT_EQ(k, Kodierung::Windows_1252);
}

}  // namespace
}  // namespace tivora
