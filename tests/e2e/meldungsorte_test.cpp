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

// RESULT outside a function, and a CASE label or constant-array element
// that is not one byte, say what is wrong at the value.
TEST(Meldungsorte, ValuesThatCannotStandThereSaySo) {
  struct Fall {
    std::string vereinbarungen, anweisungen, modul, text;
    int32_t zeile, spalte;  // zeile 0-based
  };
  const std::string kResultKonst = "ZwischenCode/FUNCTION_result_const_eintragen";
  const std::string kResultName = "ZwischenCode/FUNCTION_result_var_const_eintragen";
  const std::string kWert = "ZwischenCode/CONST_WERT_ueberpruefen";
  const std::string nur_funktion = "RESULT kann nur in einer FUNCTION genutzt werden";
  const auto ein_byte = [](const std::string& t, int bytes) {
    return "Einer Char-Konstante kann nur ein Zeichen (ein Byte) zugewiesen werden (" + t + ": " +
           std::to_string(bytes) + " Bytes)";
  };
  const std::string ae = "\xC3\xA4";  // "ä" in UTF-8
  const std::string fall_c = "  CASE C OF\n";
  const std::vector<Fall> faelle = {
      // The smallest programs.
      {"", "  RESULT := 1;\n", kResultKonst, nur_funktion, 5, 11},
      {"", "  RESULT := X;\n", kResultName, nur_funktion, 5, 11},
      {"", "  RESULT := Unbekannt;\n", kResultName, nur_funktion, 5, 11},
      {"PROCEDURE Q;\nBEGIN\n  RESULT := 1;\nEND Q;\n", "", kResultKonst, nur_funktion, 6, 11},
      {"ISR_LISTE(10, 'OVF0addr', 'T0', 'Timer');\nISR T0;\nBEGIN\n  RESULT := X;\nEND T0;\n", "", kResultName,
       nur_funktion, 7, 11},
      {"", fall_c + "    '" + ae + "': X := 1; |\n  ENDCASE;\n", kWert, ein_byte(ae, 2), 6, 1},
      {"", fall_c + "    'ab': X := 1; |\n  ENDCASE;\n", kWert, ein_byte("ab", 2), 6, 1},
      {"", fall_c + "    'a'..'ab': X := 1; |\n  ENDCASE;\n", kWert, ein_byte("ab", 2), 6, 6},
      {"", fall_c + "    'a', '" + ae + "': X := 1; |\n  ENDCASE;\n", kWert, ein_byte(ae, 2), 6, 6},
      {"", fall_c + "    '': X := 1; |\n  ENDCASE;\n", kWert, ein_byte("", 0), 6, 1},
      {"CONST T : ARRAY[0..1] OF CHAR = ('a', 'ab');\n", "", kWert, ein_byte("ab", 2), 4, 39},
      {"CONST T : ARRAY[0..1] OF CHAR = ('" + ae + "', 'b');\n", "", kWert, ein_byte(ae, 2), 4, 34},
      // For a number the text is no number, as a one-character text is not.
      {"", "  CASE X OF\n    'ab': X := 1; |\n  ENDCASE;\n", kWert,
       "Einer Byte-Konstante kann nur eine Zahl (Dezimal, Hexadezimal, Binaer) zugewiesen werden (ab)", 6, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.vereinbarungen + f.anweisungen);
    // Lines: 0-1 head, 2 X, 3 C, then the declarations, BEGIN, statements.
    auto u = Uebersetzen(kKopf + "VAR X : BYTE;\nVAR C : CHAR;\n" + f.vereinbarungen + "BEGIN\n" + f.anweisungen +
                         "END P.\n");
    EXPECT_EQ(u->fehler.Modul, f.modul);
    EXPECT_EQ(u->fehler.Fehlertext, f.text);
    EXPECT_EQ(u->fehler.Datei_Index, 1);
    EXPECT_EQ(u->fehler.Zeile, f.zeile);
    EXPECT_EQ(u->fehler.Spalte, f.spalte);
  }
}

}  // namespace
}  // namespace tivora::test
