/*
 * Tests a process wrapper that is started, polled with Warten and Lesen while it runs, and stopped
 * by Beenden or by its destructor, as well as a line collector that turns output pieces into
 * lines. Each fixture test gets a fresh temporary folder that serves as the child's working folder
 * and is removed afterwards. Shell starts an sh script through Starten. Bis_Ende and Beendet poll
 * with limits long enough that only a hung run fails.
 */
#include "platform/laufender_prozess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tivora::plattform {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;
using namespace std::chrono_literals;

class LaufenderProzessTest : public ::testing::Test {
 protected:
  fs::path ordner;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id plus the test name keeps the folders of parallel runs and of different tests
    // apart, and remove_all first clears anything left over from an earlier run.
    ordner = fs::temp_directory_path() /
             ("tv_lauf_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner);
  }
  void TearDown() override { fs::remove_all(ordner); }

  bool Shell(Laufender_Prozess& p, const std::string& skript, std::size_t max = 4001,
             const Zeilen& weitere = {}) {
    // With "sh -c skript sh", the word after the script becomes $0, so the extra arguments arrive
    // as $1, $2 and so on, and "for a" walks exactly those.
    Zeilen argumente = {"-c", skript, "sh"};
    argumente.insert(argumente.end(), weitere.begin(), weitere.end());
    Zeilen fehler;
    // "sh -c ..." is the display name for the command, and fehler must stay empty whenever the
    // start works.
    const bool ok = p.Starten("sh", argumente, ordner, max, "sh -c ...", fehler);
    EXPECT_TRUE(fehler.empty());
    return ok;
  }

  // Reads until the program ends or the time is up; the whole output.
  // The limits of these waits only end a hung run: a loaded machine must not
  // make a working run fail.
  static std::string Bis_Ende(Laufender_Prozess& p, std::chrono::milliseconds max = 60000ms) {
    std::string text;
    const auto ende = std::chrono::steady_clock::now() + max;
    while (p.Laeuft() && std::chrono::steady_clock::now() < ende) {
      p.Warten(50ms);
      text += p.Lesen();
    }
    // The last Lesen after the loop collects whatever arrived after the final read inside the
    // loop.
    return text + p.Lesen();
  }

  // True when the process with this number has ended: it is gone, or it is
  // a zombie waiting for whoever adopted it. Waits up to a minute.
  static bool Beendet(pid_t pid) {
    const auto ende = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < ende) {
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string nummer, name, zustand;
      // The stat line begins with the pid, the name in parentheses and a one-letter state, which
      // is a single word for "sleep". An unreadable file means the process is gone.
      if (!(stat >> nummer >> name >> zustand) || zustand == "Z") return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
};

TEST_F(LaufenderProzessTest, AusgabeKommtWaehrendDasProgrammNochLaeuft) {
  Laufender_Prozess p;
  // After its two lines the program waits until it is ended.
  ASSERT_TRUE(Shell(p, "echo eins; echo zwei >&2; while :; do sleep 1; done; echo drei"));
  std::string text;
  const auto ende = std::chrono::steady_clock::now() + 60s;
  // The loop stops as soon as "zwei" is seen rather than at the end of the program, and the error
  // line arrives in order after the normal one.
  while (text.find("zwei") == std::string::npos && std::chrono::steady_clock::now() < ende) {
    p.Warten(50ms);
    text += p.Lesen();
  }
  EXPECT_EQ(text, "eins\nzwei\n");
  EXPECT_TRUE(p.Laeuft());
  // -1 means no exit status yet, because the process is still running.
  EXPECT_EQ(p.Exit_Status(), -1);
  p.Beenden();
  EXPECT_FALSE(p.Laeuft());
  // The status follows the shell convention of 128 plus the signal number, here 128 + 15 = 143.
  EXPECT_EQ(p.Exit_Status(), 128 + SIGTERM);
  EXPECT_EQ(p.Signal(), SIGTERM);
  EXPECT_EQ(Signal_Text(p.Signal()), "15 (SIGTERM)");
  // Once the process has ended, the read channel is closed and reported as -1.
  EXPECT_EQ(p.Lesekanal(), -1);
}

TEST_F(LaufenderProzessTest, ArbeitsordnerEingabeUndExitStatus) {
  Laufender_Prozess p;
  ASSERT_TRUE(Shell(p, "pwd; if read z; then echo gelesen; else echo leer; fi; exit 7"));
  // An empty input makes read fail, which prints "leer". The folder is compared in canonical form
  // because the temporary path may contain links.
  EXPECT_EQ(Bis_Ende(p), fs::canonical(ordner).string() + "\nleer\n");
  EXPECT_EQ(p.Exit_Status(), 7);
  EXPECT_EQ(p.Signal(), 0);
}

TEST_F(LaufenderProzessTest, GrenzeUndNulSchneidenAbOhneDasProgrammAufzuhalten) {
  struct Fall {
    std::string skript;
    std::size_t grenze;
    std::string erwartet;
  };
  // 200000 bytes are cut to the first 4001. Output stops at the first NUL byte, so the later "ef"
  // is dropped too. A limit of 2 cuts "abc" to "ab", and no output gives empty text.
  const Fall faelle[] = {
      {"head -c 200000 /dev/zero | tr '\\0' x; echo fertig >&2", 4001, std::string(4001, 'x')},
      {"printf 'ab\\000cd'; printf 'ef'", 4001, "ab"},
      {"printf 'abc'", 2, "ab"},
      {"true", 4001, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.skript);
    Laufender_Prozess p;
    ASSERT_TRUE(Shell(p, f.skript, f.grenze));
    EXPECT_EQ(Bis_Ende(p), f.erwartet);
    // Status 0 in every case shows that the child ran to its end after its output was cut.
    EXPECT_EQ(p.Exit_Status(), 0);
  }
}

TEST_F(LaufenderProzessTest, ArgumenteStartenNichts) {
  const Zeilen argumente = {"a b", "\"c\"", "$(touch PWNED)", "`touch PWNED2`", "; touch PWNED3", "ü"};
  Laufender_Prozess p;
  ASSERT_TRUE(Shell(p, "for a; do printf '[%s]' \"$a\"; done", 4001, argumente));
  EXPECT_EQ(Bis_Ende(p), "[a b][\"c\"][$(touch PWNED)][`touch PWNED2`][; touch PWNED3][ü]");
  // Any file in the folder would mean that one of the arguments was run as a command.
  for (const auto& eintrag : fs::directory_iterator(ordner))
    ADD_FAILURE() << "unerwartete Datei " << eintrag.path();
}

TEST_F(LaufenderProzessTest, BeendenUndZerstoerenLassenKeinenProzessZurueck) {
  // The script starts a second program in the background and names it; both
  // must be gone afterwards, also the one that ignores the polite request.
  for (const bool durch_zerstoeren : {false, true}) {
    SCOPED_TRACE(durch_zerstoeren ? "Zerstoeren" : "Beenden");
    pid_t enkel = -1;
    {
      Laufender_Prozess p;
      // trap '' TERM makes the shell ignore SIGTERM, $! prints the pid of the background sleep,
      // and the foreground sleep keeps the shell alive.
      ASSERT_TRUE(Shell(p, "trap '' TERM; sleep 30 & echo $!; sleep 30"));
      std::string text;
      const auto ende = std::chrono::steady_clock::now() + 60s;
      while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < ende) {
        p.Warten(50ms);
        text += p.Lesen();
      }
      // If no line arrives within the limit, text is empty and stol throws, which fails the test.
      enkel = static_cast<pid_t>(std::stol(text));
      if (!durch_zerstoeren) {
        p.Beenden();
        EXPECT_FALSE(p.Laeuft());
      }
      // Leaving the block destroys p.
    }
    // The check runs after p is destroyed, and a zombie also counts as ended because the
    // grandchild's new parent may not have reaped it yet.
    EXPECT_TRUE(Beendet(enkel));
  }
}

TEST_F(LaufenderProzessTest, ProgrammFehltMeldetDreiZeilen) {
  Laufender_Prozess p;
  Zeilen fehler = {"alt"};
  EXPECT_FALSE(p.Starten("tv_programm_gibt_es_nicht", {"-x"}, ordner, 4001,
                         "tv_programm_gibt_es_nicht -x", fehler));
  // A failed start keeps the old content of fehler and appends three lines: the message, the given
  // display name and the working folder.
  EXPECT_EQ(fehler, (Zeilen{"alt", "Fehler: Der Prozess kann nicht erzeugt werden!",
                            "ExeName=tv_programm_gibt_es_nicht -x", "DirName=" + ordner.string()}));
  EXPECT_FALSE(p.Laeuft());
  EXPECT_EQ(p.Lesen(), "");
}

TEST(ZeilenSammler, ZerlegtStueckeWieEineTextdatei) {
  struct Fall {
    Zeilen stuecke;
    Zeilen erwartet;  // with the open line that Abschliessen gives at the end
  };
  // LF, CR LF and a lone CR each end a line. A CR at the end of a piece waits for the next piece
  // to show whether an LF follows, so "a\r" then "\r\n" gives "a" and "". A line split across
  // pieces stays whole, and empty input gives no line at all.
  const Fall faelle[] = {
      {{"a\r\nb\nc\rd\n\ne\r\n"}, {"a", "b", "c", "d", "", "e"}},
      {{"a\r", "\nb"}, {"a", "b"}},           // CR LF split over two pieces
      {{"a\r", "\r\n"}, {"a", ""}},
      {{"Wri", "ting | ###", "# | 100%\n"}, {"Writing | #### | 100%"}},
      {{"ohne Ende"}, {"ohne Ende"}},
      {{""}, {}},
  };
  for (const Fall& f : faelle) {
    Zeilen alle;
    Zeilen_Sammler s;
    for (const std::string& stueck : f.stuecke) {
      for (std::string& z : s.Hinzufuegen(stueck)) alle.push_back(std::move(z));
    }
    for (std::string& z : s.Abschliessen()) alle.push_back(std::move(z));
    EXPECT_EQ(alle, f.erwartet) << ::testing::PrintToString(f.stuecke);
  }
  Zeilen_Sammler s;
  // Hinzufuegen returns only finished lines, while Offene_Zeile shows the unfinished rest, such as
  // a progress bar.
  EXPECT_EQ(s.Hinzufuegen("fertig\nWriting | ##"), Zeilen{"fertig"});
  EXPECT_EQ(s.Offene_Zeile(), "Writing | ##");
}

}  // namespace
}  // namespace tivora::plattform
