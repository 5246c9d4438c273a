#include "ide/kern/datei_schreiben.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/kompilieren.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;

std::string Inhalt(const fs::path& p) { return test::Datei_lesen(p); }

ino_t Inode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A file that already holds the bytes stays the very same file; any other
// content replaces it through a new file; a read-only file is refused even
// when it holds the bytes already.
TEST(Datei_sicher_schreiben, TheSameBytesLeaveTheFileOtherBytesReplaceIt) {
  const fs::path ordner = fs::temp_directory_path() / ("tv_datei_schreiben_" + std::to_string(::getpid()));
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  const fs::path datei = ordner / "p.pas";
  const std::string text = "PROGRAM P;\r\nBEGIN\r\nEND P.\r\n" + std::string(100000, 'x');

  ASSERT_TRUE(Datei_sicher_schreiben(datei, text));
  EXPECT_EQ(Inhalt(datei), text);
  const ino_t erste = Inode(datei);
  ASSERT_NE(erste, 0u);

  EXPECT_TRUE(Datei_sicher_schreiben(datei, text));
  EXPECT_EQ(Inode(datei), erste);
  EXPECT_EQ(Inhalt(datei), text);

  // Same length, one byte different near the end; then a shorter text.
  std::string anders = text;
  anders[anders.size() - 2] = 'y';
  for (const std::string& neu : {anders, text.substr(0, 20)}) {
    const ino_t vorher = Inode(datei);
    EXPECT_TRUE(Datei_sicher_schreiben(datei, neu));
    EXPECT_EQ(Inhalt(datei), neu);
    EXPECT_NE(Inode(datei), vorher);
  }

  const std::string kurz = text.substr(0, 20);
  fs::permissions(datei, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(Datei_sicher_schreiben(datei, kurz));
  EXPECT_FALSE(Datei_sicher_schreiben(datei, text));
  EXPECT_EQ(Inhalt(datei), kurz);
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace tivora
