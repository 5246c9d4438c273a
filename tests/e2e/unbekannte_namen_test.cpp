// A name that is not declared is reported as such, named and at its place,
// wherever a statement or a factor uses it; the messages that already
// named the fault stay as they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

constexpr const char* kUnbekannt = "Compiler/Abarbeitung_des_Regelwerkes/Unbekannter_Bezeichner";

// Declares A, K, an array F, a procedure Q with parameter Y and a local L,
// and an interrupt routine T0; `anweisungen` is the main program's body
// (line 13 on, indented by two).
std::string Programm(const std::string& anweisungen) {
  return "PROGRAM P;\nDEVICE = ATMEGA8;\nISR_LISTE(10, 'OVF0addr', 'T0', 'Timer');\nCONST K : BYTE = 3;\n"
         "VAR A : BYTE;\n  F : ARRAY[0..3] OF BYTE;\nPROCEDURE Q(Y : BYTE);\nVAR L : BYTE;\nBEGIN\n"
         "  L := Y;\nEND Q;\nISR T0;\nBEGIN\nEND T0;\nBEGIN\n" +
         anweisungen + "END P.\n";
}

TEST(UnbekannteNamen, AreNamedAtTheirPlace) {
  struct Fall {
    std::string anweisungen, modul, text;
    int32_t zeile, spalte;
  };
  const auto nicht_deklariert = [](const std::string& n) { return "Der Bezeichner <" + n + "> ist nicht deklariert"; };
  const std::vector<Fall> faelle = {
      // The smallest case: an assignment to an undeclared name.
      {"  Zahl := 2;\n", kUnbekannt, nicht_deklariert("ZAHL"), 15, 1},
      {"  X[1] := 2;\n", kUnbekannt, nicht_deklariert("X"), 15, 1},
      {"  Aufruf;\n", kUnbekannt, nicht_deklariert("AUFRUF"), 15, 1},
      {"  Aufruf(1, A);\n", kUnbekannt, nicht_deklariert("AUFRUF"), 15, 1},
      {"  FOR I := 1 TO 5 DO\n    NOP;\n  ENDFOR;\n", kUnbekannt, nicht_deklariert("I"), 15, 5},
      {"  FOR A := B TO 5 DO\n  ENDFOR;\n", kUnbekannt, nicht_deklariert("B"), 15, 10},
      {"  FOR A := 1 TO B DO\n  ENDFOR;\n", kUnbekannt, nicht_deklariert("B"), 15, 15},
      {"  A := B;\n", kUnbekannt, nicht_deklariert("B"), 15, 6},
      {"  A := B + 1;\n", kUnbekannt, nicht_deklariert("B"), 15, 6},
      {"  A := 1 + B;\n", kUnbekannt, nicht_deklariert("B"), 15, 10},
      {"  A := F[B];\n", kUnbekannt, nicht_deklariert("B"), 15, 8},
      {"  A := B[1];\n", kUnbekannt, nicht_deklariert("B"), 15, 6},
      {"  IF B = 1 THEN\n  ENDIF;\n", kUnbekannt, nicht_deklariert("B"), 15, 4},
      {"  WHILE A < B DO\n  ENDWHILE;\n", kUnbekannt, nicht_deklariert("B"), 15, 11},
      {"  IF A = 1 THEN\n    LOOP\n      Zahl := 2;\n    ENDLOOP;\n  ENDIF;\n", kUnbekannt,
       nicht_deklariert("ZAHL"), 17, 1},
      {"  CASE A OF\n    K: A := 1; |\n    B: A := 2; |\n  ENDCASE;\n", kUnbekannt, nicht_deklariert("B"), 17, 1},
      // A parameter or local is not known outside its routine.
      {"  L := 1;\n", kUnbekannt, nicht_deklariert("L"), 15, 1},
      // Messages that named the fault before stay.
      {"  INC(B);\n", "ZwischenCode/INC_var_lesen", "Name <B> der INC-Variablen konnte nicht gefunden werden", 15, 5},
      {"  DEC(B);\n", "ZwischenCode/DEC_var_lesen", "Name <B> der DEC-Variablen konnte nicht gefunden werden", 15, 5},
      {"  SETBIT(B);\n", "ZwischenCode/SETBIT_var_lesen",
       "Name <B> der SETBIT-Variablen konnte nicht gefunden werden", 15, 8},
      {"  CLEARBIT(B);\n", "ZwischenCode/CLEARBIT_var_lesen",
       "Name <B> der CLEARBIT-Variablen konnte nicht gefunden werden", 15, 10},
      {"  CASE B OF\n  ENDCASE;\n", "ZwischenCode/CASE_var_lesen",
       "Name <B> der CASE-Variablen konnte nicht gefunden werden", 15, 6},
      {"  Q(B);\n", "ZwischenCode/PCALL_var_parameter_eintragen",
       "Der Parameter (B) wurde nicht als Variable deklariert", 15, 3},
      {"  A := HIGH(B);\n", "ZwischenCode/Zuweisung_Quelle_HIGH_eintragen",
       "es konnte keine Variable mit dem Namen <B> gefunden werden", 15, 11},
      // Declared names keep the messages of the grammar.
      {"  A B;\n", "Compiler/Abarbeitung_des_Regelwerkes/PROC_UT_Zeichen_auswerten", "Zeichen: := erwartet", 15, 3},
      {"  T0;\n", "Compiler/Abarbeitung_des_Regelwerkes/PROC_UT_Bezeichner_auswerten", "Bezeichner: END erwartet", 15, 1},
      {"  A := 1;\n  ENDIF;\n", "Compiler/Abarbeitung_des_Regelwerkes/PROC_UT_Bezeichner_auswerten",
       "Bezeichner: END erwartet", 16, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.anweisungen);
    auto u = Uebersetzen(Programm(f.anweisungen));
    EXPECT_EQ(u->fehler.Modul, f.modul);
    EXPECT_EQ(u->fehler.Fehlertext, f.text);
    EXPECT_EQ(u->fehler.Datei_Index, 1);
    EXPECT_EQ(u->fehler.Zeile, f.zeile);
    EXPECT_EQ(u->fehler.Spalte, f.spalte);
  }
}

// Inside a routine its parameters and locals are declared names, and the
// whole program compiles and runs.
TEST(UnbekannteNamen, ParametersAndLocalsAreKnownInTheirRoutine) {
  auto u = Uebersetzen(Programm("  Q(7);\n  A := K + 1;\n"));
  ASSERT_TRUE(u->ok()) << u->bericht();
  sim::Simulator s = Simulieren(*u, "ATMEGA8");
  ASSERT_EQ(s.bis_halt(100000).ende, sim::Laufende::Halteschleife);
  EXPECT_EQ(s.wert("A"), 4u);
}

}  // namespace
}  // namespace tivora::test
