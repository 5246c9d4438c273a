/*
 * Tests Prozess_mit_Pipe_ausfuehren, which runs a program to its end in a given working folder,
 * collects its normal and error output as lines, and returns whether it started and its exit
 * status. On a successful start the list is replaced by the output lines, while a failed start
 * appends three error lines to the old content. Each test uses a fresh temporary folder. Shell
 * wraps an sh script, with its extra arguments starting at $1.
 */
#include "platform/prozess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tivora::plattform {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

class ProzessTest : public ::testing::Test {
 protected:
  fs::path ordner;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner = fs::temp_directory_path() /
             ("tv_prozess_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner);
  }
  void TearDown() override { fs::remove_all(ordner); }

  // Runs a shell script; the script's own arguments follow "sh" as $0.
  Prozess_Ergebnis Shell(Zeilen& ausgabe, const std::string& skript, std::size_t max = 10001,
                         const Zeilen& weitere = {}) {
    Zeilen argumente = {"-c", skript, "sh"};
    argumente.insert(argumente.end(), weitere.begin(), weitere.end());
    return Prozess_mit_Pipe_ausfuehren(ausgabe, ordner, "sh", argumente, max);
  }
};

TEST_F(ProzessTest, MengeDerAusgabeWirdBisZurGrenzeBehalten) {
  struct Fall {
    std::size_t erzeugt, grenze, erwartet;
  };
  // The counts sit around 3000, 6000 and the limit. 200000 bytes go far past the limit, and exit
  // status 0 shows the child still ran to its end.
  const Fall faelle[] = {
      {0, 10001, 0},          {2999, 10001, 2999},   {3000, 10001, 3000},
      {3001, 10001, 3001},    {6000, 10001, 6000},   {10001, 10001, 10001},
      {10002, 10001, 10001},  {200000, 10001, 10001},  // far beyond the pipe's buffer
      {5000, 4001, 4001},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.erzeugt) + " Bytes, Grenze " + std::to_string(f.grenze));
    // "alt" disappears after a start, because the output replaces the list.
    Zeilen ausgabe = {"alt"};
    const auto e = Shell(ausgabe, "head -c " + std::to_string(f.erzeugt) + " /dev/zero | tr '\\0' x",
                         f.grenze);
    EXPECT_TRUE(e.gestartet);
    EXPECT_EQ(e.exit_status, 0);
    if (f.erwartet == 0) {
      EXPECT_TRUE(ausgabe.empty());
    } else {
      // The output has no line end, so all the x's form a single line.
      ASSERT_EQ(ausgabe.size(), 1u);
      EXPECT_EQ(ausgabe[0], std::string(f.erwartet, 'x'));
    }
  }
}

TEST_F(ProzessTest, ZeilenWerdenGetrenntUndBeiNulAbgeschnitten) {
  struct Fall {
    std::string printf_text;
    Zeilen erwartet;
  };
  // printf interprets the escapes. CR, CR LF and LF give three empty lines. A NUL ends all output,
  // including later lines, and nothing before a NUL gives no line rather than an empty one.
  const Fall faelle[] = {
      {"a\\r\\nb\\nc\\rd\\n\\ne\\r\\n", {"a", "b", "c", "d", "", "e"}},
      {"\\r\\r\\n\\n", {"", "", ""}},
      {"ab\\000cd\\nef", {"ab"}},
      {"\\000rest", {}},
      {"eins\\nzw\\000ei", {"eins", "zw"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.printf_text);
    Zeilen ausgabe;
    Shell(ausgabe, "printf '" + f.printf_text + "'");
    EXPECT_EQ(ausgabe, f.erwartet);
  }
}

TEST_F(ProzessTest, FehlerausgabeKommtInDerReihenfolgeMitDerNormalenAusgabe) {
  Zeilen ausgabe;
  Shell(ausgabe, "echo eins; echo zwei >&2; echo drei; echo vier >&2");
  // Error output arrives in the order it was written, between the normal lines.
  EXPECT_EQ(ausgabe, (Zeilen{"eins", "zwei", "drei", "vier"}));
}

TEST_F(ProzessTest, ExitStatusUndArbeitsordner) {
  Zeilen ausgabe = {"alt"};
  auto e = Shell(ausgabe, "pwd; exit 3");
  EXPECT_TRUE(e.gestartet);
  EXPECT_EQ(e.exit_status, 3);
  ASSERT_EQ(ausgabe.size(), 1u);
  EXPECT_EQ(fs::path(ausgabe[0]), fs::canonical(ordner));

  // ausgabe is reused here. A shell that kills itself with SIGTERM reports 128 + 15 = 143.
  e = Shell(ausgabe, "kill -TERM $$");
  EXPECT_EQ(e.exit_status, 128 + 15);
}

TEST_F(ProzessTest, EingabeIstLeerSodassNiemandAufEineTasteWartet) {
  // Our own input holds a line and stays open; the child must not see it.
  int eingabe[2];
  ASSERT_EQ(::pipe(eingabe), 0);
  // The test's own input is replaced by a pipe that holds a line. A child that inherited it would
  // read the line and print "gelesen", so "leer" shows that its input is empty.
  ASSERT_EQ(::write(eingabe[1], "Taste\n", 6), 6);
  const int alte_eingabe = ::dup(STDIN_FILENO);
  ASSERT_GE(alte_eingabe, 0);
  ::dup2(eingabe[0], STDIN_FILENO);

  Zeilen ausgabe;
  const auto e = Shell(ausgabe, "if read zeile; then echo gelesen; else echo leer; fi");

  ::dup2(alte_eingabe, STDIN_FILENO);
  for (int fd : {alte_eingabe, eingabe[0], eingabe[1]}) ::close(fd);
  EXPECT_EQ(e.exit_status, 0);
  EXPECT_EQ(ausgabe, Zeilen{"leer"});
}

TEST_F(ProzessTest, ProgrammOderOrdnerFehltMeldetDreiZeilen) {
  struct Fall {
    std::string programm;
    fs::path arbeitsordner;
  };
  // A missing absolute program, a name that cannot be found, and an existing program with a
  // missing working folder all give the same three lines.
  const Fall faelle[] = {
      {"/nicht/da/tv_programm", ordner},
      {"tv_programm_gibt_es_nicht", ordner},
      {"sh", ordner / "fehlt"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.programm + " in " + f.arbeitsordner.string());
    Zeilen ausgabe = {"alt"};
    const auto e = Prozess_mit_Pipe_ausfuehren(ausgabe, f.arbeitsordner, f.programm, {"-c", "true"});
    EXPECT_FALSE(e.gestartet);
    EXPECT_EQ(ausgabe, (Zeilen{"alt", "Fehler: Der Prozess kann nicht erzeugt werden!",
                               "ExeName=" + f.programm, "DirName=" + f.arbeitsordner.string()}));
  }
}

TEST_F(ProzessTest, ArgumenteKommenUnveraendertAnUndStartenNichts) {
  const Zeilen argumente = {"a b", "\"c\"", "'d'", "$(touch PWNED)", "`touch PWNED2`",
                            "x & touch PWNED3", "%PATH%", "; touch PWNED4", "zwei\nZeilen",
                            "ü", ""};
  Zeilen ausgabe;
  const auto e = Shell(ausgabe, "for a; do printf '[%s]' \"$a\"; done", 10001, argumente);
  EXPECT_EQ(e.exit_status, 0);
  // The newline inside one argument splits the output into two lines, and the empty argument still
  // shows up as "[]".
  EXPECT_EQ(ausgabe, (Zeilen{"[a b][\"c\"]['d'][$(touch PWNED)][`touch PWNED2`]"
                             "[x & touch PWNED3][%PATH%][; touch PWNED4][zwei",
                             "Zeilen][ü][]"}));
  for (const auto& eintrag : fs::directory_iterator(ordner))
    ADD_FAILURE() << "unerwartete Datei " << eintrag.path();
}

}  // namespace
}  // namespace tivora::plattform
