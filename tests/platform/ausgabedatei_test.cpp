#include "platform/ausgabedatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace tivora::plattform {
namespace {

namespace fs = std::filesystem;

class AusgabedateiTest : public ::testing::Test {
 protected:
  fs::path ordner;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner = fs::temp_directory_path() / ("tv_ausgabe_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner);
  }
  void TearDown() override { fs::remove_all(ordner); }

  static std::string Lesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  std::set<std::string> Namen() const {
    std::set<std::string> n;
    for (const auto& e : fs::directory_iterator(ordner)) n.insert(e.path().filename().string());
    return n;
  }
};

// The target appears only when the file is complete, with the permissions
// of a new file, and nothing else is left in the folder.
TEST_F(AusgabedateiTest, TargetAppearsWhenCompleteWithUsualPermissions) {
  const fs::path ziel = ordner / "p.asm";
  {
    Ausgabedatei d(ziel);
    ASSERT_TRUE(d.offen());
    EXPECT_TRUE(d.schreiben("eins\n"));
    EXPECT_TRUE(d.schreiben(std::string(300000, 'x')));
    EXPECT_FALSE(fs::exists(ziel)) << "no half file at the target";
    EXPECT_EQ(d.geschrieben(), 300005u);
    EXPECT_TRUE(d.abschliessen());
  }
  EXPECT_EQ(Lesen(ziel), "eins\n" + std::string(300000, 'x'));
  const mode_t maske = ::umask(0);
  ::umask(maske);
  struct stat st {};
  ASSERT_EQ(::stat(ziel.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~maske);
  EXPECT_EQ(Namen(), std::set<std::string>{"p.asm"});
}

// A link at the target is replaced by the file; what it pointed to stays.
TEST_F(AusgabedateiTest, LinkAtTheTargetIsReplacedNotFollowed) {
  std::ofstream(ordner / "fremd.txt") << "fremd";
  fs::create_symlink("fremd.txt", ordner / "p.pre");
  Ausgabedatei d(ordner / "p.pre");
  ASSERT_TRUE(d.schreiben("neu"));
  ASSERT_TRUE(d.abschliessen());
  EXPECT_EQ(Lesen(ordner / "fremd.txt"), "fremd");
  EXPECT_FALSE(fs::is_symlink(ordner / "p.pre"));
  EXPECT_EQ(Lesen(ordner / "p.pre"), "neu");
}

// Not finished, or not placeable: the old file stays whole and no
// temporary file is left.
TEST_F(AusgabedateiTest, UnfinishedOrFailedWriteLeavesTheOldFile) {
  std::ofstream(ordner / "p.scn") << "alt";
  {
    Ausgabedatei d(ordner / "p.scn");
    d.schreiben("neu");
  }
  EXPECT_EQ(Lesen(ordner / "p.scn"), "alt");
  fs::create_directory(ordner / "p.par");
  {
    Ausgabedatei d(ordner / "p.par");
    d.schreiben("neu");
    EXPECT_FALSE(d.abschliessen()) << "a folder is in the way";
  }
  EXPECT_EQ(Namen(), (std::set<std::string>{"p.scn", "p.par"}));
  EXPECT_FALSE(Ausgabedatei(ordner / "fehlt" / "p.asm").offen());
}

// The longest file names still get a temporary name in the same folder.
TEST_F(AusgabedateiTest, LongestFileNameWorks) {
  const fs::path ziel = ordner / (std::string(251, 'n') + ".asm");
  Ausgabedatei d(ziel);
  ASSERT_TRUE(d.offen());
  ASSERT_TRUE(d.schreiben("x"));
  EXPECT_TRUE(d.abschliessen());
  EXPECT_EQ(Lesen(ziel), "x");
}

}  // namespace
}  // namespace tivora::plattform
