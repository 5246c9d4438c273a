// Where a debugger stop can stand: the place of every line of a main
// source, read as the scanner reads it, with the lines conditional
// compilation switches off.
#include "compiler/frontend/anweisungsteile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/frontend/compilerschalter.h"

namespace tivora {
namespace {

// One letter per line: A statement part, D declarations, S ASM block,
// K comment, E behind the program's end, X switched off.
std::string Orte(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const Zeilen_Ort o : Zeilen_Orte(zeilen, Abgeschaltete_Zeilen(zeilen, {}))) {
    switch (o) {
      case Zeilen_Ort::Anweisungsteil: s += 'A'; break;
      case Zeilen_Ort::Deklarationsteil: s += 'D'; break;
      case Zeilen_Ort::ASM_Block: s += 'S'; break;
      case Zeilen_Ort::Kommentar: s += 'K'; break;
      case Zeilen_Ort::Programmende: s += 'E'; break;
      case Zeilen_Ort::Abgeschaltet: s += 'X'; break;
    }
  }
  return s;
}

struct Fall {
  const char* name;
  std::vector<std::string> zeilen;
  std::string orte;
};

class Anweisungsteile : public ::testing::TestWithParam<Fall> {};

TEST_P(Anweisungsteile, OrtJederZeile) { EXPECT_EQ(Orte(GetParam().zeilen), GetParam().orte); }

INSTANTIATE_TEST_SUITE_P(
    Zeilen_Orte, Anweisungsteile,
    ::testing::Values(
        Fall{"Programm", {"PROGRAM P;", "", "BEGIN", "", "END P.", ""}, "DDDAAE"},
        Fall{"ProzedurUndFunktion",
             {"PROCEDURE A;", "BEGIN", "", "END A;", "", "FUNCTION F : BYTE;", "begin", "", "end F;", "BEGIN", "",
              "END P."},
             "DDAADDDAADAA"},
        Fall{"Gross_und_Kleinschreibung", {"Begin", "", "eNd p.", ""}, "DAAE"},
        Fall{"ASM_Block", {"BEGIN", "  ASM;", "", "  end ; begin", "", "  ENDASM;", "", "END P."},
             "DASSSSAA"},
        // Outside a statement part ASM is a name like any other.
        Fall{"ASM_ausserhalb", {"VAR ASM : BYTE;", "", "BEGIN", "END P."}, "DDDA"},
        Fall{"Kommentare",
             {"{ BEGIN", "", "}", "// BEGIN", "BEGIN { END", "", "  } x := 1; // END", "", "(* END *) END P."},
             "DKKDDKKAA"},
        Fall{"Zeichenketten", {"BEGIN", "  s := 'END P.';", "", "  s := '{';", "", "END P.", ""}, "DAAAAAE"},
        Fall{"Zahlen_sind_keine_Namen", {"BEGIN", "  x := $BEGIN;", "", "END P."}, "DAAA"},
        // Only END, a name and "." end the program; a routine ends with ";".
        Fall{"Programmende", {"BEGIN", "END P", ";", "", "BEGIN", "END", ".", "", "BEGIN", "END P", ".", ""},
             "DADDDADDDADE"},
        // A switched-off line is not read: its BEGIN, END or brace counts
        // for nothing. The directive line that switches off is off itself.
        Fall{"Compilerschalter",
             {"{$DEFINE AN}", "BEGIN", "{$IFDEF NIE}", "", "END P.", "  x := 1; {", "{$ELSE}", "", "{$ENDIF}", "",
              "{$IFDEF AN}", "", "{$ENDIF}", "END P.", ""},
             "DDXXXXAAAAAAAAE"},
        Fall{"Leer", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Anweisungsteile, GruendeNurAusserhalbDesAnweisungsteils) {
  EXPECT_EQ(Ort_Grund(Zeilen_Ort::Anweisungsteil), "");
  for (const Zeilen_Ort o : {Zeilen_Ort::Deklarationsteil, Zeilen_Ort::ASM_Block, Zeilen_Ort::Kommentar,
                             Zeilen_Ort::Programmende, Zeilen_Ort::Abgeschaltet})
    EXPECT_FALSE(Ort_Grund(o).empty());
}

}  // namespace
}  // namespace tivora
