#include "ide/kern/datei_schreiben.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <set>

#include <filesystem>
#include <string>

#include "platform/ausgabedatei.h"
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

// A write that fails says why, and the reason reads as German text: a file
// marked read-only, a folder that is gone, a disk that takes no more bytes
// (a file size limit stands in for it here).
TEST(Datei_sicher_schreiben, AFailedWriteTellsItsReason) {
  const fs::path ordner = fs::temp_directory_path() / ("tv_schreibgrund_" + std::to_string(::getpid()));
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  const std::string text(4096, 'x');
  const struct Fall {
    const char* was;
    std::function<fs::path()> vorbereiten;
    int fehler;
    const char* grund;
  } faelle[] = {
      {"read-only",
       [&] {
         const fs::path d = ordner / "nur_lesen.pas";
         std::ofstream(d) << "alt";
         fs::permissions(d, fs::perms::owner_read);
         return d;
       },
       EACCES, "keine Schreibberechtigung (die Datei oder ihr Ordner ist schreibgeschützt)"},
      {"folder gone", [&] { return ordner / "weg" / "p.pas"; }, ENOENT, "der Ordner der Datei ist nicht mehr vorhanden"},
      {"too large",
       [&] {
         ::signal(SIGXFSZ, SIG_IGN);
         struct rlimit r {};
         ::getrlimit(RLIMIT_FSIZE, &r);
         r.rlim_cur = 1024;
         ::setrlimit(RLIMIT_FSIZE, &r);
         return ordner / "gross.pas";
       },
       EFBIG, "die Datei ist größer, als der Datenträger oder das System erlaubt"},
  };
  struct rlimit vorher {};
  ::getrlimit(RLIMIT_FSIZE, &vorher);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const fs::path datei = f.vorbereiten();
    int fehler = 0;
    EXPECT_FALSE(Datei_sicher_schreiben(datei, text, &fehler));
    ::setrlimit(RLIMIT_FSIZE, &vorher);
    EXPECT_EQ(fehler, f.fehler);
    EXPECT_EQ(plattform::Schreibfehler_Text(fehler), f.grund);
    // Seen before writing, except a disk that fills up underway.
    EXPECT_EQ(Schreibhindernis(datei), f.fehler == EFBIG ? 0 : f.fehler);
  }
  // Every reason has its own text; one without a text of its own is named.
  std::set<std::string> texte;
  for (int n : {EACCES, EROFS, ENOSPC, EFBIG, ENOENT, EIO}) texte.insert(plattform::Schreibfehler_Text(n));
  EXPECT_EQ(texte.size(), 6u);
  EXPECT_EQ(plattform::Schreibfehler_Text(ENOSPC), "kein Platz mehr auf dem Datenträger");
  EXPECT_EQ(plattform::Schreibfehler_Text(EMFILE),
            "ein anderer Fehler des Systems (Systemfehler " + std::to_string(EMFILE) + ")");
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    EXPECT_EQ(e.path().string().find("tivora-neu"), std::string::npos) << e.path();
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace tivora
