// Every table and nesting limit of the compiler, reached by a generated
// program: exactly the capacity is accepted, one entry more ends with the
// limit's German message, and nothing crashes. The programs run through the
// whole road up to the assembler text (no assembler run).
//
// A form that the code generator does not translate yet cannot show its
// limit; such a case is skipped with the code generator's message and turns
// into a real check as soon as the form is translated.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "compiler/frontend/fehler.h"
#include "compiler/uebersetzung.h"
#include "platform/programmverzeichnis.h"
#include "tests/e2e/ende_zu_ende.h"
#include "tests/kompilieren.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"

namespace tivora::test {
namespace {

struct Programm {
  std::string haupt;
  std::map<std::string, std::string> weitere;
};

struct Ausgang {
  Fehler_class fehler;
  int32_t stm_belegt = 0;    // complete STM_TAB entries
  int32_t namen_belegt = 0;  // complete NAME_TAB entries
  std::size_t asm_zeilen = 0;
};

Ausgang Kompilieren(const Programm& p) {
  static const Controller_Tabelle vorlage = [] {
    Controller_Tabelle t;
    std::vector<std::string> m;
    t.ATMEGA_Array_einlesen(plattform::Programmverzeichnis(), m);
    return t;
  }();
  Temp_Ordner ordner;
  ordner.schreiben("prog.pas", p.haupt);
  for (const auto& [name, inhalt] : p.weitere) ordner.schreiben(name, inhalt);

  Test_Host host;
  host.einstellungen.source_path = ordner.pfad();
  host.einstellungen.source_name = "prog";
  Controller_Tabelle controller = vorlage;
  Ausgang a;
  tivora::Uebersetzung strecke(host, controller);
  Uebersetzungs_Optionen optionen;
  optionen.Assembler = false;
  strecke.Kompilieren(optionen);
  a.fehler = strecke.Fehler();
  const ZWC_class& zwc = strecke.ZWC();
  a.stm_belegt = zwc.STM_TAB_counter - 1;
  a.namen_belegt = zwc.NAME_TAB_counter - 1;
  a.asm_zeilen = strecke.Schreiber().ASM_Liste.size();
  return a;
}

std::string Bericht(const Fehler_class& f) {
  if (!f.Fehler_vorhanden) return "kein Fehler";
  return f.Modul + ": " + f.Fehlertext + " (Datei " + std::to_string(f.Datei_Index) + ", Zeile " +
         std::to_string(f.Zeile) + ", Spalte " + std::to_string(f.Spalte) + ")";
}

bool Noch_nicht_uebersetzt(const Fehler_class& f) {
  return f.Fehler_vorhanden &&
         f.Fehlertext.find("wird vom Codegenerator noch nicht uebersetzt") != std::string::npos;
}

// --- Program pieces ---------------------------------------------------------

std::string Nr(int i) { return std::to_string(i); }

// "PROGRAM G; DEVICE = ...;", the declarations, the main program.
Programm Rahmen(const std::string& deklarationen, const std::string& anweisungen,
                const std::string& controller = "ATMEGA328P") {
  return {"PROGRAM G;\nDEVICE = " + controller + ";\n" + deklarationen + "BEGIN\n" + anweisungen +
              "END G.\n",
          {}};
}

// `n` pieces, `je_zeile` of them on one line (a file holds at most 10,000
// lines, a line any number of items).
std::string Reihe(int n, int je_zeile, const std::function<std::string(int)>& stueck) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    s += stueck(i);
    s += (i % je_zeile == 0 || i == n) ? "\n" : " ";
  }
  return s;
}

// `n` nested statements around NOP.
std::string Geschachtelt(int n, const std::string& auf, const std::string& zu) {
  std::string s;
  for (int i = 0; i < n; ++i) s += auf + "\n";
  s += "NOP;\n";
  for (int i = 0; i < n; ++i) s += zu + "\n";
  return s;
}

// --- Generators -------------------------------------------------------------

Programm Includes(int n) {
  Programm p = Rahmen(Reihe(n, 1, [](int i) { return "{$I teil" + Nr(i) + ".inc}"; }), "");
  for (int i = 1; i <= n; ++i) p.weitere["teil" + Nr(i) + ".inc"] = "{ Teil " + Nr(i) + " }\n";
  return p;
}

Programm Variablen(int n) {
  return Rahmen("VAR\n" + Reihe(n, 500, [n](int i) { return "V" + Nr(i) + (i < n ? "," : " : BYTE;"); }),
                "");
}

// A full statement table is about 200 KB of code: only the largest flash
// holds it.
Programm Nops(int n) {
  return Rahmen("", Reihe(n, 200, [](int) { return std::string("NOP;"); }), "ATMEGA2560");
}

Programm Prozeduren(int n) {
  return Rahmen(Reihe(n, 20,
                      [](int i) { return "PROCEDURE P" + Nr(i) + "; BEGIN END P" + Nr(i) + ";"; }),
                "");
}

// X := P[P[...P[I]...]] with `n` nested indexes (an index is a WORD).
Programm Indexebenen(int n) {
  std::string quelle = "I";
  for (int i = 0; i < n; ++i) quelle = "P[" + quelle + "]";
  return Rahmen("VAR X, I : WORD;\nP : ARRAY[0..9] OF WORD;\n", "X := " + quelle + ";\n");
}

Programm Faktoren(int n) {
  return Rahmen("VAR X, A : BYTE;\n",
                "X := " + Reihe(n, 1000, [n](int i) { return std::string(i < n ? "A +" : "A;"); }));
}

Programm If_Schachtelung(int n) {
  return Rahmen("VAR A : BYTE;\n", Geschachtelt(n, "IF A = 1 THEN", "ENDIF;"));
}

Programm While_Schachtelung(int n) {
  return Rahmen("VAR A : BYTE;\n", Geschachtelt(n, "WHILE A = 1 DO", "ENDWHILE;"));
}

Programm Case_Schachtelung(int n) {
  return Rahmen("VAR A : BYTE;\n", Geschachtelt(n, "CASE A OF 1:", "| ENDCASE;"));
}

Programm Loop_Schachtelung(int n) { return Rahmen("", Geschachtelt(n, "LOOP", "ENDLOOP;")); }

Programm For_Schachtelung(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "FOR I" + Nr(i) + " := 1 TO 2 DO\n";
  s += "NOP;\n";
  for (int i = 1; i <= n; ++i) s += "ENDFOR;\n";
  return Rahmen("VAR\n" + Reihe(n, 50, [n](int i) { return "I" + Nr(i) + (i < n ? "," : " : BYTE;"); }),
                s);
}

Programm Bitvariablen(int n) {
  return Rahmen("VAR R : BYTE;\n" + Reihe(n, 50,
                                          [](int i) {
                                            return "B" + Nr(i) + " [R, " + Nr(i % 8) + "] : BIT;";
                                          }),
                "");
}

Programm Konstantenarrays(int n) {
  return Rahmen("CONST\n" + Reihe(n, 10,
                                  [](int i) {
                                    return "K" + Nr(i) + " : ARRAY[0..1] OF BYTE = (1, 2);";
                                  }),
                "");
}

Programm Variablenarrays(int n) {
  return Rahmen("VAR\n" + Reihe(n, 10, [](int i) { return "F" + Nr(i) + " : ARRAY[0..1] OF BYTE;"; }),
                "");
}

// A constant term of `n` values and n - 1 operators (2n - 1 term elements).
Programm Konstantenterm(int n) {
  return Rahmen("CONST\nK : BYTE = " +
                    Reihe(n, 1000, [n](int i) { return std::string(i < n ? "1 +" : "1;"); }),
                "");
}

std::string Namensliste(const std::string& vorsilbe, int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += (i > 1 ? ", " : "") + vorsilbe + Nr(i);
  return s;
}

// Local variables of a procedure: one declaration per name.
std::string Lokale(const std::string& vorsilbe, int n, const std::string& typ) {
  std::string s = "VAR\n";
  for (int i = 1; i <= n; ++i) s += vorsilbe + Nr(i) + " : " + typ + ";\n";
  return s;
}

Programm Parameter(int n) {
  return Rahmen("PROCEDURE P(" + Namensliste("A", n) + " : BYTE);\nBEGIN\nEND P;\n", "");
}

// One parameter and n - 1 local variables: both count against the limit.
Programm Parameter_und_Lokale(int n) {
  return Rahmen("PROCEDURE P(A : BYTE);\n" + Lokale("L", n - 1, "BYTE") + "BEGIN\nEND P;\n", "");
}

// A call of a procedure with ten parameters with `n` arguments.
Programm Argumente(int n) {
  std::string argumente;
  for (int i = 1; i <= n; ++i) argumente += (i > 1 ? ", " : "") + Nr(i);
  return Rahmen("PROCEDURE P(" + Namensliste("A", 10) + " : BYTE);\nBEGIN\nEND P;\n",
                "P(" + argumente + ");\n");
}

// A CURRENCY parameter (8 registers) and `n` WORD locals (2 each).
Programm Register(int n) {
  return Rahmen("PROCEDURE P(C : CURRENCY);\n" + Lokale("W", n, "WORD") + "BEGIN\nEND P;\n", "");
}

// --- The table of limits ----------------------------------------------------

struct Grenze {
  const char* name;
  std::function<Programm(int)> erzeugen;
  int erlaubt;  // the largest count below the limit; one more reaches it
  std::string modul, text;
  // The message at the largest count when that count is refused for
  // another reason; empty: accepted.
  std::string text_bei_erlaubt = {};
};

void PrintTo(const Grenze& g, std::ostream* os) { *os << g.name; }

const std::string kMax = "Es duerfen nur maximal ";

const Grenze kGrenzen[] = {
    {"IncludeDateien", Includes, 25, "Compiler/INC_Eintrag_erzeugen",
     "maximale Anzahl der INCLUDE-Dateien (25) ueberschritten"},
    {"VerschachtelteIndizes", Indexebenen, 9, "ZwischenCode/Inc_ZUW_LIS_LISTcounter",
     kMax + "10 Berechnungsebenen genutzt werden"},
    // Thirty factors are collected, but only one or two are turned into code.
    {"FaktorenEinerBerechnung", Faktoren, 30, "ZwischenCode/Inc_ZUW_Quelle_counter",
     kMax + "30 Werte in einer Berechnung genutzt werden",
     "Die Verknuepfung von mehr als 2 Faktoren wird noch nicht unterstuetzt"},
    {"IfSchachtelung", If_Schachtelung, 50, "ZwischenCode/Inc_IF_THEN_LIS_counter",
     kMax + "50 IF-THEN-Schleifen ineinander aufgerufen werden"},
    {"WhileSchachtelung", While_Schachtelung, 50, "ZwischenCode/Inc_WHILE_LIS_counter",
     kMax + "50 WHILE-Schleifen ineinander aufgerufen werden"},
    {"CaseSchachtelung", Case_Schachtelung, 50, "ZwischenCode/Inc_CASE_LIS_counter",
     kMax + "50 CASE-Schleifen ineinander aufgerufen werden"},
    {"LoopSchachtelung", Loop_Schachtelung, 50, "ZwischenCode/Inc_LOOP_LIS_counter",
     kMax + "50 LOOP-Schleifen ineinander aufgerufen werden"},
    {"ForSchachtelung", For_Schachtelung, 50, "ZwischenCode/Inc_FTD_LISTE_counter",
     kMax + "50 FOR-TO-DO-Schleifen ineinander aufgerufen werden"},
    {"Bitvariablen", Bitvariablen, 300, "ZwischenCode/Inc_BIT_LIS_counter",
     kMax + "300 Bit-Variablen genutzt werden"},
    {"Konstantenarrays", Konstantenarrays, 50, "ZwischenCode/Inc_CONST_ARRAY_counter",
     kMax + "50 Konstanten-Arrays in einer Berechnung genutzt werden"},
    {"Variablenarrays", Variablenarrays, 50, "ZwischenCode/Inc_VAR_ARRAY_counter",
     kMax + "50 Konstanten-Arrays in einer Berechnung genutzt werden"},
    {"Konstantenterm", Konstantenterm, 25, "ZwischenCode/Inc_CONST_TERM_counter",
     kMax + "50 Term-Elemente fuer die Berechnung einer Konstante genutzt werden"},
    {"Parameter", Parameter, 10, "ZwischenCode/PROC_FUNC_param_type_eintragen/PROC_LISTE_Eintrag",
     kMax + "10 Parameter in einer Prozedur uebergeben werden"},
    {"ParameterUndLokale", Parameter_und_Lokale, 10,
     "ZwischenCode/PROC_FUNC_param_type_eintragen/PROC_LISTE_Eintrag",
     kMax + "10 Parameter in einer Prozedur uebergeben werden"},
    {"Argumente", Argumente, 10, "ZwischenCode/PCALL_var_parameter_eintragen",
     "es duerfen nur maximal 10 Parameter uebergeben werden"},
    {"Parameterregister", Register, 4, "ZwischenCode/naechstes_Register",
     "Es stehen nur maximal 16 Register fuer die Parameteruebergabe zur Verfuegung"},
    {"Prozeduren", Prozeduren, 9999, "ZwischenCode/Inc_PROC_LISTE_counter",
     kMax + "9999 Prozeduren und Funktionen deklariert werden (jetzt sind es 10000)"},
};

class Grenzen : public ::testing::TestWithParam<Grenze> {};

TEST_P(Grenzen, GrenzeErlaubtEinsMehrGemeldet) {
  const Grenze& g = GetParam();

  const Ausgang voll = Kompilieren(g.erzeugen(g.erlaubt));
  if (Noch_nicht_uebersetzt(voll.fehler)) GTEST_SKIP() << Bericht(voll.fehler);
  if (g.text_bei_erlaubt.empty()) {
    EXPECT_FALSE(voll.fehler.Fehler_vorhanden) << g.erlaubt << ": " << Bericht(voll.fehler);
  } else {
    EXPECT_EQ(voll.fehler.Fehlertext, g.text_bei_erlaubt) << Bericht(voll.fehler);
  }

  const Ausgang zuviel = Kompilieren(g.erzeugen(g.erlaubt + 1));
  if (Noch_nicht_uebersetzt(zuviel.fehler)) GTEST_SKIP() << Bericht(zuviel.fehler);
  EXPECT_TRUE(zuviel.fehler.Fehler_vorhanden) << g.erlaubt + 1;
  EXPECT_EQ(zuviel.fehler.Modul, g.modul) << Bericht(zuviel.fehler);
  EXPECT_EQ(zuviel.fehler.Fehlertext, g.text) << Bericht(zuviel.fehler);
  EXPECT_EQ(zuviel.asm_zeilen, 0u) << "no assembler text after an error";
}

INSTANTIATE_TEST_SUITE_P(Tabellen, Grenzen, ::testing::ValuesIn(kGrenzen),
                         [](const ::testing::TestParamInfo<Grenze>& i) { return std::string(i.param.name); });

// The two tables whose use depends on the program frame: the generated
// program fills them to exactly their capacity, measured from a small
// program of the same form.

TEST(GrenzenGemessen, StatementTabelle) {
  const Ausgang eins = Kompilieren(Nops(1));
  const Ausgang zwei = Kompilieren(Nops(2));
  if (Noch_nicht_uebersetzt(eins.fehler)) GTEST_SKIP() << Bericht(eins.fehler);
  ASSERT_FALSE(eins.fehler.Fehler_vorhanden) << Bericht(eins.fehler);
  const int32_t je_nop = zwei.stm_belegt - eins.stm_belegt;
  ASSERT_EQ(je_nop, 1);
  const int32_t rahmen = eins.stm_belegt - 1;
  const int32_t nops = LEN_STM_LISTE - rahmen;

  const Ausgang voll = Kompilieren(Nops(nops));
  EXPECT_FALSE(voll.fehler.Fehler_vorhanden) << Bericht(voll.fehler);
  EXPECT_EQ(voll.stm_belegt, LEN_STM_LISTE);

  const Ausgang zuviel = Kompilieren(Nops(nops + 1));
  EXPECT_EQ(zuviel.fehler.Modul, "ZwischenCode/Inc_STM_TAB_counter") << Bericht(zuviel.fehler);
  EXPECT_EQ(zuviel.fehler.Fehlertext,
            kMax + "100000 Statements deklariert werden (siehe CompilerDeklarationen LEN_STM_LISTE)");
  EXPECT_LE(zuviel.stm_belegt, LEN_STM_LISTE);
}

TEST(GrenzenGemessen, NamensTabelle) {
  const Ausgang eins = Kompilieren(Variablen(1));
  if (Noch_nicht_uebersetzt(eins.fehler)) GTEST_SKIP() << Bericht(eins.fehler);
  ASSERT_FALSE(eins.fehler.Fehler_vorhanden) << Bericht(eins.fehler);
  const int32_t rahmen = eins.namen_belegt - 1;
  const int32_t variablen = LEN_NAME_TAB - rahmen;

  // The table takes them all; no controller's SRAM does, and that is the
  // only complaint.
  const Ausgang voll = Kompilieren(Variablen(variablen));
  EXPECT_EQ(voll.fehler.Modul, "ZwischenCode/Start_ZWC") << Bericht(voll.fehler);
  EXPECT_EQ(voll.fehler.Fehlertext, "Zu wenig Speicher im SRAM: benoetigt werden " + std::to_string(variablen) +
                                        " Bytes, verfuegbar sind 2048 Bytes");
  EXPECT_EQ(voll.namen_belegt, LEN_NAME_TAB);

  const Ausgang zuviel = Kompilieren(Variablen(variablen + 1));
  EXPECT_EQ(zuviel.fehler.Modul, "ZwischenCode/Inc_NAME_TAB_counter") << Bericht(zuviel.fehler);
  EXPECT_EQ(zuviel.fehler.Fehlertext,
            kMax + "99999 Namen deklariert werden (jetzt sind es 100000)");
  EXPECT_LE(zuviel.namen_belegt, LEN_NAME_TAB);
}

// The longest names and texts the compiler takes make assembler lines the
// assembler still reads, even where one line holds many of them (a
// procedure's header with ten parameters, a call with ten arguments); one
// character more is refused at its place.
TEST(GrenzenGemessen, LaengsteNamenUndTexteAssembliert) {
  const auto name = [](char c, std::size_t laenge) { return std::string(laenge, c); };
  std::string variablen, parameter, argumente;
  for (int i = 0; i < 10; ++i) {
    variablen += (i ? ", " : "") + name(static_cast<char>('A' + i), 255);
    parameter += (i ? ", " : "") + name(static_cast<char>('K' + i), 255);
    argumente += (i ? ", " : "") + name(static_cast<char>('A' + i), 255);
  }
  const std::string prozedur = name('W', 255);
  const std::string quelle = "PROGRAM P;\nDEVICE = ATMEGA8;\n"
                             "CONST " + name('X', 255) + " : STRING = '" + name('s', 255) + "';\n"
                             "VAR " + variablen + " : BYTE;\n"
                             "PROCEDURE " + prozedur + "(" + parameter + " : BYTE);\nBEGIN\n  " +
                             name('A', 255) + " := " + name('T', 255) + ";\nEND " + prozedur + ";\n"
                             "BEGIN\n  " + name('J', 255) + " := 7;\n  " + prozedur + "(" + argumente + ");\nEND P.\n";
  auto u = Uebersetzen(quelle);
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, "ATMEGA8");
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.wert(name('A', 255)), 7u) << "the tenth argument reached the first variable";

  u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\nVAR " + name('A', 256) + " : BYTE;\nBEGIN\nEND P.\n");
  EXPECT_EQ(u->fehler.Fehlertext, "Der Bezeichner ist zu lang (256 Zeichen; erlaubt sind hoechstens 255 Zeichen)");
  EXPECT_EQ(u->fehler.Zeile, 2);
  EXPECT_EQ(u->fehler.Spalte, 5);
  u = Uebersetzen("PROGRAM P;\nDEVICE = ATMEGA8;\nCONST S : STRING = '" + name('s', 256) + "';\nBEGIN\nEND P.\n");
  EXPECT_EQ(u->fehler.Fehlertext,
            "Die Zeichenkette ist zu lang (256 Zeichen; erlaubt sind hoechstens 255 Zeichen)");
  EXPECT_EQ(u->fehler.Zeile, 2);
}

}  // namespace
}  // namespace tivora::test
