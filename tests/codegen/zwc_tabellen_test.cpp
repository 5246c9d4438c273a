// The code generator's tables: capacities and their messages, the reset
// between compilations, labels, type names and the look-ups by name.

#include "compiler/codegen/zwc_tabellen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "compiler/frontend/fehler.h"
#include "compiler/frontend/parser.h"
#include "tests/kompilieren.h"
#include "tests/test_host.h"

namespace tivora::test {
namespace {

// A code generator's tables with a parser that has not parsed: reports carry
// the empty position (file 0, line 0, column 0).
struct Tabellen {
  // The parser is built from this host and parser_fehler, and members are initialised in
  // declaration order. So host and parser_fehler must stay above parser, and parser must stay
  // above z.
  Test_Host host;
  Fehler_class parser_fehler;
  Parser_class parser{parser_fehler, host};
  Fehler_class fehler;
  // The tables report into their own record, separate from the parser's. meldung() therefore shows
  // only what ZWC_Tabellen reported, never a parser report.
  ZWC_Tabellen z{fehler, parser};

  // The report as "Modul|Text", or "kein Fehler".
  std::string meldung() const {
    // With no report the text is "kein Fehler". Otherwise module and text are joined by "|". The
    // tests compare this against the expected strings in that same form.
    if (!fehler.Fehler_vorhanden) return "kein Fehler";
    return fehler.Modul + "|" + fehler.Fehlertext;
  }
  // The tables keep only the first report of a compilation (see ReportsAtTheCurrentItem). A test
  // must replace the record with a default one before a second report can be seen.
  void fehler_loeschen() { fehler = Fehler_class{}; }
};

// ---------------------------------------------------------------------------
// Capacities

struct Zaehlerfall {
  // Used as the test-name suffix, so it may hold only letters, digits and underscores.
  const char* name;
  // Runs once on fresh tables before the start value is checked. Most cases pass Nichts. QUELLE
  // opens assignment levels, because its counter lives inside the current level.
  std::function<void(ZWC_Tabellen&)> vorbereiten;
  // One increment step. It returns true while there was room, and false together with a report
  // once the table is full.
  std::function<bool(ZWC_Tabellen&)> weiter;
  // Reads the counter that weiter moves. Once the capacity is used up, it must read start +
  // kapazitaet. For example STM gives 1 + 100000 = 100001, and FTD gives 0 + 50 = 50.
  std::function<int32_t(const ZWC_Tabellen&)> zaehler;
  // The counter value of fresh tables. It is 1 for the tables whose counter names the entry being
  // filled (STM, NAME, PROC, CALL) and 0 for the nesting stacks and lists.
  int32_t start;
  // The number of increments accepted before the first refusal.
  int32_t kapazitaet;
  std::string erwartet;  // "Modul|Text"
};

// The preparation for tables that need no setup before counting.
void Nichts(ZWC_Tabellen&) {}

// Every report of the tables carries a module name that starts with this prefix.
const std::string kZ = "ZwischenCode/";

// One case per table, each with its capacity and exact report text. The CALL counter reports under
// the module PCALL_var_parameter_eintragen rather than under its own increment's name.
std::vector<Zaehlerfall> Zaehlerfaelle() {
  return {
      {"STM", Nichts, [](ZWC_Tabellen& z) { return z.Inc_STM_TAB_counter(); },
       [](const ZWC_Tabellen& z) { return z.STM_TAB_counter; }, 1, 100000,
       kZ + "Inc_STM_TAB_counter|Es duerfen nur maximal 100000 Statements deklariert werden "
            "(siehe CompilerDeklarationen LEN_STM_LISTE)"},
      {"NAME", Nichts, [](ZWC_Tabellen& z) { return z.Inc_NAME_TAB_counter(); },
       [](const ZWC_Tabellen& z) { return z.NAME_TAB_counter; }, 1, 99999,
       kZ + "Inc_NAME_TAB_counter|Es duerfen nur maximal 99999 Namen deklariert werden "
            "(jetzt sind es 100000)"},
      {"PROC", Nichts, [](ZWC_Tabellen& z) { return z.Inc_PROC_LISTE_counter(); },
       [](const ZWC_Tabellen& z) { return z.PROC_LISTE_counter; }, 1, 9999,
       kZ + "Inc_PROC_LISTE_counter|Es duerfen nur maximal 9999 Prozeduren und Funktionen "
            "deklariert werden (jetzt sind es 10000)"},
      {"CALL", Nichts, [](ZWC_Tabellen& z) { return z.Inc_akt_CALL_counter(); },
       [](const ZWC_Tabellen& z) { return z.akt_CALL_REC.Parameter_counter; }, 1, 10,
       kZ + "PCALL_var_parameter_eintragen|es duerfen nur maximal 10 Parameter uebergeben werden"},
      {"FTD", Nichts, [](ZWC_Tabellen& z) { return z.Inc_FTD_LISTE_counter(); },
       [](const ZWC_Tabellen& z) { return z.FTD_LISTE_counter; }, 0, 50,
       kZ + "Inc_FTD_LISTE_counter|Es duerfen nur maximal 50 FOR-TO-DO-Schleifen ineinander "
            "aufgerufen werden"},
      {"IF", Nichts, [](ZWC_Tabellen& z) { return z.Inc_IF_THEN_LIS_counter(); },
       [](const ZWC_Tabellen& z) { return z.IF_THEN_LIS_counter; }, 0, 50,
       kZ + "Inc_IF_THEN_LIS_counter|Es duerfen nur maximal 50 IF-THEN-Schleifen ineinander "
            "aufgerufen werden"},
      {"WHILE", Nichts, [](ZWC_Tabellen& z) { return z.Inc_WHILE_LIS_counter(); },
       [](const ZWC_Tabellen& z) { return z.WHILE_LIS_counter; }, 0, 50,
       kZ + "Inc_WHILE_LIS_counter|Es duerfen nur maximal 50 WHILE-Schleifen ineinander "
            "aufgerufen werden"},
      {"CASE", Nichts, [](ZWC_Tabellen& z) { return z.Inc_CASE_LIS_counter(); },
       [](const ZWC_Tabellen& z) { return z.CASE_LIS_counter; }, 0, 50,
       kZ + "Inc_CASE_LIS_counter|Es duerfen nur maximal 50 CASE-Schleifen ineinander "
            "aufgerufen werden"},
      {"QUELLE",
       [](ZWC_Tabellen& z) {
         // With no level open, Inc_ZUW_Quelle_counter refuses without a report
         // (QuelleCounterNeedsAnOpenLevel). Two levels are opened so the counted sources belong to
         // the second, current level, which ZUW_akt_lesen reads.
         ASSERT_TRUE(z.Inc_ZUW_LIS_LISTcounter());
         ASSERT_TRUE(z.Inc_ZUW_LIS_LISTcounter());
       },
       [](ZWC_Tabellen& z) { return z.Inc_ZUW_Quelle_counter(); },
       [](const ZWC_Tabellen& z) { return z.ZUW_akt_lesen().Quelle_counter; }, 0, 30,
       kZ + "Inc_ZUW_Quelle_counter|Es duerfen nur maximal 30 Werte in einer Berechnung genutzt "
            "werden"},
      {"ZUW", Nichts, [](ZWC_Tabellen& z) { return z.Inc_ZUW_LIS_LISTcounter(); },
       [](const ZWC_Tabellen& z) { return z.ZUW_LIS.LISTcounter; }, 0, 10,
       kZ + "Inc_ZUW_LIS_LISTcounter|Es duerfen nur maximal 10 Berechnungsebenen genutzt werden"},
      {"CONST_ARRAY", Nichts, [](ZWC_Tabellen& z) { return z.Inc_CONST_ARRAY_counter(); },
       [](const ZWC_Tabellen& z) { return z.CONST_ARRAY_counter; }, 0, 50,
       kZ + "Inc_CONST_ARRAY_counter|Es duerfen nur maximal 50 Konstanten-Arrays in einer "
            "Berechnung genutzt werden"},
      {"CONST_TERM", Nichts, [](ZWC_Tabellen& z) { return z.Inc_CONST_TERM_counter(); },
       [](const ZWC_Tabellen& z) { return z.CONST_TERM_counter; }, 0, 50,
       kZ + "Inc_CONST_TERM_counter|Es duerfen nur maximal 50 Term-Elemente fuer die Berechnung "
            "einer Konstante genutzt werden"},
      {"VAR_ARRAY", Nichts, [](ZWC_Tabellen& z) { return z.Inc_VAR_ARRAY_counter(); },
       [](const ZWC_Tabellen& z) { return z.VAR_ARRAY_counter; }, 0, 50,
       kZ + "Inc_VAR_ARRAY_counter|Es duerfen nur maximal 50 Konstanten-Arrays in einer "
            "Berechnung genutzt werden"},
      {"BIT", Nichts, [](ZWC_Tabellen& z) { return z.Inc_BIT_LIS_counter(); },
       [](const ZWC_Tabellen& z) { return z.BIT_LIS_counter; }, 0, 300,
       kZ + "Inc_BIT_LIS_counter|Es duerfen nur maximal 300 Bit-Variablen genutzt werden"},
  };
}

// The fixture is parameterised over the cases from Zaehlerfaelle.
class Zaehler : public ::testing::TestWithParam<Zaehlerfall> {};

// Each table takes exactly its capacity; the next entry is reported with the
// table's own text, and the counter does not move past the capacity.
TEST_P(Zaehler, AcceptsCapacityThenReportsAndStays) {
  // The case is held by reference into gtest's parameter, which stays alive for the whole test.
  const Zaehlerfall& f = GetParam();
  Tabellen t;
  f.vorbereiten(t.z);
  // This checks the starting value first, so a wrong fresh value cannot hide behind a matching end
  // count.
  ASSERT_EQ(f.zaehler(t.z), f.start);
  // Exactly kapazitaet steps must succeed. ASSERT stops at the first refusal and names its entry
  // number.
  for (int32_t n = 1; n <= f.kapazitaet; ++n) {
    ASSERT_TRUE(f.weiter(t.z)) << "Eintrag " << n;
  }
  EXPECT_EQ(t.meldung(), "kein Fehler");
  // Kept so the refused steps below can be checked to leave the counter where it is.
  const int32_t voll = f.zaehler(t.z);
  EXPECT_EQ(voll, f.start + f.kapazitaet);

  // This is step kapazitaet + 1, the first one without room.
  EXPECT_FALSE(f.weiter(t.z));
  EXPECT_EQ(t.meldung(), f.erwartet);
  EXPECT_EQ(t.fehler.Datei_Index, 0);
  EXPECT_EQ(t.fehler.Zeile, 0);
  EXPECT_EQ(t.fehler.Spalte, 0);
  // A refused step must not move the counter, or later writes at the counter would land outside
  // the table.
  EXPECT_EQ(f.zaehler(t.z), voll);

  // Asked again: reported again (the record keeps the first), still stuck.
  t.fehler_loeschen();
  // Without the clearing above, this second report could not be told apart from the kept first
  // one.
  EXPECT_FALSE(f.weiter(t.z));
  EXPECT_EQ(t.meldung(), f.erwartet);
  EXPECT_EQ(f.zaehler(t.z), voll);
}

// Each instance is named after its case, for example
// Tabelle/Zaehler.AcceptsCapacityThenReportsAndStays/STM.
INSTANTIATE_TEST_SUITE_P(Tabelle, Zaehler, ::testing::ValuesIn(Zaehlerfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// Counting a source needs an open assignment level.
TEST(ZwcTabellen, QuelleCounterNeedsAnOpenLevel) {
  Tabellen t;
  // Here the refusal comes without a report, and no level is opened on the side (belegt stays 0).
  EXPECT_FALSE(t.z.Inc_ZUW_Quelle_counter());
  EXPECT_EQ(t.meldung(), "kein Fehler");
  EXPECT_EQ(t.z.ZUW_LIS.belegt(), 0);
}

// This fills the statement table through STM_anhaengen rather than the bare counter. Register
// names cycle through n % 32, so n = 1 gives "R1" and n = 100000 gives 100000 − 32·3125 = 0, so
// "R0".
TEST(ZwcTabellen, StatementTableHoldsExactly100000) {
  Tabellen t;
  for (int32_t n = 1; n <= LEN_STM_LISTE; ++n) {
    // The first text is empty. S2 takes the register name and S3 is always "R16".
    ASSERT_TRUE(t.z.STM_anhaengen(STM_MOV, "", "R" + std::to_string(n % 32), "R16")) << n;
  }
  EXPECT_EQ(t.meldung(), "kein Fehler");
  // The counter points one past the last filled entry: 100000 statements leave it at 100001.
  EXPECT_EQ(t.z.STM_TAB_counter, 100001);

  // Appending when there is no room fails. The statement is not stored and the STM counter's own
  // text is reported.
  EXPECT_FALSE(t.z.STM_anhaengen(STM_NOP, "; zu viel", "X", "Y"));
  EXPECT_EQ(t.meldung(),
            kZ + "Inc_STM_TAB_counter|Es duerfen nur maximal 100000 Statements deklariert werden "
                 "(siehe CompilerDeklarationen LEN_STM_LISTE)");
  EXPECT_EQ(t.z.STM_TAB_counter, 100001);
  // belegt counts written entries, so it stays at the capacity.
  EXPECT_EQ(t.z.STM_TAB.belegt(), 100000);
  // No writable slot exists past the capacity, which is what keeps a refused statement out of the
  // table.
  EXPECT_EQ(t.z.STM_TAB.schreiben(100001), nullptr);
  // The last accepted statement is intact; the refused one is nowhere.
  EXPECT_EQ(t.z.STM_TAB[100000].Statement_Art, STM_MOV);
  EXPECT_EQ(t.z.STM_TAB[100000].S2, "R0");
  // Reading past the end yields a cleared entry (kind 0) instead of failing.
  EXPECT_EQ(t.z.STM_TAB[100001].Statement_Art, 0);
  EXPECT_EQ(t.z.STM_TAB[1].S2, "R1");
  EXPECT_EQ(t.z.STM_TAB[1].S3, "R16");
}

// STM_anhaengen writes kind, S1, S2 and S3 into the entry at the counter, then advances. An
// omitted S3 reads as "".
TEST(ZwcTabellen, StatementFieldsAreWrittenAtTheCounter) {
  Tabellen t;
  ASSERT_TRUE(t.z.STM_anhaengen(STM_Marke, "; Anfang", "M_IF_01"));
  ASSERT_TRUE(t.z.STM_anhaengen(STM_LDI, "", "0x05", "R16"));
  // Two appends from a start of 1 leave the counter at 3.
  EXPECT_EQ(t.z.STM_TAB_counter, 3);
  EXPECT_EQ(t.z.STM_TAB[1].Statement_Art, STM_Marke);
  EXPECT_EQ(t.z.STM_TAB[1].S1, "; Anfang");
  EXPECT_EQ(t.z.STM_TAB[1].S2, "M_IF_01");
  EXPECT_EQ(t.z.STM_TAB[1].S3, "");
  EXPECT_EQ(t.z.STM_TAB[2].Statement_Art, STM_LDI);
  EXPECT_EQ(t.z.STM_TAB[2].S3, "R16");
  EXPECT_EQ(t.z.STM_TAB[3].Statement_Art, 0);  // the entry being filled
}

// 99,999 declarations, each guarded by the "already declared" look-up as the
// declarations do it, then every name found at its own entry; the 100000th
// has no room. Linear look-ups would make this quadratic.
TEST(ZwcTabellen, NameTableTakes99999NamesAndFindsEach) {
  // LEN_NAME_TAB is 99999 here, as the loop bound and the reported text show.
  Tabellen t;
  // The names are spread out instead of counting up. For example i = 1 gives "N7919", and i = 13
  // gives 102947 − 100003 = 2944, so "N2944". The largest product, 99999·7919, is still below
  // 2^31, so int32 does not overflow.
  auto name = [](int32_t i) { return "N" + std::to_string(i * 7919 % 100003); };
  for (int32_t i = 1; i <= LEN_NAME_TAB; ++i) {
    // The room check comes before anything is written, as a declaration must do it.
    ASSERT_TRUE(t.z.NAME_TAB_Platz_pruefen());
    // The "already declared" guard. It must be false for every new name, which also proves that
    // the 99999 generated names are distinct.
    ASSERT_FALSE(t.z.NAME_vorhanden(name(i))) << i;
    // Name, kind and type are written into the entry at the counter. Only then does the increment
    // advance past it.
    ASSERT_TRUE(t.z.NAME_TAB.Name_setzen(t.z.NAME_TAB_counter, name(i)));
    ASSERT_TRUE(t.z.NAME_TAB.ANW_Type_setzen(t.z.NAME_TAB_counter, ANW_Variable));
    ASSERT_TRUE(t.z.NAME_TAB.ASM_type_setzen(t.z.NAME_TAB_counter, TYP_BYTE));
    ASSERT_TRUE(t.z.Inc_NAME_TAB_counter());
  }
  for (int32_t i = 1; i <= LEN_NAME_TAB; ++i) {
    // Each name must come back at its own index, not merely be reported as present.
    ASSERT_EQ(t.z.NAME_in_NAME_TAB_suchen(name(i)), i);
  }
  EXPECT_EQ(t.meldung(), "kein Fehler");

  // The 100000th name: no entry to fill, nothing stored, the limit reported.
  EXPECT_EQ(t.z.NAME_TAB_counter, 100000);
  // The entry at 100000 does not exist, so the name cannot be set there.
  EXPECT_FALSE(t.z.NAME_TAB.Name_setzen(t.z.NAME_TAB_counter, "ZUVIEL"));
  // Nothing was stored, so the look-up finds nothing and reports nothing.
  EXPECT_FALSE(t.z.NAME_vorhanden("ZUVIEL"));
  // The room check is refused and carries the NAME counter's text.
  EXPECT_FALSE(t.z.NAME_TAB_Platz_pruefen());
  EXPECT_EQ(t.meldung(), kZ + "Inc_NAME_TAB_counter|Es duerfen nur maximal 99999 Namen "
                              "deklariert werden (jetzt sind es 100000)");
  // belegt stays at the table length.
  EXPECT_EQ(t.z.NAME_TAB.belegt(), LEN_NAME_TAB);
}

// PROC_akt returns the entry at PROC_LISTE_counter, or null once the counter is past
// LEN_PROC_LISTE (9999).
TEST(ZwcTabellen, EntriesAtTheCounterOnlyWhileThereIsRoom) {
  Tabellen t;
  ASSERT_NE(t.z.PROC_akt(), nullptr);
  // The counter is set directly, one past the list, so no entry can be current.
  t.z.PROC_LISTE_counter = LEN_PROC_LISTE + 1;
  EXPECT_EQ(t.z.PROC_akt(), nullptr);
  // The room check fails and reports the PROC counter's text, even though the counter was never
  // stepped.
  EXPECT_FALSE(t.z.PROC_LISTE_Platz_pruefen());
  EXPECT_EQ(t.meldung(), kZ + "Inc_PROC_LISTE_counter|Es duerfen nur maximal 9999 Prozeduren "
                              "und Funktionen deklariert werden (jetzt sind es 10000)");

  // Ten arguments fit, the eleventh is reported before it is entered.
  t.fehler_loeschen();
  // LEN_PARAMETER is 10. Each argument is checked for room, written at Parameter_counter (which
  // starts at 1), then counted.
  for (int32_t a = 1; a <= LEN_PARAMETER; ++a) {
    ASSERT_TRUE(t.z.akt_CALL_Platz_pruefen());
    PROC_PAR_REC* p = t.z.akt_CALL_REC.Parameter.schreiben(t.z.akt_CALL_REC.Parameter_counter);
    ASSERT_NE(p, nullptr);
    p->Name = "A" + std::to_string(a);
    ASSERT_TRUE(t.z.Inc_akt_CALL_counter());
  }
  EXPECT_EQ(t.meldung(), "kein Fehler");
  // After ten increments the counter is 11, so the room check refuses and reports under the module
  // PCALL_var_parameter_eintragen.
  EXPECT_FALSE(t.z.akt_CALL_Platz_pruefen());
  EXPECT_EQ(t.meldung(),
            kZ + "PCALL_var_parameter_eintragen|es duerfen nur maximal 10 Parameter uebergeben werden");
  // No slot 11 exists, so an eleventh argument could not be written even if the check were
  // skipped.
  EXPECT_EQ(t.z.akt_CALL_REC.Parameter.schreiben(11), nullptr);
  // The refused argument leaves the tenth intact.
  EXPECT_EQ(t.z.akt_CALL_REC.Parameter[10].Name, "A10");

  // No level open: no current level to write.
  EXPECT_EQ(t.z.ZUW_akt(), nullptr);
}

// Reading any list outside its written range gives an entry in its default state. Here that covers
// index 0, a negative index, an index past every table, and an unwritten index 2.
TEST(ZwcTabellen, IndexZeroAndOutsideIndexesReadClearedEntries) {
  Tabellen t;
  ASSERT_TRUE(t.z.NAME_TAB.Name_setzen(1, "A"));
  PROC_REC* p = t.z.PROC_LISTE.schreiben(1);
  ASSERT_NE(p, nullptr);
  p->Name = "P1";
  p->Art = ANW_Prozedur;
  // 100000 is past the end of every table checked here. Index 2 is inside but never written.
  for (int32_t i : {0, -1, 100000, 2}) {
    SCOPED_TRACE(i);
    // The defaults are not all zero: kinds read 'X', CONST_TERM's Art reads ' ',
    // naechster_Parameter reads 1, and several flags read true.
    EXPECT_EQ(t.z.NAME_TAB[i].Name, "");
    EXPECT_EQ(t.z.NAME_TAB[i].ANW_Type, 'X');
    EXPECT_EQ(t.z.PROC_LISTE[i].Name, "");
    EXPECT_EQ(t.z.PROC_LISTE[i].Art, 'X');
    EXPECT_EQ(t.z.PROC_LISTE[i].naechster_Parameter, 1);
    EXPECT_EQ(t.z.BIT_LIS_REC[i].Traeger_ANW_Type, 'X');
    EXPECT_TRUE(t.z.VAR_ARRAY_LIS[i].eindimensional);
    EXPECT_TRUE(t.z.FTD_LIS_REC[i].TO_gesetzt);
    EXPECT_TRUE(t.z.CASE_LIS_REC[i].erstes_Element);
    EXPECT_TRUE(t.z.CASE_LIS_REC[i].neue_Liste);
    EXPECT_EQ(t.z.CONST_TERM_LIS[i].Art, ' ');
    EXPECT_EQ(t.z.STM_TAB[i].Statement_Art, 0);
  }
  // Only entry 1 counts as written. Reading the other indexes above added nothing.
  EXPECT_EQ(t.z.NAME_TAB.belegt(), 1);
  // Index 0 is never writable. Writes at 0 or past LEN_PROC_LISTE are refused.
  EXPECT_FALSE(t.z.NAME_TAB.Name_setzen(0, "NULL"));
  EXPECT_EQ(t.z.PROC_LISTE.schreiben(0), nullptr);
  EXPECT_EQ(t.z.PROC_LISTE.schreiben(LEN_PROC_LISTE + 1), nullptr);
}

// Register names are stored at 1..LEN_REGISTER (8). Here i + 7 gives "R8" at 1 and "R15" at 8.
TEST(ZwcTabellen, RegisterNamesOneToEight) {
  PROC_PAR_REC p;
  for (int32_t i = 1; i <= LEN_REGISTER; ++i) p.Register.setzen(i, "R" + std::to_string(i + 7));
  // Writes at 0 and 9 are outside and ignored, and reading those indexes gives "".
  p.Register.setzen(0, "R99");
  p.Register.setzen(9, "R99");
  EXPECT_EQ(p.Register[1], "R8");
  EXPECT_EQ(p.Register[8], "R15");
  EXPECT_EQ(p.Register[0], "");
  EXPECT_EQ(p.Register[9], "");
  // Setting "" empties a single slot, and leeren empties them all.
  p.Register.setzen(2, "");
  EXPECT_EQ(p.Register[2], "");
  p.Register.leeren();
  EXPECT_EQ(p.Register[1], "");
}

// ---------------------------------------------------------------------------
// Reset

// Leaves something in every table, nested stack and list.
void Alles_fuellen(ZWC_Tabellen& z) {
  // Twelve labels move Marken_zaehler away from its fresh value, so the reset has to put it back.
  for (int32_t i = 0; i < 12; ++i) z.Marke_erzeugen("IF");
  // The NT_REC field order is Name, Wert, String_Laenge, ASM_type, ANW_Type, as Name() and Zustand
  // also use it.
  z.NAME_TAB.Eintrag_setzen(1, NT_REC{"ALT", "0x05", 0, TYP_BYTE, ANW_Konstante});
  z.NAME_TAB.Eintrag_setzen(2, NT_REC{"S", "", 10, TYP_STRING, ANW_Variable});
  // The counter is set to 3 by hand, one past the two entries written directly.
  z.NAME_TAB_counter = 3;
  // On fresh tables the counter is 1, so this is entry 1. It is filled before the counter is
  // advanced.
  PROC_REC* p = z.PROC_akt();
  p->Name = "PR";
  p->Art = ANW_Funktion;
  p->RESULT_gesetzt = true;
  p->naechster_Parameter = 2;
  p->Register_Anzahl = 3;
  // schreiben(1) is not null because 1 is inside the parameter list.
  p->Parameter.schreiben(1)->Name = "X";
  p->Parameter.schreiben(1)->Register.setzen(1, "R0");
  p->Ergebnis.ASM_type = TYP_WORD;
  z.Inc_PROC_LISTE_counter();
  z.STM_anhaengen(STM_NOP, "; x");
  z.Inc_FTD_LISTE_counter();
  // The flags below are flipped away from their defaults (true here). A reset that only zeroed
  // counters would leave them visible to Zustand.
  z.FTD_LIS_REC.schreiben(1)->TO_gesetzt = false;
  z.Inc_CONST_ARRAY_counter();
  z.CONST_ARRAY_LIS.schreiben(1)->Element_Liste = {"0x01", "0x02"};
  z.Inc_CONST_TERM_counter();
  z.CONST_TERM_LIS.schreiben(1)->Art = 'C';
  z.Inc_VAR_ARRAY_counter();
  z.VAR_ARRAY_LIS.schreiben(1)->eindimensional = false;
  z.Inc_BIT_LIS_counter();
  z.BIT_LIS_REC.schreiben(1)->Name = "B";
  z.Inc_IF_THEN_LIS_counter();
  z.IF_THEN_LIS_REC.schreiben(1)->ELSE_gefunden = true;
  z.Inc_WHILE_LIS_counter();
  z.WHILE_LIS_REC.schreiben(1)->Marke_DO = "M_WHILE_02";
  z.Inc_CASE_LIS_counter();
  z.CASE_LIS_REC.schreiben(1)->erstes_Element = false;
  // A level must be opened first, because ZUW_akt is null while none is open.
  z.Inc_ZUW_LIS_LISTcounter();
  z.ZUW_akt()->Name = "ZIEL";
  z.ZUW_akt()->Ziel_Array = true;
  z.Inc_ZUW_Quelle_counter();
  z.ZUW_akt()->Quelle.schreiben(1)->Operator = UT_Zei_PLUS;
  z.CONST_STRING_Liste.push_back("'abc'");
  // The interrupt list is written directly at index 2, together with its bookkeeping fields.
  z.ISR_LISTE.Eintrag.schreiben(2)->ISR_Name = "IRQ";
  z.ISR_LISTE.max_anzahl = 26;
  z.ISR_LISTE.akt_Eintrag = 2;
  z.ISR_LISTE.Tabelle_benutzt = true;
  z.Listen_Modus = true;
  z.Listen_Anfang = 2;
  z.naechstes_Register_Index = 5;
  // The call counter is stepped so that the reset must also bring Parameter_counter back.
  z.Inc_akt_CALL_counter();
  z.akt_CALL_REC.Name = "PR";
  z.akt_CALL_REC.PROC_Index = 1;
  z.akt_CALL_REC.Parameter.schreiben(1)->ANW_Type = ANW_Literal;
  // Kept across the reset:
  z.INCLUDE_Zeile = ".INCLUDE \"m8def.inc\"";
  z.hat_SPH = z.hat_MOVW = z.hat_MUL = z.hat_ELPM = true;
  z.JMP_Sprungdistanz = 2;
  z.LOOP_REC.Marke_Start = "M_LOOP_07";
}

// What a compilation can read of the tables, as one text.
std::string Zustand(const ZWC_Tabellen& z) {
  std::string s;
  // Appends "name=value;". Strings are appended as they are, and everything else goes through
  // std::to_string, so a char would print as its number. That is why kinds are wrapped in
  // std::string below.
  auto feld = [&s](const std::string& n, const auto& w) {
    s += n + "=";
    // The check runs at compile time, so the branch that does not fit the argument type is never
    // instantiated.
    if constexpr (std::is_same_v<std::decay_t<decltype(w)>, std::string>) {
      s += w;
    } else {
      s += std::to_string(w);
    }
    s += ";";
  };
  feld("NAME", z.NAME_TAB_counter);
  feld("PROC", z.PROC_LISTE_counter);
  feld("STM", z.STM_TAB_counter);
  feld("FTD", z.FTD_LISTE_counter);
  feld("CA", z.CONST_ARRAY_counter);
  feld("CT", z.CONST_TERM_counter);
  feld("VA", z.VAR_ARRAY_counter);
  feld("BIT", z.BIT_LIS_counter);
  feld("IF", z.IF_THEN_LIS_counter);
  feld("WH", z.WHILE_LIS_counter);
  feld("CASE", z.CASE_LIS_counter);
  feld("ZUW", z.ZUW_LIS.LISTcounter);
  feld("ARG", z.akt_CALL_REC.Parameter_counter);
  feld("ARG_PROC", z.akt_CALL_REC.PROC_Index);
  feld("ARG_NAME", z.akt_CALL_REC.Name);
  // A kind is a char, so it is wrapped in a one-character string to print as a letter.
  feld("ARG1", std::string(1, z.akt_CALL_REC.Parameter[1].ANW_Type));
  feld("MARKE", z.Marken_zaehler);
  feld("REG", z.naechstes_Register_Index);
  feld("LM", static_cast<int>(z.Listen_Modus));
  feld("LA", z.Listen_Anfang);
  feld("CSTR", static_cast<int>(z.CONST_STRING_Liste.size()));
  feld("ISR_MAX", z.ISR_LISTE.max_anzahl);
  feld("ISR_AKT", z.ISR_LISTE.akt_Eintrag);
  feld("ISR_BEN", static_cast<int>(z.ISR_LISTE.Tabelle_benutzt));
  // Compares the ISR name at index 2, the entry Alles_fuellen wrote.
  feld("ISR2", z.ISR_LISTE.Eintrag[2].ISR_Name);
  // Only entries 1 and 2 are read, the ones Alles_fuellen wrote.
  for (int32_t i = 1; i <= 2; ++i) {
    const NT_REC& n = z.NAME_TAB[i];
    feld("NT", n.Name + "/" + n.Wert + "/" + std::to_string(n.String_Laenge) + "/" +
                   std::to_string(n.ASM_type) + "/" + Buchstabe(n.ANW_Type));
  }
  // Entry 1 of the procedure list, including its first parameter's first register and its result
  // type.
  const PROC_REC& p = z.PROC_LISTE[1];
  feld("PR", p.Name + "/" + Buchstabe(p.Art) + "/" + std::to_string(p.RESULT_gesetzt) + "/" +
                 std::to_string(p.naechster_Parameter) + "/" + std::to_string(p.Register_Anzahl) +
                 "/" + p.Parameter[1].Name + "/" + std::string(p.Parameter[1].Register[1]) + "/" +
                 std::to_string(p.Ergebnis.ASM_type));
  feld("STM1", std::to_string(z.STM_TAB[1].Statement_Art) + z.STM_TAB[1].S1);
  feld("FTD1", static_cast<int>(z.FTD_LIS_REC[1].TO_gesetzt));
  feld("CA1", static_cast<int>(z.CONST_ARRAY_LIS[1].Element_Liste.size()));
  feld("CT1", std::string(1, z.CONST_TERM_LIS[1].Art));
  feld("VA1", static_cast<int>(z.VAR_ARRAY_LIS[1].eindimensional));
  feld("BIT1", z.BIT_LIS_REC[1].Name);
  feld("IF1", static_cast<int>(z.IF_THEN_LIS_REC[1].ELSE_gefunden));
  feld("WH1", z.WHILE_LIS_REC[1].Marke_DO);
  feld("CASE1", static_cast<int>(z.CASE_LIS_REC[1].erstes_Element));
  feld("ZUW1", z.ZUW_LIS[1].Name + std::to_string(z.ZUW_LIS[1].Ziel_Array) +
                   std::to_string(z.ZUW_LIS[1].Quelle_counter) +
                   std::to_string(z.ZUW_LIS[1].Quelle[1].Operator));
  // A look-up of a name held at entry 1. After a reset the counter is 1 and look-ups include the
  // entry at the counter, so this only turns false if the entry itself is cleared.
  feld("ALT", static_cast<int>(z.NAME_vorhanden("ALT")));
  return s;
}

// This compares everything Zustand can see against a second, untouched object, not against
// hand-written defaults.
TEST(ZwcTabellen, ResetLeavesTheStateOfAFreshObject) {
  Tabellen frisch;
  Tabellen t;
  Alles_fuellen(t.z);
  ASSERT_EQ(t.meldung(), "kein Fehler");
  // Guards against a vacuous comparison. Filling must change what Zustand sees before the reset
  // can be shown to undo it.
  ASSERT_NE(Zustand(t.z), Zustand(frisch.z));

  t.z.ZWC_Tabellen_ruecksetzen();
  EXPECT_EQ(Zustand(t.z), Zustand(frisch.z));
  EXPECT_EQ(t.meldung(), "kein Fehler");
  EXPECT_EQ(t.z.NAME_TAB_counter, 1);
  EXPECT_EQ(t.z.PROC_LISTE_counter, 1);
  EXPECT_EQ(t.z.STM_TAB_counter, 1);
  EXPECT_EQ(t.z.ZUW_LIS.LISTcounter, 0);
  // A fresh interrupt list has max_anzahl 1, not 0.
  EXPECT_EQ(t.z.ISR_LISTE.max_anzahl, 1);

  // The device data and the LOOP label stay.
  EXPECT_EQ(t.z.INCLUDE_Zeile, ".INCLUDE \"m8def.inc\"");
  // The device flags, the include line, the jump distance and the LOOP label survive the reset.
  // Only compilation state is cleared.
  EXPECT_TRUE(t.z.hat_SPH && t.z.hat_MOVW && t.z.hat_MUL && t.z.hat_ELPM);
  EXPECT_EQ(t.z.JMP_Sprungdistanz, 2);
  EXPECT_EQ(t.z.LOOP_REC.Marke_Start, "M_LOOP_07");
}

// Two compilations in a row: the second starts with label 1 and finds
// nothing of the first.
TEST(ZwcTabellen, SecondCompilationStartsAfresh) {
  // The first label of a fresh object carries number 1.
  Tabellen t;
  EXPECT_EQ(t.z.Marke_erzeugen("IF"), "M_IF_01");
  ASSERT_TRUE(t.z.NAME_TAB.Name_setzen(t.z.NAME_TAB_counter, "ERSTE"));
  ASSERT_TRUE(t.z.NAME_TAB.ANW_Type_setzen(t.z.NAME_TAB_counter, ANW_Konstante));
  ASSERT_TRUE(t.z.NAME_TAB.Wert_setzen(t.z.NAME_TAB_counter, "0x01"));
  ASSERT_TRUE(t.z.Inc_NAME_TAB_counter());
  t.z.PROC_akt()->Name = "PR";
  ASSERT_TRUE(t.z.Inc_PROC_LISTE_counter());
  // The procedure at entry 1 is found once the counter has moved past it to 2.
  EXPECT_EQ(t.z.Name_in_PROC_LIS_suchen("PR"), 1);
  // The constant's value comes back through its name.
  EXPECT_EQ(t.z.CONST_NAME_TO_WERT("ERSTE"), "0x01");

  t.z.ZWC_Tabellen_ruecksetzen();
  // The label counter restarts, so the second compilation repeats "M_IF_01".
  EXPECT_EQ(t.z.Marke_erzeugen("IF"), "M_IF_01");
  // NAME_vorhanden answers without a report. NAME_in_NAME_TAB_suchen reports a miss.
  EXPECT_FALSE(t.z.NAME_vorhanden("ERSTE"));
  EXPECT_EQ(t.meldung(), "kein Fehler");
  EXPECT_EQ(t.z.NAME_in_NAME_TAB_suchen("ERSTE"), 0);
  EXPECT_EQ(t.meldung(), kZ + "NAME_in_NAME_TAB_suchen|Der Name <ERSTE> wurde nicht gefunden");
  // Cleared so the procedure search's own report can be seen, because only the first report is
  // kept.
  t.fehler_loeschen();
  // With the counter back at 1 the search covers no procedure at all, hence the "noch keine" text
  // instead of "nicht gefunden".
  EXPECT_EQ(t.z.Name_in_PROC_LIS_suchen("PR"), 0);
  EXPECT_EQ(t.meldung(), kZ + "Name_in_PROC_LIS_suchen|Es wurden noch keine Prozeduren definiert");
  EXPECT_EQ(t.z.STM_TAB[1].Statement_Art, 0);

  // A new name in the second compilation is entered and found as usual.
  ASSERT_TRUE(t.z.NAME_TAB.Name_setzen(1, "ZWEITE"));
  EXPECT_TRUE(t.z.NAME_vorhanden("ZWEITE"));
}

// ---------------------------------------------------------------------------
// Assignment levels

TEST(ZwcTabellen, ClosingALevelWithNoneOpenIsReported) {
  // Closing with no level open reports, and the counter stays at 0 instead of going negative.
  Tabellen t;
  t.z.Ruecksetzen_Zuweisung();
  EXPECT_EQ(t.meldung(), kZ + "Ruecksetzen_Zuweisung|der ZUW_LIS.LISTcounter ist kleiner 0 "
                              "(keine Zuweisungsebene)");
  EXPECT_EQ(t.z.ZUW_LIS.LISTcounter, 0);
}

TEST(ZwcTabellen, ClosingALevelClearsOnlyThatLevel) {
  // Two levels, each with three sources, so closing one can be shown to leave the other untouched.
  Tabellen t;
  for (int32_t ebene = 1; ebene <= 2; ++ebene) {
    ASSERT_TRUE(t.z.Inc_ZUW_LIS_LISTcounter());
    ZUW_REC* z = t.z.ZUW_akt();
    ASSERT_NE(z, nullptr);
    z->Name = "E" + std::to_string(ebene);
    z->ASM_type = TYP_BYTECONREG;
    z->ASM_Grund_type = TYP_BYTE;
    z->ANW_Type = ANW_Variable;
    z->Quelle_Array = true;
    for (int32_t k = 1; k <= 3; ++k) {
      ASSERT_TRUE(t.z.Inc_ZUW_Quelle_counter());
      // The source is written at the counter after incrementing, so the sources sit at 1..3.
      Quelle_REC* q = z->Quelle.schreiben(z->Quelle_counter);
      q->Name = "Q" + std::to_string(k);
      q->Wert = "0x01";
      q->ANW_Type = ANW_Umwandlung;
      q->ANW_type2 = ANW_Variable;
      q->ASM_type = TYP_WORD;
      q->Eingangs_type = TYP_BYTE;
      q->Operator = UT_Zei_PLUS;
    }
  }
  // Closes only the top level, number 2.
  t.z.Ruecksetzen_Zuweisung();
  EXPECT_EQ(t.meldung(), "kein Fehler");
  EXPECT_EQ(t.z.ZUW_LIS.LISTcounter, 1);
  // The closed level is read directly. Every field and every used source is back to its default
  // ('X' for kinds, 0 or "" elsewhere).
  const ZUW_REC& oben = t.z.ZUW_LIS[2];
  EXPECT_EQ(oben.Name, "");
  EXPECT_EQ(oben.ASM_type, 0);
  EXPECT_EQ(oben.ASM_Grund_type, 0);
  EXPECT_EQ(oben.ANW_Type, 'X');
  EXPECT_EQ(oben.ANW_type2, 'X');
  EXPECT_FALSE(oben.Quelle_Array);
  EXPECT_EQ(oben.Quelle_counter, 0);
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(oben.Quelle[k].Name, "");
    EXPECT_EQ(oben.Quelle[k].Wert, "");
    EXPECT_EQ(oben.Quelle[k].ANW_Type, 'X');
    EXPECT_EQ(oben.Quelle[k].ANW_type2, 'X');
    EXPECT_EQ(oben.Quelle[k].Operator, 0);
    EXPECT_EQ(oben.Quelle[k].Eingangs_type, 0);
  }
  // The level below is untouched and current again.
  EXPECT_EQ(t.z.ZUW_akt_lesen().Name, "E1");
  EXPECT_EQ(t.z.ZUW_akt_lesen().Quelle_counter, 3);
  EXPECT_EQ(t.z.ZUW_akt_lesen().Quelle[3].Name, "Q3");

  // A level opened again starts clear.
  ASSERT_TRUE(t.z.Inc_ZUW_LIS_LISTcounter());
  EXPECT_EQ(t.z.ZUW_akt_lesen().Quelle_counter, 0);
  EXPECT_EQ(t.z.ZUW_akt_lesen().Quelle[1].Name, "");

  // Closes every level without a report and clears level 1 too.
  t.z.Ruecksetzen_aller_Zuweisungen();
  EXPECT_EQ(t.meldung(), "kein Fehler");
  EXPECT_EQ(t.z.ZUW_LIS.LISTcounter, 0);
  EXPECT_EQ(t.z.ZUW_LIS[1].Name, "");
}

// ---------------------------------------------------------------------------
// Labels and type names

TEST(ZwcTabellen, LabelsShareOneCounter) {
  // All tags draw on one counter, so a label's number counts every label made before it. The
  // number is printed after "_0" without a fixed width, so 1 gives "01".
  Tabellen t;
  EXPECT_EQ(t.z.Marke_erzeugen("IF"), "M_IF_01");
  const char* tags[] = {"WHILE", "LOOP", "FTD", "CASE", "VERGL", "PRG_VAR_STRING",
                        "PRG_CONST_STRING", "IF", "IF"};
  for (const char* tag : tags) t.z.Marke_erzeugen(tag);
  // Ten labels come before this one, so it gets number 11, printed as "011".
  EXPECT_EQ(t.z.Marke_erzeugen("WHILE"), "M_WHILE_011");
  while (t.z.Marken_zaehler < 122) t.z.Marke_erzeugen("FTD");
  // The loop stops with the counter at 122, so the next label is 123, printed as "0123".
  EXPECT_EQ(t.z.Marke_erzeugen("VERGL"), "M_VERGL_0123");
}

// Type names are matched regardless of case: "byte", "BYTE" and "CurRency" all resolve.
TEST(ZwcTabellen, TypeNamesAndCodes) {
  struct Fall {
    const char* name;
    int32_t typ;
  };
  const Fall faelle[] = {{"byte", TYP_BYTE},       {"BYTE", TYP_BYTE},
                         {"Word", TYP_WORD},       {"dword", TYP_DWORD},
                         {"CurRency", TYP_CURRENCY}, {"bit", TYP_BIT},
                         {"ByteConReg", TYP_BYTECONREG}, {"wordconvar", TYP_WORDCONVAR},
                         {"string", TYP_STRING},   {"char", TYP_CHAR},
                         {"boolean", TYP_BOOLEAN}};
  // Fresh tables per case, because only the first report would be kept.
  for (const Fall& f : faelle) {
    Tabellen t;
    EXPECT_EQ(t.z.TYPE_NAME_IN_TYPE(f.name), f.typ) << f.name;
    EXPECT_EQ(t.meldung(), "kein Fehler");
  }
  // Every code 1..12 has its name, and the name leads back to the code.
  for (int32_t typ = 1; typ <= 12; ++typ) {
    Tabellen t;
    const std::string name = t.z.TYPE_IN_TYPENAME(typ);
    EXPECT_FALSE(name.empty()) << typ;
    EXPECT_EQ(t.z.TYPE_NAME_IN_TYPE(name), typ);
    EXPECT_EQ(t.meldung(), "kein Fehler");
  }
  // Unknown names give 0, and the report shows the name upper-cased. So "int" reports "(INT)" and
  // an empty name reports "()".
  for (const char* unbekannt : {"INT", "int", ""}) {
    Tabellen t;
    EXPECT_EQ(t.z.TYPE_NAME_IN_TYPE(unbekannt), 0);
    std::string gross(unbekannt);
    // Converted through unsigned char, because std::toupper is undefined for negative char values.
    for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(t.meldung(), kZ + "TYPE_NAME_IN_TYPE|der Name des Typs (" + gross + ") ist nicht bekannt");
  }
  // Codes outside 1..12 give "" and a report that does not name the code.
  for (int32_t typ : {0, 13, -1}) {
    Tabellen t;
    EXPECT_EQ(t.z.TYPE_IN_TYPENAME(typ), "");
    EXPECT_EQ(t.meldung(), kZ + "TYPE_IN_TYPENAME|der Name des Typs ist nicht bekannt") << typ;
  }
}

// Each mask is "0b" followed by eight binary digits with only the given bit set. For example bit 3
// gives "0b00001000".
TEST(ZwcTabellen, BitMasks) {
  const char* masken[] = {"0b00000001", "0b00000010", "0b00000100", "0b00001000",
                          "0b00010000", "0b00100000", "0b01000000", "0b10000000"};
  Tabellen t;
  for (int32_t bit = 0; bit <= 7; ++bit) EXPECT_EQ(t.z.BIT_TO_BITMaske(bit), masken[bit]);
  EXPECT_EQ(t.meldung(), "kein Fehler");
  // Out-of-range bits give "" and a report that names the value. Each uses fresh tables because
  // only the first report is kept.
  for (int32_t bit : {8, 255, -1}) {
    Tabellen f;
    EXPECT_EQ(f.z.BIT_TO_BITMaske(bit), "");
    EXPECT_EQ(f.meldung(), kZ + "BIT_TO_BITMaske|Der Bit-Wert muss zwischen 0 und 7 liegen (" +
                               std::to_string(bit) + ")");
  }
}

// ---------------------------------------------------------------------------
// Look-ups

void Name(ZWC_Tabellen& z, int32_t i, const std::string& name, ANW_Art art, int32_t typ,
          const std::string& wert = "") {
  // String_Laenge is always 0 here. The ASSERT ends only this helper, not the calling test.
  ASSERT_TRUE(z.NAME_TAB.Eintrag_setzen(i, NT_REC{name, wert, 0, typ, art}));
}

// Look-ups scan 1..NAME_TAB_counter inclusive, and the highest matching index wins.
TEST(ZwcTabellen, LastMatchWinsIncludingTheEntryBeingFilled) {
  Tabellen t;
  Name(t.z, 1, "A", ANW_Variable, TYP_BYTE);
  Name(t.z, 2, "A", ANW_Konstante, TYP_WORD, "0x0001");
  Name(t.z, 3, "A", ANW_Konstante, TYP_DWORD, "00000002");
  // ASM type 0 stands for no type yet.
  Name(t.z, 4, "A", ANW_Parameter, 0);  // being filled: name and kind, no type yet
  // Entry 5 stays empty, and entry 6 lies above the counter set below.
  Name(t.z, 6, "HOCH", ANW_Variable, TYP_BYTE);  // above the counter
  // At 4 the entry being filled is included in look-ups, while entry 6 is not.
  t.z.NAME_TAB_counter = 4;

  // Entry 4 is the last "A" within range, so it wins over entries 1..3.
  EXPECT_EQ(t.z.NAME_in_NAME_TAB_suchen("A"), 4);
  ANW_Art art = static_cast<ANW_Art>('?');
  int32_t typ = -1;
  // Kind and type come from entry 4. The expected 'L' is the character of ANW_Parameter, stored
  // there.
  EXPECT_TRUE(t.z.NAME_ANW_und_Typ_lesen("A", art, typ));
  EXPECT_EQ(art, 'L');
  EXPECT_EQ(typ, 0);
  // A kind-filtered look-up takes the last entry of that kind. Entry 1 is still found as a
  // variable, although later entries shadow it for the unfiltered look-up.
  EXPECT_TRUE(t.z.NAME_mit_ANW_vorhanden("A", ANW_Variable));
  EXPECT_FALSE(t.z.NAME_mit_ANW_vorhanden("A", ANW_Lokal));
  // The last constant is entry 3, so DWORD. With no entry of the kind, the answer is type 0.
  EXPECT_EQ(t.z.NAME_Typ_mit_ANW_lesen("A", ANW_Konstante), TYP_DWORD);
  EXPECT_EQ(t.z.NAME_Typ_mit_ANW_lesen("A", ANW_Funktion), 0);
  // Only constants count, so entry 4 is skipped and entry 3's value is returned.
  EXPECT_EQ(t.z.CONST_NAME_TO_WERT("A"), "00000002");
  EXPECT_FALSE(t.z.NAME_vorhanden("HOCH"));
  // Names are compared as exact text, and an upper-case name is not found in lower case.
  EXPECT_FALSE(t.z.NAME_vorhanden("a"));  // exact text, case included
  EXPECT_EQ(t.meldung(), "kein Fehler");

  // Not found: the outputs stay as they were.
  art = static_cast<ANW_Art>('?');
  // Preset to values a hit would overwrite, so the check below can see that a miss leaves them
  // alone.
  typ = -1;
  EXPECT_FALSE(t.z.NAME_ANW_und_Typ_lesen("B", art, typ));
  EXPECT_EQ(art, '?');
  EXPECT_EQ(typ, -1);

  // The counter stepped back (parameter names removed): entries above it
  // are no longer seen, even where they still hold their name.
  t.z.NAME_TAB_counter = 2;
  EXPECT_EQ(t.z.NAME_in_NAME_TAB_suchen("A"), 2);
  EXPECT_EQ(t.z.CONST_NAME_TO_WERT("A"), "0x0001");
  // Raising the counter to 6 brings the high entry into range.
  t.z.NAME_TAB_counter = 6;
  EXPECT_EQ(t.z.NAME_in_NAME_TAB_suchen("HOCH"), 6);

  // A renamed or cleared entry is found under its new name only.
  ASSERT_TRUE(t.z.NAME_TAB.Name_setzen(3, "C3"));
  ASSERT_TRUE(t.z.NAME_TAB.Eintrag_leeren(4));
  EXPECT_EQ(t.z.NAME_in_NAME_TAB_suchen("A"), 2);
  EXPECT_EQ(t.z.NAME_in_NAME_TAB_suchen("C3"), 3);
  EXPECT_EQ(t.meldung(), "kein Fehler");
}

// The name index against a plain scan of 1..counter, last match winning,
// over random declarations, renames, clearings and counter moves.
TEST(ZwcTabellen, LookUpsEqualAScanOfTheWholeRange) {
  // A randomised comparison against the reference scan below.
  Tabellen t;
  // The fixed seed makes every run repeat the same sequence, so a failing step can be replayed.
  std::mt19937 zufall(4711);
  // The empty name is included, so entries cleared or never named are also compared.
  const std::vector<std::string> namen = {"", "A", "B", "C", "AB", "ZAEHLER"};
  // Eleven kinds, chosen with zahl(11).
  const std::string arten = "VCBAYZPFLDX";
  // Indexes 1..60 are touched, and the counter ranges over 0..64, so it can sit both below and
  // above the written entries.
  constexpr int32_t kBereich = 60;
  // Gives 0..n−1 by taking the generator's output modulo n.
  auto zahl = [&](int32_t n) { return static_cast<int32_t>(zufall() % static_cast<uint32_t>(n)); };

  // The reference result: the last index in 1..counter whose name matches and, unless art is 0,
  // whose kind matches. It returns 0 for no match.
  auto scan = [&](const std::string& name, char art) {
    int32_t treffer = 0;
    for (int32_t i = 1; i <= t.z.NAME_TAB_counter; ++i) {
      const NT_REC& e = t.z.NAME_TAB[i];
      if (e.Name == name && (art == 0 || e.ANW_Type == art)) treffer = i;
    }
    return treffer;
  };

  // 4000 random steps, each followed by a full comparison.
  for (int32_t schritt = 0; schritt < 4000; ++schritt) {
    const int32_t i = 1 + zahl(kBereich);
    // Five operations: rename, change kind and type, clear, move the counter, or write a whole
    // entry (the default case).
    switch (zahl(5)) {
      case 0:
        t.z.NAME_TAB.Name_setzen(i, namen[static_cast<std::size_t>(zahl(6))]);
        break;
      case 1:
        t.z.NAME_TAB.ANW_Type_setzen(i, static_cast<ANW_Art>(arten[static_cast<std::size_t>(zahl(11))]));
        t.z.NAME_TAB.ASM_type_setzen(i, zahl(13));
        break;
      case 2:
        t.z.NAME_TAB.Eintrag_leeren(i);
        break;
      case 3:
        // This can set the counter to 0, where every look-up must miss, or above 60, where empty
        // entries come into range.
        t.z.NAME_TAB_counter = zahl(kBereich + 5);
        break;
      default:
        t.z.NAME_TAB.Eintrag_setzen(i, NT_REC{namen[static_cast<std::size_t>(zahl(6))], "0x01", 0,
                                               zahl(13), static_cast<ANW_Art>(arten[static_cast<std::size_t>(zahl(11))])});
        break;
    }
    // After every step, each name is checked through every look-up.
    for (const std::string& name : namen) {
      SCOPED_TRACE("Schritt " + std::to_string(schritt) + " Name '" + name + "'");
      // A kind of 0 means any kind.
      const int32_t letzter = scan(name, 0);
      ASSERT_EQ(t.z.NAME_vorhanden(name), letzter != 0);
      ANW_Art art = static_cast<ANW_Art>('?');
      int32_t typ = -1;
      ASSERT_EQ(t.z.NAME_ANW_und_Typ_lesen(name, art, typ), letzter != 0);
      if (letzter != 0) {
        ASSERT_EQ(art, t.z.NAME_TAB[letzter].ANW_Type);
        ASSERT_EQ(typ, t.z.NAME_TAB[letzter].ASM_type);
      }
      // Three of the eleven kinds are checked through the kind-filtered look-ups.
      for (ANW_Art a : {ANW_Variable, ANW_Konstante, ANW_frei}) {
        const int32_t mit = scan(name, a);
        ASSERT_EQ(t.z.NAME_mit_ANW_vorhanden(name, a), mit != 0);
        ASSERT_EQ(t.z.NAME_Typ_mit_ANW_lesen(name, a), mit == 0 ? 0 : t.z.NAME_TAB[mit].ASM_type);
      }
    }
    // One name per step is also checked through the reporting search.
    const std::string& name = namen[static_cast<std::size_t>(zahl(6))];
    // Cleared first because the search reports on a miss. Only its result is compared.
    t.fehler_loeschen();
    ASSERT_EQ(t.z.NAME_in_NAME_TAB_suchen(name), scan(name, 0));
  }
}

// A look-up case: how to prepare the tables, the call, its result and the exact report.
struct Suchfall {
  const char* name;
  std::function<void(ZWC_Tabellen&)> vorbereiten;
  std::function<int32_t(ZWC_Tabellen&)> suchen;
  int32_t ergebnis;
  std::string erwartet;  // "Modul|Text" or "kein Fehler"
};

// Writes name and kind ANW_Prozedur at index i. The counter is not moved, so each case sets it
// itself.
PROC_REC& Prozedur(ZWC_Tabellen& z, int32_t i, const std::string& name) {
  PROC_REC* p = z.PROC_LISTE.schreiben(i);
  p->Name = name;
  p->Art = ANW_Prozedur;
  return *p;
}

std::vector<Suchfall> Suchfaelle() {
  auto ohne = [](ZWC_Tabellen&) {};
  // Counter 3: the procedure search covers entries below the counter, so both P1 and P2 are in
  // range.
  auto zwei_prozeduren = [](ZWC_Tabellen& z) {
    Prozedur(z, 1, "P1");
    Prozedur(z, 2, "P2");
    z.PROC_LISTE_counter = 3;
  };
  // Counter 2: unlike the procedure search, the array search includes the entry at the counter. So
  // "T" resolves to entry 2 and "U" at entry 3 is out of range.
  auto konst_arrays = [](ZWC_Tabellen& z) {
    z.CONST_ARRAY_LIS.schreiben(1)->Name = "T";
    z.CONST_ARRAY_LIS.schreiben(2)->Name = "T";
    z.CONST_ARRAY_LIS.schreiben(3)->Name = "U";  // above the counter
    z.CONST_ARRAY_counter = 2;
  };
  auto var_arrays = [](ZWC_Tabellen& z) {
    z.VAR_ARRAY_LIS.schreiben(1)->Name = "F";
    z.VAR_ARRAY_LIS.schreiben(2)->Name = "G";
    z.VAR_ARRAY_counter = 2;
  };
  auto bits = [](ZWC_Tabellen& z) {
    z.BIT_LIS_REC.schreiben(1)->Name = "LED";
    z.BIT_LIS_REC.schreiben(2)->Name = "LED";
    z.BIT_LIS_counter = 2;
  };
  // The current procedure is entry 2, at the counter. Its parameter search covers
  // 1..naechster_Parameter, so X at 1 and Y at 2 are found and Z at 3 is not. ALT belongs to entry
  // 1.
  auto parameter = [](ZWC_Tabellen& z) {
    Prozedur(z, 1, "P1").Parameter.schreiben(1)->Name = "ALT";
    PROC_REC& p = Prozedur(z, 2, "P2");
    p.Parameter.schreiben(1)->Name = "X";
    p.Parameter.schreiben(2)->Name = "Y";  // the slot being filled
    p.Parameter.schreiben(3)->Name = "Z";  // not yet reached
    p.naechster_Parameter = 2;
    z.PROC_LISTE_counter = 2;
  };
  // Counter 4 covers entries 1..3. LEER is a constant with an empty value, and V is a variable.
  auto konstanten = [](ZWC_Tabellen& z) {
    Name(z, 1, "K", ANW_Konstante, TYP_BYTE, "0x07");
    Name(z, 2, "LEER", ANW_Konstante, TYP_BYTE, "");
    Name(z, 3, "V", ANW_Variable, TYP_BYTE, "");
    z.NAME_TAB_counter = 4;
  };
  const std::string kP = "ZwischenCode/";
  return {
      {"NameNichtGefunden", ohne, [](ZWC_Tabellen& z) { return z.NAME_in_NAME_TAB_suchen("Q"); }, 0,
       kP + "NAME_in_NAME_TAB_suchen|Der Name <Q> wurde nicht gefunden"},
      {"KonstanteGefunden", konstanten,
       [](ZWC_Tabellen& z) { return z.CONST_NAME_TO_WERT("K") == "0x07" ? 1 : 0; }, 1, "kein Fehler"},
      {"KonstanteOhneWert", konstanten,
       [](ZWC_Tabellen& z) { return static_cast<int32_t>(z.CONST_NAME_TO_WERT("LEER").size()); }, 0,
       kP + "CONST_NAME_TO_WERT|Die Konstante <LEER> wurde nicht gefunden"},
      {"VariableIstKeineKonstante", konstanten,
       [](ZWC_Tabellen& z) { return static_cast<int32_t>(z.CONST_NAME_TO_WERT("V").size()); }, 0,
       kP + "CONST_NAME_TO_WERT|Die Konstante <V> wurde nicht gefunden"},
      {"ProzedurVorDerErsten", ohne, [](ZWC_Tabellen& z) { return z.Name_in_PROC_LIS_suchen("P1"); },
       0, kP + "Name_in_PROC_LIS_suchen|Es wurden noch keine Prozeduren definiert"},
      {"ProzedurInIhremEigenenRumpf",
       [](ZWC_Tabellen& z) { Prozedur(z, 1, "P1"); },
       [](ZWC_Tabellen& z) { return z.Name_in_PROC_LIS_suchen("P1"); }, 0,
       kP + "Name_in_PROC_LIS_suchen|Es wurden noch keine Prozeduren definiert"},
      {"ProzedurGefunden", zwei_prozeduren,
       [](ZWC_Tabellen& z) { return z.Name_in_PROC_LIS_suchen("P2"); }, 2, "kein Fehler"},
      {"ZweiteProzedurNichtImEigenenRumpf",
       [](ZWC_Tabellen& z) {
         Prozedur(z, 1, "P1");
         Prozedur(z, 2, "P2");
         z.PROC_LISTE_counter = 2;
       },
       [](ZWC_Tabellen& z) { return z.Name_in_PROC_LIS_suchen("P2"); }, 0,
       kP + "Name_in_PROC_LIS_suchen|Die Prozedur <P2> wurde nicht gefunden"},
      {"KonstantenArrayVorDemErsten", ohne,
       [](ZWC_Tabellen& z) { return z.Name_in_CONST_ARRAY_LIS_suchen("T"); }, 0,
       kP + "Name_in_CONST_ARRAY_LIS_suchen|Es wurden noch kein Konstanten-ARRAY definiert"},
      {"KonstantenArrayLetzterTreffer", konst_arrays,
       [](ZWC_Tabellen& z) { return z.Name_in_CONST_ARRAY_LIS_suchen("T"); }, 2, "kein Fehler"},
      {"KonstantenArrayUeberDemZaehler", konst_arrays,
       [](ZWC_Tabellen& z) { return z.Name_in_CONST_ARRAY_LIS_suchen("U"); }, 0,
       kP + "Name_in_CONST_ARRAY_LIS_suchen|Das Konstanten-ARRAY <U> wurde nicht gefunden"},
      {"VariablenArrayVorDemErsten", ohne,
       [](ZWC_Tabellen& z) { return z.Name_in_VAR_ARRAY_LIS_suchen("F"); }, 0,
       kP + "Name_in_VAR_ARRAY_LIS_suchen|Es wurden noch kein Variablen-ARRAY definiert"},
      {"VariablenArrayGefunden", var_arrays,
       [](ZWC_Tabellen& z) { return z.Name_in_VAR_ARRAY_LIS_suchen("F"); }, 1, "kein Fehler"},
      {"VariablenArrayNichtGefunden", var_arrays,
       [](ZWC_Tabellen& z) { return z.Name_in_VAR_ARRAY_LIS_suchen("H"); }, 0,
       kP + "Name_in_VAR_ARRAY_LIS_suchen|Das Variablen-ARRAY <H> wurde nicht gefunden"},
      {"BitLetzterTreffer", bits, [](ZWC_Tabellen& z) { return z.BIT_LIS_suchen("LED"); }, 2,
       "kein Fehler"},
      {"BitOhneBitVariablen", ohne, [](ZWC_Tabellen& z) { return z.BIT_LIS_suchen("LED"); }, 0,
       kP + "BIT_LIS_suchen|Die BIT-Variable <LED> konnte nicht gefunden werden"},
      {"ParameterGefunden", parameter,
       [](ZWC_Tabellen& z) { return z.lokalen_Parameter_suchen("X"); }, 1, "kein Fehler"},
      {"ParameterImSlotDerGefuelltWird", parameter,
       [](ZWC_Tabellen& z) { return z.lokalen_Parameter_suchen("Y"); }, 2, "kein Fehler"},
      {"ParameterHinterDemSlot", parameter,
       [](ZWC_Tabellen& z) { return z.lokalen_Parameter_suchen("Z"); }, 0,
       kP + "lokalen_Parameter_suchen|Der Parameter Z konnte nicht gefunden werden"},
      {"ParameterEinerAnderenProzedur", parameter,
       [](ZWC_Tabellen& z) { return z.lokalen_Parameter_suchen("ALT"); }, 0,
       kP + "lokalen_Parameter_suchen|Der Parameter ALT konnte nicht gefunden werden"},
      {"ParameterBeiVollerListe",
       [](ZWC_Tabellen& z) {
         // The counter stays at its fresh 1, so P1 is the current procedure. naechster_Parameter
         // is one past the list, and the search still stops at entry 10.
         PROC_REC& p = Prozedur(z, 1, "P1");
         for (int32_t i = 1; i <= LEN_PARAMETER; ++i)
           p.Parameter.schreiben(i)->Name = "P" + std::to_string(i);
         p.naechster_Parameter = LEN_PARAMETER + 1;
       },
       [](ZWC_Tabellen& z) { return z.lokalen_Parameter_suchen("P10"); }, 10, "kein Fehler"},
  };
}

class Suche : public ::testing::TestWithParam<Suchfall> {};

// Each case gets fresh tables, so no report from an earlier case is kept.
TEST_P(Suche, ResultAndReport) {
  const Suchfall& f = GetParam();
  Tabellen t;
  f.vorbereiten(t.z);
  EXPECT_EQ(f.suchen(t.z), f.ergebnis);
  EXPECT_EQ(t.meldung(), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Suche, ::testing::ValuesIn(Suchfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// A report carries the position of the parser's current item.
TEST(ZwcTabellen, ReportsAtTheCurrentItem) {
  // A complete program with a NOP statement, compiled before the tables are built over its parser.
  Lauf lauf("PROGRAM P;\nDEVICE = ATMEGA8;\nBEGIN\n  NOP;\nEND P.\n");
  lauf.starten();
  ASSERT_EQ(lauf.fehler_kurz(), "kein Fehler");
  Parser_class& parser = lauf.compiler->Parser;
  const SI_ARR_class& si = lauf.compiler->SI_ARR;
  int32_t nop = 0;
  // Keeps the last item whose text is "NOP". That item's position is what the report must carry.
  for (int32_t i = 1; i <= si.Anzahl(); ++i) {
    if (si.PARAM(i) == "NOP") nop = i;
  }
  ASSERT_NE(nop, 0);
  // Makes the NOP item the parser's current item.
  parser.SI_ARR_PAR_zaehler = nop;

  Fehler_class fehler;
  // Tables of their own, with a separate record, over the compiled parser. The report position
  // comes from the parser's current item.
  ZWC_Tabellen z(fehler, parser);
  EXPECT_EQ(z.BIT_TO_BITMaske(9), "");
  EXPECT_EQ(fehler.Modul, "ZwischenCode/BIT_TO_BITMaske");
  EXPECT_EQ(fehler.Datei_Index, si[nop].DATEI);
  EXPECT_EQ(fehler.Zeile, si[nop].ZEILE);
  EXPECT_EQ(fehler.Spalte, si[nop].SPALTE);
  EXPECT_EQ(fehler.Datei_Index, 1);
  EXPECT_EQ(fehler.Zeile, 3);

  // Only the first report of a compilation is kept.
  z.Fehler_an_Position_melden("ZwischenCode/anderes", "zweite Meldung");
  EXPECT_EQ(fehler.Fehlertext, "Der Bit-Wert muss zwischen 0 und 7 liegen (9)");
}

}  // namespace
}  // namespace tivora::test
