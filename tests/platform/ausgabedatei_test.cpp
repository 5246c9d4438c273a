#include "platform/ausgabedatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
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
    EXPECT_EQ(d.fehlernummer(), 0);
    EXPECT_FALSE(d.abschliessen()) << "a folder is in the way";
    EXPECT_EQ(d.fehlernummer(), EISDIR) << "the reason is kept";
  }
  EXPECT_EQ(Namen(), (std::set<std::string>{"p.scn", "p.par"}));
  const Ausgabedatei ohne_ordner(ordner / "fehlt" / "p.asm");
  EXPECT_FALSE(ohne_ordner.offen());
  EXPECT_EQ(ohne_ordner.fehlernummer(), ENOENT);
}

// Every reason a write can meet is named in German, each by a text of its
// own and none by its number; the writes that fail here keep the reason the
// text is looked up by. Any other reason is named with its number after a
// general text.
TEST_F(AusgabedateiTest, EveryReasonAWriteCanMeetHasAGermanText) {
  std::ofstream(ordner / "datei") << "x";
  fs::create_directory(ordner / "p.scn");
  fs::create_directory_symlink("schleife", ordner / "schleife");
  const struct Fall {
    const char* was;
    int fehler;
    std::string text;
    std::optional<fs::path> ziel;  // a write that meets the reason
  } faelle[] = {
      {"no permission", EACCES, "keine Schreibberechtigung (die Datei oder ihr Ordner ist schreibgeschützt)", {}},
      {"not permitted", EPERM, "keine Schreibberechtigung (die Datei oder ihr Ordner ist schreibgeschützt)", {}},
      {"read-only file system", EROFS, "der Datenträger ist nur zum Lesen eingehängt", {}},
      {"no space", ENOSPC, "kein Platz mehr auf dem Datenträger", {}},
      {"quota", EDQUOT, "der dem Benutzer zugeteilte Platz auf dem Datenträger (Quota) ist aufgebraucht", {}},
      {"size limit", EFBIG, "die Datei ist größer, als der Datenträger oder das System erlaubt", {}},
      {"missing folder", ENOENT, "der Ordner der Datei ist nicht mehr vorhanden", ordner / "fehlt" / "p.asm"},
      {"not a folder", ENOTDIR, "ein Teil ihres Pfades ist kein Ordner", ordner / "datei" / "p.asm"},
      {"a folder in the way", EISDIR, "an ihrer Stelle steht ein Ordner", ordner / "p.scn"},
      {"input/output error", EIO, "Ein-/Ausgabefehler des Datenträgers", {}},
      {"name too long", ENAMETOOLONG, "der Name der Datei oder ihr Pfad ist zu lang",
       ordner / (std::string(300, 'n') + ".asm")},
      {"too many links", EMLINK, "zu viele Verweise (Links) auf die Datei oder ihren Ordner", {}},
      {"too many symbolic links", ELOOP, "zu viele symbolische Verknüpfungen in ihrem Pfad",
       ordner / "schleife" / "p.asm"},
  };
  std::set<std::string> texte;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(Schreibfehler_Text(f.fehler), f.text);
    texte.insert(f.text);
    if (!f.ziel) continue;
    Ausgabedatei d(*f.ziel);
    d.schreiben("x");
    EXPECT_FALSE(d.abschliessen());
    EXPECT_EQ(d.fehlernummer(), f.fehler) << std::strerror(d.fehlernummer());
    EXPECT_EQ(Nicht_geschrieben_Text(*f.ziel, d.fehlernummer()),
              "Die Datei <" + f.ziel->string() + "> konnte nicht geschrieben werden: " + f.text);
  }
  EXPECT_EQ(texte.size(), std::size(faelle) - 1) << "only EACCES and EPERM share a text";
  EXPECT_EQ(Schreibfehler_Text(EMFILE),
            "ein anderer Fehler des Systems (Systemfehler " + std::to_string(EMFILE) + ")");
  EXPECT_EQ(Nicht_geschrieben_Text(ordner / "p.asm", 0), "Die Datei <" + (ordner / "p.asm").string() +
                                                             "> konnte nicht geschrieben werden");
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

// Temporary files carry the process id and the start time of the run that
// made them, so a later run tells the files of an ended run (removed) from
// those of a run that goes on (kept), even when the id has been reused.
TEST_F(AusgabedateiTest, OnlyTemporaryFilesOfEndedRunsAreRemoved) {
  // A run that ended without removing its file.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) ::_exit(Temp_Datei_anlegen(ordner / "p.asm") ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::set<std::string> vom_kind = Namen();
  ASSERT_EQ(vom_kind.size(), 1u);
  const std::string kind_datei = *vom_kind.begin();
  EXPECT_EQ(kind_datei.rfind(".p.asm~" + std::to_string(kind) + "_", 0), 0u) << kind_datei;

  // Files of this run, which goes on.
  Ausgabedatei offen(ordner / "p.hex");
  ASSERT_TRUE(offen.offen());
  const std::optional<fs::path> eigene = Temp_Datei_anlegen(ordner / "p.eep");
  ASSERT_TRUE(eigene);
  // This process id with another start time: a run that ended long ago.
  const std::string wiederverwendet = ".p.lst~" + std::to_string(::getpid()) + "_1_abcdef";
  std::ofstream(ordner / wiederverwendet) << "x";
  // Names whose owner cannot be told, files of other targets and a folder.
  const std::string tot = std::to_string(kind);
  for (const std::string& n : {std::string(".p.asm~abcdef"), ".q.asm~" + tot + "_5_abcdef", ".p.asm~" + tot + "_5_abc",
                               ".p.asm~x" + tot + "_5_abcdef", std::string("p.asm")})
    std::ofstream(ordner / n) << "x";
  fs::create_directory(ordner / (".p.map~" + tot + "_5_abcdef"));
  const std::set<std::string> vorher = Namen();

  EXPECT_EQ(Verwaiste_Temp_Dateien_entfernen(ordner, {"p.asm", "p.hex", "p.eep", "p.lst", "p.map"}), 2u);
  std::set<std::string> erwartet = vorher;
  erwartet.erase(kind_datei);
  erwartet.erase(wiederverwendet);
  EXPECT_EQ(Namen(), erwartet);
  EXPECT_TRUE(offen.schreiben("x"));
  EXPECT_TRUE(offen.abschliessen()) << "the living run's file is still there";
  EXPECT_TRUE(fs::exists(*eigene));
  ::unlink(eigene->c_str());
}

}  // namespace
}  // namespace tivora::plattform
