// tivc among other processes and files: links at its output names, two
// runs on one program at the same time, and a run ended from outside.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/kompilieren.h"

extern char** environ;

namespace tivora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kProgramm = "PROGRAM P;\nDEVICE = ATMEGA8;\nVAR A : BYTE;\nBEGIN\n  A := 1;\nEND P.\n";

// Starts tivc with the arguments; its output goes nowhere.
pid_t Tivc_starten(const std::vector<std::string>& argumente) {
  std::vector<char*> argv = {const_cast<char*>(TV_TIVC)};
  for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, TV_TIVC, &aktionen, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&aktionen);
  return pid;
}

int Warten(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

std::set<std::string> Namen(const fs::path& ordner) {
  std::set<std::string> n;
  for (const auto& e : fs::directory_iterator(ordner)) n.insert(e.path().filename().string());
  return n;
}

// True while the process exists and is not a zombie.
bool Laeuft(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string zeile;
  if (!std::getline(stat, zeile)) return false;
  const auto klammer = zeile.rfind(')');
  return klammer != std::string::npos && klammer + 2 < zeile.size() && zeile[klammer + 2] != 'Z';
}

// The first child process of `pid`, once it has one (0 after a minute: the
// limits of the waits here only end a hung run, a loaded machine must not
// make a working one fail).
pid_t Kind_von(pid_t pid) {
  for (int i = 0; i < 6000; ++i) {
    std::ifstream kinder("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t kind = 0;
    if (kinder >> kind && kind > 0) return kind;
    std::this_thread::sleep_for(10ms);
  }
  return 0;
}

// Each output name a link to a file elsewhere: the links are replaced by
// the new files, the files they pointed to stay as they were.
TEST(TivcLaeufe, OutputsReplaceLinksAndLeaveTheirTargetsAlone) {
  Temp_Ordner o;
  o.schreiben("sub/p.pas", kProgramm);
  const std::vector<std::string> endungen = {".asm", ".pre", ".def", ".scn", ".par", ".hex", ".eep", ".lst"};
  for (const std::string& endung : endungen) {
    o.schreiben("fremd" + endung, "fremd\n");
    fs::create_symlink("../fremd" + endung, o.pfad() / "sub" / ("p" + endung));
  }
  ASSERT_EQ(std::system(("cd '" + o.pfad().string() + "' && '" TV_TIVC "' --log --trace sub/p.pas >/dev/null").c_str()),
            0);
  for (const std::string& endung : endungen) {
    SCOPED_TRACE(endung);
    EXPECT_EQ(Datei_lesen(o.pfad() / ("fremd" + endung)), "fremd\n");
    const fs::path p = o.pfad() / "sub" / ("p" + endung);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p)));
    if (endung != ".def") {  // no symbol is defined
      EXPECT_GT(fs::file_size(p), 0u);
    }
  }
  EXPECT_EQ(Namen(o.pfad() / "sub").size(), endungen.size() + 1) << "no temporary file is left";
}

// Two runs on one program at the same time: both succeed and leave the
// flash image, and neither leaves a temporary file.
TEST(TivcLaeufe, TwoRunsAtTheSameTimeBothLeaveTheImage) {
  Temp_Ordner o;
  const fs::path quelle = o.schreiben("p.pas", kProgramm);
  for (int runde = 0; runde < 8; ++runde) {
    SCOPED_TRACE(runde);
    const pid_t a = Tivc_starten({quelle.string()});
    const pid_t b = Tivc_starten({quelle.string()});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const int sa = Warten(a), sb = Warten(b);
    EXPECT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0);
    EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0);
    ASSERT_TRUE(fs::exists(o.pfad() / "p.hex"));
    EXPECT_GT(fs::file_size(o.pfad() / "p.hex"), 0u);
    EXPECT_EQ(Namen(o.pfad()), (std::set<std::string>{"p.pas", "p.asm", "p.hex", "p.eep"}));
  }
}

// Temporary files of this program's runs (".p.hex~..." and the like).
std::set<std::string> Temp_Dateien(const fs::path& ordner) {
  std::set<std::string> t;
  for (const std::string& n : Namen(ordner))
    if (n.rfind(".p.", 0) == 0 && n.find('~') != std::string::npos) t.insert(n);
  return t;
}

// Opens the FIFO for writing and closes it again whenever a reader waits,
// until `fertig`: each assembler pass that includes it reads an empty file.
void FIFO_freigeben(const fs::path& fifo, const std::atomic<bool>& fertig) {
  while (!fertig) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    std::this_thread::sleep_for(2ms);
  }
}

// Waits in the assembler until the FIFO is opened for writing, and
// assembles when it then reads it empty. The quoted name stands in a brace
// comment of the source (the scanner takes no double quote), which the
// assembler reads between two comment lines.
const std::string kWartendesProgramm =
    "PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\nASM;\n; {\n.include \"fifo.inc\"\n; }\nENDASM;\nEND P.\n";

// An assembler that waits forever (its include is a FIFO nobody writes):
// ending tivc ends the assembler too; ended by SIGTERM, tivc also removes
// its temporary files. Ended by SIGKILL it cannot: the next compile of the
// same program removes them.
TEST(TivcLaeufe, EndingTivcEndsTheAssembler) {
  for (const int signal_nummer : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal_nummer);
    Temp_Ordner o;
    const fs::path quelle = o.schreiben("p.pas", kWartendesProgramm);
    ASSERT_EQ(mkfifo((o.pfad() / "fifo.inc").c_str(), 0600), 0);
    const pid_t tivc = Tivc_starten({quelle.string()});
    ASSERT_GT(tivc, 0);
    const pid_t avra = Kind_von(tivc);
    ASSERT_GT(avra, 0) << "the assembler runs";
    kill(tivc, signal_nummer);
    const int status = Warten(tivc);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_nummer);
    bool beendet = false;
    for (int i = 0; i < 6000 && !beendet; ++i) {
      beendet = !Laeuft(avra);
      if (!beendet) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(beendet) << "the assembler ended with tivc";
    if (signal_nummer == SIGTERM) {
      EXPECT_EQ(Namen(o.pfad()), (std::set<std::string>{"p.pas", "p.asm", "fifo.inc"}));
      continue;
    }
    EXPECT_EQ(Temp_Dateien(o.pfad()).size(), 4u) << "hex, eep, lst and obj of the killed run";
    o.schreiben("p.pas", kProgramm);
    const int zweiter = Warten(Tivc_starten({quelle.string()}));
    EXPECT_TRUE(WIFEXITED(zweiter) && WEXITSTATUS(zweiter) == 0);
    EXPECT_EQ(Namen(o.pfad()), (std::set<std::string>{"p.pas", "p.asm", "p.hex", "p.eep", "fifo.inc"}));
  }
}

// Two runs on one program at the same time, both held in the assembler:
// the second one's start leaves the first one's temporary files alone, and
// both end well.
TEST(TivcLaeufe, TemporaryFilesOfARunThatGoesOnStay) {
  Temp_Ordner o;
  const fs::path quelle = o.schreiben("p.pas", kWartendesProgramm);
  const fs::path fifo = o.pfad() / "fifo.inc";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t erster = Tivc_starten({quelle.string()});
  ASSERT_GT(erster, 0);
  ASSERT_GT(Kind_von(erster), 0);
  const std::set<std::string> vom_ersten = Temp_Dateien(o.pfad());
  ASSERT_EQ(vom_ersten.size(), 4u);

  const pid_t zweiter = Tivc_starten({quelle.string()});
  ASSERT_GT(zweiter, 0);
  ASSERT_GT(Kind_von(zweiter), 0) << "the second run got past its start into the assembler";
  const std::set<std::string> beide = Temp_Dateien(o.pfad());
  EXPECT_EQ(beide.size(), 8u);
  for (const std::string& t : vom_ersten) EXPECT_EQ(beide.count(t), 1u) << t;

  std::atomic<bool> fertig{false};
  std::thread freigabe(FIFO_freigeben, fifo, std::cref(fertig));
  const int s1 = Warten(erster), s2 = Warten(zweiter);
  fertig = true;
  freigabe.join();
  EXPECT_TRUE(WIFEXITED(s1) && WEXITSTATUS(s1) == 0);
  EXPECT_TRUE(WIFEXITED(s2) && WEXITSTATUS(s2) == 0);
  EXPECT_EQ(Namen(o.pfad()), (std::set<std::string>{"p.pas", "p.asm", "p.hex", "p.eep", "fifo.inc"}));
}

// Runs tivc on `quelle` (after the options `optionen`) under a file-size
// limit of `grenze` bytes, set for tivc alone (its signals are left as they
// are); its exit status and everything it printed.
std::pair<int, std::string> Tivc_unter_Grenze(const fs::path& quelle, rlim_t grenze,
                                              const std::vector<std::string>& optionen = {}) {
  std::vector<std::string> argumente = {TV_TIVC};
  argumente.insert(argumente.end(), optionen.begin(), optionen.end());
  argumente.push_back(quelle.string());
  std::vector<char*> argv;
  for (std::string& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  int rohr[2];
  if (::pipe(rohr) != 0) return {-1, {}};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(rohr[1], STDOUT_FILENO);
    ::dup2(rohr[1], STDERR_FILENO);
    ::close(rohr[0]);
    const rlimit r{grenze, grenze};
    if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(126);
    ::execv(TV_TIVC, argv.data());
    ::_exit(127);
  }
  ::close(rohr[1]);
  std::string ausgabe;
  char puffer[4096];
  for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    ausgabe.append(puffer, static_cast<std::size_t>(n));
  }
  ::close(rohr[0]);
  return {pid > 0 ? Warten(pid) : -1, ausgabe};
}

// A program of `n` constant declarations: its ".asm", ".hex" and listing
// stay small, its scanner listing and parser trace pass 64 KB.
std::string Konstanten_Programm(int n) {
  std::string text = "PROGRAM P;\nDEVICE = ATMEGA8;\nCONST\n";
  for (int i = 1; i <= n; ++i)
    text += "  KONSTANTE_" + std::to_string(i) + " : BYTE = " + std::to_string(i % 256) + ";\n";
  return text + "VAR A : BYTE;\nBEGIN\n  A := 1;\nEND P.\n";
}

// A file-size limit (ulimit -f) that an output passes: tivc says so in
// German and ends with its error status; it is not killed by the limit's
// signal, and no temporary file stays. The program's ".asm" has 876 bytes,
// the assembler's listing more than 1024. A log or trace file that passes
// it is named with the reason; the program's own files are written, and
// the run ends with status 1.
TEST(TivcLaeufe, AFileSizeLimitGivesAGermanFailureInsteadOfAKilledRun) {
  const std::string zu_gross = "> konnte nicht geschrieben werden: die Datei ist größer, als der Datenträger oder "
                               "das System erlaubt ***";
  const struct Fall {
    const char* was;
    std::string programm;
    std::vector<std::string> optionen;
    rlim_t grenze;
    int status;
    std::vector<std::string> meldungen;  // each with the folder in front of a "<"
    std::set<std::string> dateien;
  } faelle[] = {
      {"the .asm passes the limit", kProgramm, {}, 512, 1,
       {"*** Fehlertext: Die Datei <p.asm> konnte nicht geschrieben werden: die Datei ist größer, als der "
        "Datenträger oder das System erlaubt\n"},
       {"p.pas"}},
      // The assembler gets the limit's signal back: its cut-off output
      // is a failed run, not a flash image.
      {"the assembler's output passes it", kProgramm, {}, 1024, 2,
       {"*** Fehler beim assemblieren ***",
        "*** Der Assembler wurde durch das Signal 25 (SIGXFSZ) beendet: eine seiner Ausgabedateien haette die "
        "Dateigroessengrenze (ulimit -f) ueberschritten ***"},
       {"p.pas", "p.asm"}},
      {"the scanner listing passes it", Konstanten_Programm(400), {"--log"}, 64 * 1024, 1,
       {"*** Die Datei <p.scn" + zu_gross, "Assembly complete with no errors"},
       {"p.pas", "p.asm", "p.hex", "p.eep", "p.lst", "p.pre", "p.def"}},
      {"the parser trace passes it", Konstanten_Programm(400), {"--trace"}, 64 * 1024, 1,
       {"*** Die Datei <p.par" + zu_gross, "Assembly complete with no errors"},
       {"p.pas", "p.asm", "p.hex", "p.eep"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Temp_Ordner o;
    const fs::path quelle = o.schreiben("p.pas", f.programm);
    const auto [status, ausgabe] = Tivc_unter_Grenze(quelle, f.grenze, f.optionen);
    EXPECT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), f.status) << ausgabe;
    for (std::string m : f.meldungen) {
      if (const std::size_t k = m.find('<'); k != std::string::npos) m.insert(k + 1, (o.pfad() / "").string());
      EXPECT_NE(ausgabe.find(m), std::string::npos) << m << "\n" << ausgabe;
    }
    EXPECT_EQ(Namen(o.pfad()), f.dateien);
  }
}

// A disk that fills up while the assembler writes: it ends with success all
// the same and leaves a cut ".hex". That image is refused as a failed
// assembly (status 2, the reason named, no image left). The ".asm" of that
// run fills the disk so far that the next compile cannot write its own:
// that compile names the file and why.
TEST(TivcLaeufe, ACutImageOnAFullDiskIsAFailedAssembly) {
  Temp_Ordner o;
  const fs::path klein = o.pfad() / "klein";
  fs::create_directory(klein);
  if (::mount("tmpfs", klein.c_str(), "tmpfs", 0, "size=1400k") != 0)
    GTEST_SKIP() << "a small file system cannot be mounted here (" << std::strerror(errno) << ")";
  struct Aushaengen {
    fs::path ordner;
    ~Aushaengen() { ::umount2(ordner.c_str(), MNT_DETACH); }
  } aushaengen{klein};

  std::string programm = "PROGRAM Z;\nDEVICE = ATMEGA2560;\nVAR A : BYTE;\nBEGIN\n";
  for (int i = 0; i < 9000; ++i) programm += "  INC(A);\n";
  programm += "END Z.\n";
  std::ofstream(klein / "z.pas") << programm;
  const struct Lauf {
    const char* was;
    int status;
    std::string meldung;
  } laeufe[] = {
      {"first compile", 2,
       "*** Fehler beim assemblieren ***\n*** Die Datei <" + (klein / "z.hex").string() +
           "> ist nicht vollstaendig geschrieben: "},
      {"second compile", 1,
       "*** Fehlertext: Die Datei <" + (klein / "z.asm").string() +
           "> konnte nicht geschrieben werden: kein Platz mehr auf dem Datenträger\n"},
  };
  for (const Lauf& l : laeufe) {
    SCOPED_TRACE(l.was);
    const auto [status, ausgabe] = Tivc_unter_Grenze(klein / "z.pas", RLIM_INFINITY);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), l.status) << ausgabe;
    EXPECT_NE(ausgabe.find(l.meldung), std::string::npos) << ausgabe;
    EXPECT_EQ(Namen(klein), (std::set<std::string>{"z.pas", "z.asm"}));
  }
}

}  // namespace
}  // namespace tivora::test
