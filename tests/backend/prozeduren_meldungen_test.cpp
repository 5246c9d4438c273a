// The reports of procedure and function declarations, calls, function
// results and interrupt routines: each faulty program stops with its first
// error, under the right module path, at the line that causes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/ende_zu_ende.h"

namespace tivora::test {
namespace {

// One faulty program and the report it must produce; the test builds the program from the two code
// parts and checks the module, text and line of the first error.
struct Meldungsfall {
  // Passed back by Name as the test's suffix, so each value must be unique within kFaelle and may
  // hold only letters, digits and underscores, as gtest requires of parameter names.
  const char* name;
  // Must end with a newline, because "BEGIN\n" is appended to it directly.
  const char* deklarationen;  // between DEVICE and BEGIN
  // Mostly empty; rows that test calls from the main program put the call here, again ending in a
  // newline.
  const char* hauptprogramm;  // between BEGIN and END
  // Compared verbatim with fehler.Modul, a slash-separated path from the outer module down to the
  // one that raised the error.
  const char* modul;
  // Compared verbatim with fehler.Fehlertext, including the offending name or value in
  // parentheses.
  const char* text;
  // Only the first match at or after the header counts, so the text must not occur earlier:
  // RekursionErsteProzedur uses " P;" followed by the END line, because a plain "P;" would already
  // match "PROCEDURE P;" two lines too early.
  const char* zeile;          // a text of the line the error stands on
};

// Each row becomes one test instance. The rows sit on the first value past each limit, for example
// eleven parameters, a seventeenth register, or ISR numbers 1 and 27.
const Meldungsfall kFaelle[] = {
    // Declarations.
    {"ProzedurnameVergeben", "VAR X : BYTE;\nPROCEDURE X;\nBEGIN\nEND X;\n", "",
     "ZwischenCode/PROC_FUNC_name_eintragen", "Name bereits vergeben (X)", "PROCEDURE X"},
    {"FunktionsnameVergeben", "PROCEDURE P;\nBEGIN\nEND P;\nFUNCTION P : BYTE;\nBEGIN\n RESULT := 1;\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_name_eintragen", "Name bereits vergeben (P)", "FUNCTION P"},
    {"ParameternameVergeben", "VAR A : BYTE;\nPROCEDURE P(A : BYTE);\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_name_eintragen", "Name bereits vergeben (A)", "PROCEDURE P"},
    {"ParameterMitEigenemNamen", "PROCEDURE P(P : BYTE);\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_name_eintragen", "Name bereits vergeben (P)", "PROCEDURE P"},
    {"LokaleVariableVergeben", "VAR A : BYTE;\nPROCEDURE P;\nVAR A : BYTE;\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_name_eintragen", "Name bereits vergeben (A)", "VAR A : BYTE;\nBEGIN"},
    {"LokaleWieParameter", "PROCEDURE P(A : WORD);\nVAR A : BYTE;\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_name_eintragen", "Name bereits vergeben (A)", "VAR A : BYTE;"},
    {"ListennameVergeben", "VAR B : BYTE;\nPROCEDURE P(A, B : BYTE);\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_liste_eintragen", "Parametername bereits vorhanden (B)", "PROCEDURE P"},
    {"ListennameDoppelt", "PROCEDURE P(A, A : BYTE);\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_liste_eintragen", "Parametername bereits vorhanden (A)", "PROCEDURE P"},
    {"StringParameter", "PROCEDURE P(S : STRING);\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_type_eintragen/PROC_LISTE_Eintrag", "kein gueltiger Typ angegeben",
     "PROCEDURE P"},
    {"StringLokal", "PROCEDURE P;\nVAR S : STRING[5];\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_type_eintragen/PROC_LISTE_Eintrag", "kein gueltiger Typ angegeben",
     "VAR S"},
    {"RegistertypParameter", "PROCEDURE P(R : BYTECONREG);\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_type_eintragen/PROC_LISTE_Eintrag", "kein gueltiger Typ angegeben",
     "PROCEDURE P"},
    {"UnbekannterTyp", "PROCEDURE P(A : INT);\nBEGIN\nEND P;\n", "", "ZwischenCode/TYPE_NAME_IN_TYPE",
     "der Name des Typs (INT) ist nicht bekannt", "PROCEDURE P"},
    {"ElfterParameter", "PROCEDURE P(A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11 : BYTE);\nBEGIN\nEND P;\n", "",
     "ZwischenCode/PROC_FUNC_param_type_eintragen/PROC_LISTE_Eintrag",
     "Es duerfen nur maximal 10 Parameter in einer Prozedur uebergeben werden", "PROCEDURE P"},
    {"ElfterEintragLokal",
     "PROCEDURE P(A1, A2, A3, A4, A5, A6, A7 : BYTE);\nVAR L1 : BYTE;\nL2 : BYTE;\nL3 : BYTE;\nL4 : BYTE;\n"
     "BEGIN\nEND P;\n",
     "", "ZwischenCode/PROC_FUNC_param_type_eintragen/PROC_LISTE_Eintrag",
     "Es duerfen nur maximal 10 Parameter in einer Prozedur uebergeben werden", "L4 : BYTE"},
    {"SiebzehntesRegister", "PROCEDURE P;\nVAR C1 : CURRENCY;\nC2 : CURRENCY;\nB : BYTE;\nBEGIN\nEND P;\n", "",
     "ZwischenCode/naechstes_Register",
     "Es stehen nur maximal 16 Register fuer die Parameteruebergabe zur Verfuegung", "B : BYTE"},
    {"SiebzehntesRegisterErgebnis", "FUNCTION F(A, B : CURRENCY) : BYTE;\nBEGIN\n RESULT := 1;\nEND F;\n", "",
     "ZwischenCode/naechstes_Register",
     "Es stehen nur maximal 16 Register fuer die Parameteruebergabe zur Verfuegung", "FUNCTION F"},
    {"EndeNameProzedur", "PROCEDURE P;\nBEGIN\nEND Q;\n", "", "ZwischenCode/PROC_FUNC_name_vergleichen",
     "PROCEDURE-Name (Q) stimmt nicht mit dem deklarierten Namen (P) ueberein", "END Q"},
    {"EndeNameFunktion", "FUNCTION F : BYTE;\nBEGIN\n RESULT := 1;\nEND G;\n", "",
     "ZwischenCode/PROC_FUNC_name_vergleichen",
     "FUNCTION-Name (G) stimmt nicht mit dem deklarierten Namen (F) ueberein", "END G"},

    // Function results.
    {"KeinResult", "FUNCTION F : BYTE;\nBEGIN\nEND F;\n", "", "ZwischenCode/FUNCTION_beenden",
     "RESULT-Wert nicht angegeben", "END F"},
    {"StringErgebnis", "FUNCTION F : STRING;\nBEGIN\n RESULT := 1;\nEND F;\n", "",
     "ZWC_03/FUNCTION_result_type_eintragen/PROC_LISTE_Eintrag",
     "Der Typ STRING des RETURN-Wertes wird nicht unterstuetzt", "FUNCTION F"},
    {"ResultLiteralZuGross", "FUNCTION F : BYTE;\nBEGIN\n RESULT := 256;\nEND F;\n", "",
     "ZwischenCode/CONST_WERT_ueberpruefen", "Wertebereich ueberschritten - BYTE = 0..255 (256)", "RESULT"},

    // Calls.
    {"ArgumentUnbekannt", "PROCEDURE Q(A : BYTE);\nBEGIN\nEND Q;\n", "Q(ZZ);\n",
     "ZwischenCode/PCALL_var_parameter_eintragen", "Der Parameter (ZZ) wurde nicht als Variable deklariert", "Q(ZZ)"},
    {"ArgumentTyp", "VAR W : WORD;\nPROCEDURE Q(A : BYTE);\nBEGIN\nEND Q;\n", "Q(W);\n",
     "ZwischenCode/PCALL_var_parameter_eintragen",
     "Der Typ des deklarierten Parameters (BYTE) stimmt nicht mit dem Typ des uebergebenen Parameters (WORD) "
     "ueberein",
     "Q(W)"},
    {"ArgumentLiteralZuGross", "PROCEDURE Q(A : BYTE);\nBEGIN\nEND Q;\n", "Q(300);\n",
     "ZwischenCode/CONST_WERT_ueberpruefen", "Wertebereich ueberschritten - BYTE = 0..255 (300)", "Q(300)"},
    {"ElftesArgumentLiteral",
     "PROCEDURE Q(A1, A2, A3, A4, A5, A6, A7, A8, A9, A10 : BYTE);\nBEGIN\nEND Q;\n", "Q(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);\n",
     "ZwischenCode/PCALL_var_parameter_eintragen", "es duerfen nur maximal 10 Parameter uebergeben werden", "Q(1"},
    {"ElftesArgumentVariable",
     "VAR B : BYTE;\nPROCEDURE Q(A1, A2, A3, A4, A5, A6, A7, A8, A9, A10 : BYTE);\nBEGIN\nEND Q;\n",
     "Q(B, B, B, B, B, B, B, B, B, B, B);\n", "ZwischenCode/PCALL_var_parameter_eintragen",
     "es duerfen nur maximal 10 Parameter uebergeben werden", "Q(B"},
    {"ZuWenigeArgumente", "PROCEDURE Q(A, B : BYTE);\nBEGIN\nEND Q;\n", "Q(1);\n", "ZwischenCode/PCALL_exec",
     "In der Deklaration der Prozedur wurde(n) 2 Parameter definiert, es wurde(n) aber nur 1 Parameter uebergeben",
     "Q(1)"},
    {"ZuVieleArgumente", "VAR W : WORD;\nPROCEDURE Q(A, B : BYTE);\nVAR L : WORD;\nBEGIN\nEND Q;\n", "Q(1, 2, W);\n",
     "ZwischenCode/PCALL_exec",
     "In der Deklaration der Prozedur wurde(n) 2 Parameter definiert, es wurde(n) aber nur 3 Parameter uebergeben",
     "Q(1"},
    {"ArgumenteOhneParameter", "PROCEDURE Q;\nBEGIN\nEND Q;\n", "Q(1, 2);\n", "ZwischenCode/PCALL_exec",
     "In der Deklaration der Prozedur wurde(n) 0 Parameter definiert, es wurde(n) aber nur 2 Parameter uebergeben",
     "Q(1"},
    {"FunktionOhneArgumente", "VAR X : BYTE;\nFUNCTION F(A : BYTE) : BYTE;\nBEGIN\n RESULT := A;\nEND F;\n", "X := F;\n",
     "ZwischenCode/PCALL_exec",
     "In der Deklaration der Funktion wurde(n) 1 Parameter definiert, es wurde(n) aber nur 0 Parameter uebergeben",
     "X := F"},
    {"RekursionErsteProzedur", "PROCEDURE P;\nBEGIN\n P;\nEND P;\n", "", "ZwischenCode/PCALL_name_eintragen",
     "Die Prozedur (P) darf sich nicht selbst aufrufen: rekursive Aufrufe sind nicht erlaubt", " P;\nEND P"},
    {"RekursionSpaetereProzedur", "PROCEDURE A;\nBEGIN\nEND A;\nPROCEDURE P(X : BYTE);\nBEGIN\n A;\n P(X);\nEND P;\n", "",
     "ZwischenCode/PCALL_name_eintragen",
     "Die Prozedur (P) darf sich nicht selbst aufrufen: rekursive Aufrufe sind nicht erlaubt", "P(X);"},
    {"FunktionsnameAlsByteArgument",
     "FUNCTION F : BYTE;\nBEGIN\n RESULT := 1;\nEND F;\nPROCEDURE Q(A : BYTE);\nBEGIN\nEND Q;\n", "Q(F);\n",
     "ZwischenCode/PCALL_exec", "ANW_type <F> zum Parameter (F) nicht definiert (Boolean, Byte, Char)", "Q(F)"},
    {"FunktionsnameAlsWordArgument",
     "FUNCTION F : WORD;\nBEGIN\n RESULT := 1;\nEND F;\nPROCEDURE Q(A : WORD);\nBEGIN\nEND Q;\n", "Q(F);\n",
     "ZwischenCode/PCALL_exec", "ANW_type <F> zum Word-Parameter (1) nicht definiert", "Q(F)"},

    // Interrupt routines.
    {"ISRNummerEins", "ISR_LISTE(1, 'OVF0addr', 'T0', 'Timer');\n", "", "ZwischenCode/ISR_LISTE_NR",
     "Die Nummer der ISR-Liste (1) muss mindestens 2 sein", "ISR_LISTE"},
    {"ISRNummerZuGross", "ISR_LISTE(27, 'OVF0addr', 'T0', 'Timer');\n", "", "ZwischenCode/ISR_LISTE_NR",
     "Die Nummer der ISR-Liste (27) darf maximal 26 sen", "ISR_LISTE"},
    {"ISRNameNichtInListe", "ISR T0;\nBEGIN\nEND T0;\n", "", "ZwischenCode/ISR_NAME_RD",
     "Der ISR-Name (T0) ist nicht in der ISR-Liste", "ISR T0"},
    {"ISRListeNachRoutine", "ISR T0;\nBEGIN\nEND T0;\nISR_LISTE(17, 'OVF0addr', 'T0', 'Timer');\n", "",
     "ZwischenCode/ISR_NAME_RD", "Der ISR-Name (T0) ist nicht in der ISR-Liste", "ISR T0"},
    {"ISRNameKleingeschrieben", "ISR_LISTE(17, 'OVF0addr', 't0', 'Timer');\nISR T0;\nBEGIN\nEND T0;\n", "",
     "ZwischenCode/ISR_NAME_RD", "Der ISR-Name (T0) ist nicht in der ISR-Liste", "ISR T0"},
    {"ISRListeImRumpf",
     "ISR_LISTE(17, 'OVF0addr', 'T0', 'Timer');\nISR T0;\nBEGIN\n ISR_LISTE(18, 'OC0Aaddr', 'T1', 'Vergleich');\n"
     "END T0;\n",
     "", "ZwischenCode/ISR_NAME_CP", "Die ISR (T0) muss erst er\xF6" "ffnet werden", "END T0"},
    {"ISREndeName",
     "ISR_LISTE(17, 'OVF0addr', 'T0', 'Timer');\nISR_LISTE(18, 'OC0Aaddr', 'T1', 'Vergleich');\nISR T0;\nBEGIN\n"
     "END T1;\n",
     "", "ZwischenCode/ISR_NAME_CP",
     "Die eroeffnete ISR (T0) und die zu schliessende ISR (T1) stimmen nicht ueberein", "END T1"},
};

// Turns each row into its gtest name suffix, so a failing case shows by its name instead of a
// running index.
std::string Name(const ::testing::TestParamInfo<Meldungsfall>& info) { return info.param.name; }

// Empty fixture; it exists only so that TEST_P can read the current Meldungsfall through GetParam.
class ProzedurMeldungen : public ::testing::TestWithParam<Meldungsfall> {};

TEST_P(ProzedurMeldungen, FirstErrorWithPathAndLine) {
  const Meldungsfall& f = GetParam();
  // Every program starts with these two fixed lines. The search for the error line starts after
  // them, so text in the header such as "T" or "DEVICE" is never matched.
  const std::string kopf = "PROGRAM T;\nDEVICE = ATMEGA328P;\n";
  // Declarations go between the device line and BEGIN, and main statements between BEGIN and "END
  // T."; for ArgumentUnbekannt the main body is just "Q(ZZ);".
  const std::string quelle = kopf + f.deklarationen + "BEGIN\n" + f.hauptprogramm + "END T.\n";
  auto u = Uebersetzen(quelle);
  // ASSERT stops the case here if the program compiled, because the module, text and line would
  // then mean nothing; the full source is printed to show what was accepted.
  ASSERT_TRUE(u->fehler.Fehler_vorhanden) << quelle;
  EXPECT_EQ(u->fehler.Modul, f.modul);
  EXPECT_EQ(u->fehler.Fehlertext, f.text);
  // Once an error is recorded, the assembler must not be started.
  EXPECT_FALSE(u->assembler_gelaufen);

  // The line of the error: the first line at or after the start of the
  // given text.
  const std::size_t stelle = quelle.find(f.zeile, kopf.size());
  // Guards against npos before it is used as an iterator offset below; a miss means the row's
  // zeile text does not occur in the source.
  ASSERT_NE(stelle, std::string::npos) << f.zeile;
  // Counts the newlines before the match, which makes the line zero-based: for
  // ProzedurnameVergeben, PROCEDURE X follows the PROGRAM, DEVICE and VAR X lines, so three
  // newlines give 3.
  const auto zeile = static_cast<int32_t>(std::count(quelle.begin(), quelle.begin() + static_cast<long>(stelle), '\n'));
  // The compiler's Zeile uses the same zero-based count, so it must equal the newline count
  // exactly.
  EXPECT_EQ(u->fehler.Zeile, zeile) << quelle;
}

// Runs the test body once for each row of kFaelle under the prefix Tabelle, naming each run
// through Name.
INSTANTIATE_TEST_SUITE_P(Tabelle, ProzedurMeldungen, ::testing::ValuesIn(kFaelle), Name);

// Limits that are accepted exactly: ten parameters and locals, sixteen
// registers, ten arguments, the highest vector number of the controller.
TEST(ProzedurenGrenzen, LastAllowedEntryIsAccepted) {
  // Each part sits exactly at its limit. Q takes ten parameters and is called with ten arguments
  // both inside R and in the main program. ISR_LISTE uses 26, the highest number ISRNummerZuGross
  // allows. R holds five entries whose CURRENCY, DWORD, WORD and two BYTE sizes fill the sixteen
  // registers, while SiebzehntesRegister shows that two CURRENCY values plus one BYTE already
  // overflow.
  const std::string quelle =
      "PROGRAM T;\nDEVICE = ATMEGA328P;\n"
      "ISR_LISTE(26, 'SPMRaddr', 'T26', 'letzter Vektor');\n"
      "PROCEDURE Q(A1, A2, A3, A4, A5, A6, A7, A8, A9, A10 : BYTE);\nBEGIN\nEND Q;\n"
      "PROCEDURE R(C : CURRENCY);\nVAR D : DWORD;\nW : WORD;\nB1 : BYTE;\nB2 : BYTE;\nBEGIN\n"
      " Q(B1, B2, B1, B2, B1, B2, 7, 8, 9, 10);\nEND R;\n"
      "ISR T26;\nBEGIN\nEND T26;\n"
      "BEGIN\n Q(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);\nEND T.\n";
  auto u = Uebersetzen(quelle);
  // On failure, bericht() prints the compiler's report, so the refused limit becomes visible.
  EXPECT_TRUE(u->ok()) << u->bericht();
}

// After END the parameter and local names are free again; the procedure's
// own name stays taken.
TEST(ProzedurenGrenzen, ParameterNamesEndWithTheirProcedure) {
  // P's parameter A and local L reappear in Q with swapped roles and other types, and then again
  // as global variables declared after both procedures; none of these may clash.
  auto u = Uebersetzen(
      "PROGRAM T;\nDEVICE = ATMEGA328P;\n"
      "PROCEDURE P(A : BYTE);\nVAR L : WORD;\nBEGIN\nEND P;\n"
      "PROCEDURE Q(L : DWORD);\nVAR A : CHAR;\nBEGIN\nEND Q;\n"
      "VAR A, L : BYTE;\n"
      "BEGIN\nEND T.\n");
  EXPECT_TRUE(u->ok()) << u->bericht();

  // Here only the procedure's own name is reused, by a global variable declared after the
  // procedure.
  auto v = Uebersetzen(
      "PROGRAM T;\nDEVICE = ATMEGA328P;\n"
      "PROCEDURE P(A : BYTE);\nBEGIN\nEND P;\n"
      "VAR P : BYTE;\n"
      "BEGIN\nEND T.\n");
  // Asserted before the text is read, because without an error the text has no meaning.
  ASSERT_TRUE(v->fehler.Fehler_vorhanden);
  EXPECT_EQ(v->fehler.Fehlertext, "Name bereits vergeben (P)");
}

// A function that uses its own name as a factor is refused, not called.
TEST(ProzedurenGrenzen, FunctionCannotCallItself) {
  // Function A comes first, so the self-call check must compare against the function being
  // compiled, not just the first one declared.
  auto u = Uebersetzen(
      "PROGRAM T;\nDEVICE = ATMEGA328P;\nVAR X : BYTE;\n"
      "FUNCTION A : BYTE;\nBEGIN\n RESULT := 1;\nEND A;\n"
      "FUNCTION F(P : BYTE) : BYTE;\nBEGIN\n X := F(P);\n RESULT := 1;\nEND F;\n"
      "BEGIN\nEND T.\n");
  ASSERT_TRUE(u->fehler.Fehler_vorhanden);
  EXPECT_FALSE(u->assembler_gelaufen);
  // Zeile is zero-based, as in the table test: counting PROGRAM as 0, the line " X := F(P);" is 9.
  // The module and text are printed only to help diagnose a failure, since this test does not pin
  // them.
  EXPECT_EQ(u->fehler.Zeile, 9) << u->fehler.Modul << ": " << u->fehler.Fehlertext;
}

}  // namespace
}  // namespace tivora::test
