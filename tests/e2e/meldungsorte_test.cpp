// Faults the compiler once reported far from their place, or under a name
// that did not say what was wrong: each is now named and placed (file, line,
// column) where the user has to change the source.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

const std::string kKopf = "PROGRAM P;\nDEVICE = ATMEGA8;\n";

std::string Offen(const std::string& text) { return "Der Kommentar <" + text + "> ist nicht mit } abgeschlossen"; }

// A "{" that is never closed makes the rest of all files a comment; the
// items then run out, and the comment is reported where it opens, in the
// file it stands in. Lower-case and bare directives are comments, too.
TEST(Meldungsorte, UnclosedCommentIsReportedWhereItOpens) {
  struct Fall {
    std::string quelle;
    std::map<std::string, std::string> weitere;
    std::string text;
    int32_t datei, zeile, spalte;  // zeile 0-based
  };
  const std::string rumpf = "VAR X : BYTE;\nBEGIN\n  X := 1;\nEND P.\n";
  std::string lang = kKopf + "VAR X : BYTE;\nBEGIN\n";
  for (int i = 0; i < 495; ++i) lang += "  NOP;\n";
  lang += "  X := 1; { Rest\n  NOP;\nEND P.\n";  // line 500 (index 499)
  const std::string k38(38, 'k');
  const std::vector<Fall> faelle = {
      // The smallest programs: each line alone before the declarations.
      {kKopf + "{ comment\n" + rumpf, {}, Offen("{ comment"), 1, 2, 1},
      {kKopf + "{$I\n" + rumpf, {}, Offen("{$I"), 1, 2, 1},
      {kKopf + "{$\n" + rumpf, {}, Offen("{$"), 1, 2, 1},
      {kKopf + "{$i a.inc\n" + rumpf, {{"a.inc", "VAR Q : BYTE;\n"}}, Offen("{$i a.inc"), 1, 2, 1},
      {kKopf + "{$IFDEF\n" + rumpf, {}, Offen("{$IFDEF"), 1, 2, 1},
      // Deep in a long file, after a statement.
      {lang, {}, Offen("{ Rest"), 1, 499, 9},
      // In an include file: its own file index and line.
      {kKopf + "{$I teil.inc}\n" + rumpf, {{"teil.inc", "CONST K : BYTE = 1;\n\n  { offen\n"}}, Offen("{ offen"), 2,
       2, 1},
      // Inside an inline assembler block: the comment holds its ENDASM.
      {kKopf + "BEGIN\n  ASM;\n    nop { warten\n  ENDASM;\nEND P.\n", {}, Offen("{ warten"), 1, 4, 5},
      // A long comment is quoted in part, a UTF-8 character kept whole.
      {kKopf + "{" + k38 + "\xC3\xA4 und mehr\n" + rumpf, {}, Offen("{" + k38 + "..."), 1, 2, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    auto u = Uebersetzen(f.quelle, f.weitere);
    EXPECT_EQ(u->fehler.Modul, "Compiler/Scanner");
    EXPECT_EQ(u->fehler.Fehlertext, f.text);
    EXPECT_EQ(u->fehler.Datei_Index, f.datei);
    EXPECT_EQ(u->fehler.Zeile, f.zeile);
    EXPECT_EQ(u->fehler.Spalte, f.spalte);
  }
}

// A comment left open after the program's final "." hides nothing the
// program needs: it compiles and runs as before.
TEST(Meldungsorte, CommentOpenAfterTheProgramEndStaysHarmless) {
  auto u = Uebersetzen(kKopf + "VAR X : BYTE;\nBEGIN\n  X := 7;\nEND P. { Schluss\nohne Ende\n");
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, "ATMEGA8");
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.wert("X"), 7u);
}

}  // namespace
}  // namespace tivora::test
