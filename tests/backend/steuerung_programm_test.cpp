// IF, WHILE, FOR, CASE and LOOP compiled from source through the front end:
// the statements they leave (labels, tests, jumps), how deep they nest, and
// the messages of their checks with the module path.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compiler/backend/statement_ausgabe.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler.h"
#include "compiler/frontend/fehler.h"
#include "compiler/uebersetzung.h"
#include "platform/programmverzeichnis.h"
#include "tests/kompilieren.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"

namespace tivora::test {
namespace {

Controller_Tabelle& Controller() { return Geladene_Controller_Tabelle(); }

// Collapses each run of spaces to one and drops leading and trailing spaces, so the expected
// strings do not depend on the column layout of the rendered statements; for example "  LDS   R16,
// F " becomes "LDS R16, F". Only the space character is handled, so tabs pass through unchanged.
std::string Normalisiert(const std::string& zeile) {
  std::string n;
  for (char c : zeile) {
    if (c == ' ' && (n.empty() || n.back() == ' ')) continue;
    n += c;
  }
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n;
}

// Shared declarations for every compiled program. The expected code relies on these names and
// values: K gives the 0x07 in CaseKonstante, and KW gives the 0x0005 upper bound in CaseWord.
const char* const kDeklarationen =
    "VAR F : BOOLEAN; B, I : BYTE; C : CHAR; W : WORD; D : DWORD; Y : CURRENCY;\n"
    "CONST K : BYTE = 7; KW : WORD = 5;\n";

// The compile road up to the ".asm" file.
struct Programm {
  // Members are initialised in declaration order. This one holds the temporary folder that the
  // constructor writes prog.pas into.
  Temp_Ordner ordner;
  Test_Host host;
  // It must come after host, which it receives, and before fehler and zwc, which refer into it;
  // reordering these fields would hand the compiler an unconstructed host or bind references into
  // an unconstructed object.
  Uebersetzung strecke{host, Controller()};
  const Fehler_class& fehler = strecke.Fehler();
  const ZWC_class* const zwc = &strecke.ZWC();

  // Wraps the body in a fixed program header, the declarations and BEGIN/END, then compiles it
  // once. With the default declarations every body sits on the same line of prog.pas, which is why
  // each message case expects the same Zeile.
  explicit Programm(const std::string& rumpf, const std::string& deklarationen = kDeklarationen) {
    ordner.schreiben("prog.pas",
                     "PROGRAM P;\nDEVICE = ATMEGA328P;\n" + deklarationen + "BEGIN\n" + rumpf + "\nEND P.\n");
    host.einstellungen.source_path = ordner.pfad();
    host.einstellungen.source_name = "prog";
    // Assembler is switched off, so the run ends with the assembler text; the tests inspect only
    // the statement table and the recorded error.
    Uebersetzungs_Optionen nur_asm;
    nur_asm.Assembler = false;
    strecke.Kompilieren(nur_asm);
  }

  // The main program's statements (after the stack set-up), rendered and
  // joined by " / ".
  std::string Code() const {
    // Builds the result by rendering each statement after the first STM_Stack_init into one or
    // more lines and appending each normalised line behind " / ".
    std::string c;
    Ausgabe_Kontext k;
    Bibliotheksliste b;
    // The search starts at index 1, so entry 0 is never looked at. If no STM_Stack_init exists, i
    // reaches the counter and the result is empty.
    int32_t i = 1;
    while (i < zwc->STM_TAB_counter && zwc->STM_TAB[i].Statement_Art != STM_Stack_init) ++i;
    for (++i; i < zwc->STM_TAB_counter; ++i) {
      std::vector<std::string> zeilen;
      Statement_ausgeben(zwc->STM_TAB[i], k, zeilen, b);
      for (const auto& l : zeilen) c += (c.empty() ? "" : " / ") + Normalisiert(l);
    }
    return c;
  }

  // The comments of the main program's statements, in order.
  std::vector<std::string> Kommentare() const {
    // Uses the same start position as Code(), then collects every non-empty S1 in table order;
    // statements without a comment contribute nothing.
    std::vector<std::string> k;
    int32_t i = 1;
    while (i < zwc->STM_TAB_counter && zwc->STM_TAB[i].Statement_Art != STM_Stack_init) ++i;
    for (++i; i < zwc->STM_TAB_counter; ++i) {
      if (!zwc->STM_TAB[i].S1.empty()) k.push_back(zwc->STM_TAB[i].S1);
    }
    return k;
  }

  // Produces "Modul|Fehlertext" when an error was recorded, which is the form of the expected
  // strings in the nesting and message tables, and "kein Fehler" otherwise.
  std::string meldung() const {
    if (!fehler.Fehler_vorhanden) return "kein Fehler";
    return fehler.Modul + "|" + fehler.Fehlertext;
  }
};

// ---------------------------------------------------------------------------
// Layout

struct Layoutfall {
  const char* name;
  const char* rumpf;
  const char* code;
};

// Label numbers come from one counter shared by IF, WHILE and CASE. Each IF takes three numbers
// even without ELSE, so in ZweiIfs the second IF starts at 04, and in IfInWhileInIf the labels run
// IF 01–03, WHILE 04–06, IF 07–09. In FOR loops the limit is pushed once, then popped and pushed
// again at the loop start before each unsigned BRCC test. In CASE, M_CASE_01 marks ENDCASE.
// Multi-byte constants are loaded low byte first, for example $12345678 as 0x78, 0x56, 0x34, 0x12.
const Layoutfall kLayouts[] = {
    {"IfOhneElseLeer", "IF F THEN ENDIF;",
     "LDS R16, F / CPI R16, 0xFF / BREQ M_IF_01 / RJMP M_IF_02 / M_IF_01: / M_IF_02:"},
    {"IfMitElse", "IF F THEN NOP; ELSE NOP; NOP; ENDIF;",
     "LDS R16, F / CPI R16, 0xFF / BREQ M_IF_01 / RJMP M_IF_02 / M_IF_01: / NOP / RJMP M_IF_03 / M_IF_02: / NOP / "
     "NOP / M_IF_03:"},
    {"ZweiIfs", "IF F THEN ENDIF; IF F THEN ELSE ENDIF;",
     "LDS R16, F / CPI R16, 0xFF / BREQ M_IF_01 / RJMP M_IF_02 / M_IF_01: / M_IF_02: / "
     "LDS R16, F / CPI R16, 0xFF / BREQ M_IF_04 / RJMP M_IF_05 / M_IF_04: / RJMP M_IF_06 / M_IF_05: / M_IF_06:"},
    {"IfInWhileInIf", "IF F THEN WHILE F DO IF F THEN NOP; ENDIF; ENDWHILE; ENDIF;",
     "LDS R16, F / CPI R16, 0xFF / BREQ M_IF_01 / RJMP M_IF_02 / M_IF_01: / "
     "M_WHILE_04: / LDS R16, F / CPI R16, 0xFF / BREQ M_WHILE_05 / RJMP M_WHILE_06 / M_WHILE_05: / "
     "LDS R16, F / CPI R16, 0xFF / BREQ M_IF_07 / RJMP M_IF_08 / M_IF_07: / NOP / M_IF_08: / "
     "RJMP M_WHILE_04 / M_WHILE_06: / M_IF_02:"},
    {"ForByteTo", "FOR I := 1 TO 3 DO NOP; ENDFOR;",
     "LDI R16, 0x01 / STS I, R16 / LDI R16, 0x03 / LDS R17, I / PUSH R16 / M_FTD_01: / POP R16 / PUSH R16 / "
     "CP R16, R17 / BRCC M_FTD_02 / RJMP M_FTD_03 / M_FTD_02: / NOP / LDS R17, I / INC R17 / STS I, R17 / "
     "RJMP M_FTD_01 / M_FTD_03: / POP R16"},
    {"ForCharDownto", "FOR C := 'Z' DOWNTO 'A' DO ENDFOR;",
     "LDI R16, 'Z' / STS C, R16 / LDI R16, 'A' / LDS R17, C / PUSH R16 / M_FTD_01: / POP R16 / PUSH R16 / "
     "CP R17, R16 / BRCC M_FTD_02 / RJMP M_FTD_03 / M_FTD_02: / LDS R17, C / DEC R17 / STS C, R17 / "
     "RJMP M_FTD_01 / M_FTD_03: / POP R16"},
    {"ForWordDownto", "FOR W := 1000 DOWNTO 2 DO ENDFOR;",
     "LDI R16, LOW(0x03E8) / LDI R17, HIGH(0x03E8) / STS W, R16 / STS W+1, R17 / LDI R16, LOW(0x0002) / "
     "LDI R17, HIGH(0x0002) / LDS R18, W / LDS R19, W+1 / PUSH R16 / PUSH R17 / M_FTD_01: / POP R17 / POP R16 / "
     "PUSH R16 / PUSH R17 / CP R18, R16 / CPC R19, R17 / BRCC M_FTD_02 / RJMP M_FTD_03 / M_FTD_02: / "
     "LDS R18, W / LDS R19, W+1 / LDI R20, 1 / SUB R18, R20 / CLR R20 / SBC R19, R20 / STS W, R18 / STS W+1, R19 / "
     "RJMP M_FTD_01 / M_FTD_03: / POP R17 / POP R16"},
    {"ForDwordTo", "FOR D := 0 TO 5 DO ENDFOR;",
     "LDI R16, 0x00 / LDI R17, 0x00 / LDI R18, 0x00 / LDI R19, 0x00 / STS D, R16 / STS D+1, R17 / STS D+2, R18 / "
     "STS D+3, R19 / LDI R16, 0x05 / LDI R17, 0x00 / LDI R18, 0x00 / LDI R19, 0x00 / "
     "LDS R20, D / LDS R21, D+1 / LDS R22, D+2 / LDS R23, D+3 / PUSH R16 / PUSH R17 / PUSH R18 / PUSH R19 / "
     "M_FTD_01: / POP R19 / POP R18 / POP R17 / POP R16 / PUSH R16 / PUSH R17 / PUSH R18 / PUSH R19 / "
     "CP R16, R20 / CPC R17, R21 / CPC R18, R22 / CPC R19, R23 / BRCC M_FTD_02 / RJMP M_FTD_03 / M_FTD_02: / "
     "LDS R20, D / LDS R21, D+1 / LDS R22, D+2 / LDS R23, D+3 / CLR R24 / SEC / ADC R20, R24 / ADC R21, R24 / "
     "ADC R22, R24 / ADC R23, R24 / STS D, R20 / STS D+1, R21 / STS D+2, R22 / STS D+3, R23 / RJMP M_FTD_01 / "
     "M_FTD_03: / POP R19 / POP R18 / POP R17 / POP R16"},
    {"CaseAlleArmformen", "CASE B OF 1: NOP; | 2..5: NOP; | 7, 9: NOP; | ELSE NOP; ENDCASE;",
     "LDS R16, B / CPI R16, 0x01 / BREQ M_CASE_03 / RJMP M_CASE_02 / M_CASE_03: / NOP / "
     "RJMP M_CASE_01 / M_CASE_02: / CPI R16, 0x02 / BRCC M_CASE_06 / RJMP M_CASE_04 / M_CASE_06: / "
     "LDI R17, 0x05 / CP R17, R16 / BRCC M_CASE_05 / RJMP M_CASE_04 / M_CASE_05: / NOP / "
     "RJMP M_CASE_01 / M_CASE_04: / CPI R16, 0x07 / BRNE M_CASE_09 / RJMP M_CASE_07 / M_CASE_09: / "
     "CPI R16, 0x09 / BREQ M_CASE_07 / RJMP M_CASE_08 / M_CASE_07: / NOP / "
     "RJMP M_CASE_01 / M_CASE_08: / NOP / M_CASE_01:"},
    {"CaseErsterArmListe", "CASE B OF 7, 9: NOP; | ENDCASE;",
     "LDS R16, B / CPI R16, 0x07 / BRNE M_CASE_04 / RJMP M_CASE_03 / M_CASE_04: / "
     "CPI R16, 0x09 / BREQ M_CASE_03 / RJMP M_CASE_02 / M_CASE_03: / NOP / M_CASE_02: / M_CASE_01:"},
    {"CaseNurElse", "CASE B OF ELSE NOP; ENDCASE;", "LDS R16, B / M_CASE_02: / NOP / M_CASE_01:"},
    {"CaseLeer", "CASE B OF ENDCASE;", "LDS R16, B / M_CASE_02: / M_CASE_01:"},
    {"CaseWord", "CASE W OF 300: | 1..KW: | ENDCASE;",
     "LDS R16, W / LDS R17, W+1 / LDI R18, LOW(0x012C) / LDI R19, HIGH(0x012C) / CP R16, R18 / CPC R17, R19 / "
     "BREQ M_CASE_03 / RJMP M_CASE_02 / M_CASE_03: / RJMP M_CASE_01 / M_CASE_02: / "
     "LDI R18, LOW(0x0001) / LDI R19, HIGH(0x0001) / CP R16, R18 / CPC R17, R19 / BRCC M_CASE_06 / "
     "RJMP M_CASE_04 / M_CASE_06: / LDI R18, LOW(0x0005) / LDI R19, HIGH(0x0005) / CP R18, R16 / CPC R19, R17 / "
     "BRCC M_CASE_05 / RJMP M_CASE_04 / M_CASE_05: / M_CASE_04: / M_CASE_01:"},
    {"CaseDword", "CASE D OF $12345678: | $7FFFFFFF..$80000000: | ENDCASE;",
     "LDS R16, D / LDS R17, D+1 / LDS R18, D+2 / LDS R19, D+3 / LDI R20, 0x78 / LDI R21, 0x56 / LDI R22, 0x34 / "
     "LDI R23, 0x12 / CP R16, R20 / CPC R17, R21 / CPC R18, R22 / CPC R19, R23 / BREQ M_CASE_03 / RJMP M_CASE_02 / "
     "M_CASE_03: / RJMP M_CASE_01 / M_CASE_02: / LDI R20, 0xFF / LDI R21, 0xFF / LDI R22, 0xFF / LDI R23, 0x7F / "
     "CP R16, R20 / CPC R17, R21 / CPC R18, R22 / CPC R19, R23 / BRCC M_CASE_06 / RJMP M_CASE_04 / M_CASE_06: / "
     "LDI R20, 0x00 / LDI R21, 0x00 / LDI R22, 0x00 / LDI R23, 0x80 / CP R20, R16 / CPC R21, R17 / CPC R22, R18 / "
     "CPC R23, R19 / BRCC M_CASE_05 / RJMP M_CASE_04 / M_CASE_05: / M_CASE_04: / M_CASE_01:"},
    {"CaseChar", "CASE C OF 'A'..'Z': | 48: | ENDCASE;",
     "LDS R16, C / CPI R16, 'A' / BRCC M_CASE_04 / RJMP M_CASE_02 / M_CASE_04: / LDI R17, 'Z' / CP R17, R16 / "
     "BRCC M_CASE_03 / RJMP M_CASE_02 / M_CASE_03: / RJMP M_CASE_01 / M_CASE_02: / CPI R16, 0x30 / "
     "BREQ M_CASE_06 / RJMP M_CASE_05 / M_CASE_06: / M_CASE_05: / M_CASE_01:"},
    {"CaseKonstante", "CASE B OF K: | ENDCASE;",
     "LDS R16, B / CPI R16, 0x07 / BREQ M_CASE_03 / RJMP M_CASE_02 / M_CASE_03: / M_CASE_02: / M_CASE_01:"},
    {"LoopsVerschachtelt", "LOOP LOOP NOP; ENDLOOP; ENDLOOP;",
     "M_LOOP_01: / M_LOOP_02: / NOP / RJMP M_LOOP_02 / RJMP M_LOOP_01"},
};

// Runs one compile per kLayouts entry and compares the whole statement text.
class SteuerungLayoutTabelle : public ::testing::TestWithParam<Layoutfall> {};

// gtest uses this overload to print a parameter, so a failure shows the source body instead of raw
// bytes.
void PrintTo(const Layoutfall& f, std::ostream* os) { *os << f.rumpf; }

// The ASSERT stops the case on a compile error, so a failure is reported as an error message
// rather than as a confusing code mismatch.
TEST_P(SteuerungLayoutTabelle, GivesTheseStatements) {
  Programm p(GetParam().rumpf);
  ASSERT_EQ(p.meldung(), "kein Fehler");
  EXPECT_EQ(p.Code(), GetParam().code);
}

// Test names come from the name field, so each name must be unique and usable as a gtest
// identifier.
INSTANTIATE_TEST_SUITE_P(Steuerung, SteuerungLayoutTabelle, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Expects "; WHILE DO ..." both at the loop start and at its end. The FOR loop first emits the
// comments of its start assignment, and it takes the limit back from the stack after its "Ende"
// comment.
TEST(SteuerungLayout, CommentsOfIfWhileAndFor) {
  Programm p("IF F THEN ELSE ENDIF; IF F THEN ENDIF; WHILE F DO ENDWHILE; FOR W := 1 DOWNTO 0 DO ENDFOR;");
  ASSERT_EQ(p.meldung(), "kein Fehler");
  EXPECT_EQ(p.Kommentare(), (std::vector<std::string>{
                                "; IF THEN - Ausdruck / Byte-VAR (F)",
                                "; IF_THEN - Vergleich",
                                "; IF_THEN_ELSE - Sprung ans Ende des ELSE-Abschnitts",
                                "; IF_THEN_ELSE - Beginn ELSE-Abschnitt",
                                "; IF_THEN_ELSE - Ende",
                                "; IF THEN - Ausdruck / Byte-VAR (F)",
                                "; IF_THEN - Vergleich",
                                "; IF_THEN - Ende",
                                "; WHILE DO ...",
                                "; WHILE - Ausdruck / Byte-VAR (F)",
                                "; WHILE - Vergleich",
                                "; WHILE DO ...",
                                "; Zuweisung Quelle - Ausdruck / Zahlenwert (0x0001)",
                                "; Zuweisung Ziel /  VAR (W)",
                                "; FOR TO DO - Ausdruck / Zahlenwert (0x0000)",
                                "; FOR TO DO - Laden des Word-Zaehlwertes",
                                "; FOR TO DO - Vergleichswert Word in Stack",
                                "; FOR TO DO - Marke_Start",
                                "; FOR TO DO - Word-Vergleichsteil (DOWNTO)",
                                "; FOR TO DO - Beginn der Statements in der Schleife",
                                "; FOR TO DO - (global)Word-DEC-Zaehler",
                                "; FOR TO DO - Sprung zur Auswertung",
                                "; FOR TO DO - Ende",
                                "; FOR TO DO - Vergleichswert (Word) vom Stack holen",
                            }));
}

// Each list element gets its own comment, and the final one is worded as the last element. A jump
// to ENDCASE follows every element arm but not the ELSE arm, and each CASE closes with ";
// ENDCASE;".
TEST(SteuerungLayout, CommentsOfCase) {
  Programm p("CASE D OF 1: | 2..3: | 4, 5, 6: | ENDCASE; CASE C OF 'x': | ELSE ENDCASE;");
  ASSERT_EQ(p.meldung(), "kein Fehler");
  EXPECT_EQ(p.Kommentare(), (std::vector<std::string>{
                                "; CASE OF - DWord-VAR (D)",
                                "; CASE OF - vergleiche Einzel-Element (1)",
                                "; CASE - Sprung zu ENDCASE",
                                "; CASE OF - vergleiche DWord-Element-Bereich <von> (2)",
                                "; CASE OF - vergleiche DWord-Element-Bereich <bis> (3)",
                                "; CASE - Sprung zu ENDCASE",
                                "; CASE OF - vergleiche Listen-Element (4)",
                                "; CASE OF - vergleiche Listen-Element (5)",
                                "; CASE OF - vergleiche letztes Listen-Element (6)",
                                "; ENDCASE;",
                                "; CASE OF - Byte-VAR (C)",
                                "; CASE OF - vergleiche Einzel-Element (x)",
                                "; CASE - Sprung zu ENDCASE",
                                "; CASE OF ELSE",
                                "; ENDCASE;",
                            }));
}

// ---------------------------------------------------------------------------
// Nesting

struct Verschachtelung {
  const char* name;
  const char* auf;      // opens one level
  const char* zu;       // closes it
  const char* meldung;  // of the 51st level
};

// Each entry opens and closes one statement kind. Fifty levels must compile, and the fifty-first
// must raise the message of that kind's counter; for CASE the nested statement sits inside the arm
// "1:".
const Verschachtelung kVerschachtelungen[] = {
    {"IF", "IF F THEN ", "ENDIF; ",
     "ZwischenCode/Inc_IF_THEN_LIS_counter|Es duerfen nur maximal 50 IF-THEN-Schleifen ineinander aufgerufen werden"},
    {"WHILE", "WHILE F DO ", "ENDWHILE; ",
     "ZwischenCode/Inc_WHILE_LIS_counter|Es duerfen nur maximal 50 WHILE-Schleifen ineinander aufgerufen werden"},
    {"CASE", "CASE B OF 1: ", "| ENDCASE; ",
     "ZwischenCode/Inc_CASE_LIS_counter|Es duerfen nur maximal 50 CASE-Schleifen ineinander aufgerufen werden"},
    // An open FOR holds no assignment level: the FOR table's limit is what
    // deep FOR nesting meets, and its own message names it.
    {"FOR", "FOR I := 1 TO 2 DO ", "ENDFOR; ",
     "ZwischenCode/Inc_FTD_LISTE_counter|Es duerfen nur maximal 50 FOR-TO-DO-Schleifen ineinander aufgerufen werden"},
    {"LOOP", "LOOP ", "ENDLOOP; ",
     "ZwischenCode/Inc_LOOP_LIS_counter|Es duerfen nur maximal 50 LOOP-Schleifen ineinander aufgerufen werden"},
};

class SteuerungTiefeTabelle : public ::testing::TestWithParam<Verschachtelung> {};

void PrintTo(const Verschachtelung& f, std::ostream* os) { *os << f.name; }

// The two blocks are scoped, so each Programm and its temporary folder are destroyed before the
// next one is built.
TEST_P(SteuerungTiefeTabelle, FiftyLevelsCompileTheFiftyFirstIsReported) {
  const Verschachtelung& v = GetParam();
  // G is an extra BOOLEAN that serves as the target of the assignment placed at the deepest level.
  const std::string deklarationen = std::string(kDeklarationen) + "VAR G : BOOLEAN;\n";
  {
    std::string rumpf;
    for (int i = 0; i < 50; ++i) rumpf += v.auf;
    // An assignment with a comparison is placed at level fifty, so the innermost level holds an
    // expression as well as the open statements, and it still has to compile.
    rumpf += "G := W > 3; ";
    for (int i = 0; i < 50; ++i) rumpf += v.zu;
    Programm p(rumpf, deklarationen);
    EXPECT_EQ(p.meldung(), "kein Fehler");
  }
  {
    std::string rumpf;
    // Fifty-one levels with an empty innermost body; the error expected here comes only from the
    // nesting depth.
    for (int i = 0; i < 51; ++i) rumpf += v.auf;
    for (int i = 0; i < 51; ++i) rumpf += v.zu;
    Programm p(rumpf, deklarationen);
    EXPECT_EQ(p.meldung(), v.meldung);
  }
}

INSTANTIATE_TEST_SUITE_P(Steuerung, SteuerungTiefeTabelle, ::testing::ValuesIn(kVerschachtelungen),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Messages

struct Meldungsfall {
  const char* name;
  const char* rumpf;
  const char* erwartet;  // "Modul|Text"
};

// The values in the messages are quoted as written in the source, such as $100 or z without
// quotes. A range needs <von> strictly below <bis>, so 3..3 is rejected. For DWORD the bounds are
// compared without sign, so $80000000..$7FFFFFFF is rejected because $80000000 is the larger
// value. $100 is 256, which is above 255, hence BereichVertauscht.
const Meldungsfall kMeldungen[] = {
    {"CaseUnbekannt", "CASE X OF ENDCASE;",
     "ZwischenCode/CASE_var_lesen|Name <X> der CASE-Variablen konnte nicht gefunden werden"},
    {"CaseKonstante", "CASE K OF ENDCASE;", "ZwischenCode/CASE_var_lesen|CASE kann nur fuer Variablen genutzt werden"},
    {"CaseCurrency", "CASE Y OF ENDCASE;",
     "ZwischenCode/CASE_var_lesen/ANW_type=V|CASE fuer den ASM-Type <CURRENCY> nicht programmiert"},
    {"BereichGleich", "CASE B OF 3..3: | ENDCASE;",
     "ZwischenCode/CASE_STM_Bereich_Element|Der <von> Wert (3) in einem CASE-Bereich muss immer kleiner sein "
     "als der <bis> wert (3)"},
    {"BereichVertauscht", "CASE W OF $100..255: | ENDCASE;",
     "ZwischenCode/CASE_STM_Bereich_Element|Der <von> Wert ($100) in einem CASE-Bereich muss immer kleiner sein "
     "als der <bis> wert (255)"},
    {"BereichDwordOhneVorzeichen", "CASE D OF $80000000..$7FFFFFFF: | ENDCASE;",
     "ZwischenCode/CASE_STM_Bereich_Element|Der <von> Wert ($80000000) in einem CASE-Bereich muss immer kleiner "
     "sein als der <bis> wert ($7FFFFFFF)"},
    {"BereichChar", "CASE C OF 'z'..'a': | ENDCASE;",
     "ZwischenCode/CASE_STM_Bereich_Element|Der <von> Wert (z) in einem CASE-Bereich muss immer kleiner sein "
     "als der <bis> wert (a)"},
    {"ElementTyp", "CASE B OF KW: | ENDCASE;",
     "ZwischenCode/CASE_Element_CONST_lesen|der Typ des Elementes <KW> = <WORD> stimmt nicht mit dem Typ der "
     "Case-Variablen <BYTE> ueberein"},
    {"ElementZuGross", "CASE B OF 1, 300: | ENDCASE;",
     "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - BYTE = 0..255 (300)"},
    {"ForBoolean", "FOR F := FALSE TO TRUE DO ENDFOR;",
     "ZwischenCode/FTD_Ziel_uebernehmen|Der Zaehler in einer FOR_TO_DO-Schleife darf nur vom Typ Byte, Char, Word "
     "oder DWord sein"},
    {"ForCurrency", "FOR Y := 1 TO 2 DO ENDFOR;",
     "ZwischenCode/FTD_Ziel_uebernehmen|Der Zaehler in einer FOR_TO_DO-Schleife darf nur vom Typ Byte, Char, Word "
     "oder DWord sein"},
    {"IncUnbekannt", "INC(X);", "ZwischenCode/INC_var_lesen|Name <X> der INC-Variablen konnte nicht gefunden werden"},
    {"ShlChar", "SHL(C);",
     "ZwischenCode/SHL_var_lesen|SHL kann nur fuer Byte-, Word- oder DWord-Variablen genutzt werden"},
    {"SetbitOhneBit", "SETBIT(B);", "ZwischenCode/SETBIT_var_lesen|fuer SETBIT wird eine BIT-Variable benoetigt"},
};

class SteuerungMeldungTabelle : public ::testing::TestWithParam<Meldungsfall> {};

void PrintTo(const Meldungsfall& f, std::ostream* os) { *os << f.rumpf; }

// Checks the module path and text together, then the line the error was recorded for.
TEST_P(SteuerungMeldungTabelle, IsReportedWithItsPath) {
  Programm p(GetParam().rumpf);
  EXPECT_EQ(p.meldung(), GetParam().erwartet);
  // The streamed text is added to the failure output only when the line differs.
  EXPECT_EQ(p.fehler.Zeile, 5) << "reported in the statement's line";
}

INSTANTIATE_TEST_SUITE_P(Steuerung, SteuerungMeldungTabelle, ::testing::ValuesIn(kMeldungen),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of BereichDwordOhneVorzeichen. Without sign, $7FFFFFFF is below $80000000 and
// $FFFFFFFE is below $FFFFFFFF, so both ranges must be accepted.
TEST(SteuerungMeldung, UnsignedDwordRangeAcrossTheSignBitIsAccepted) {
  Programm p("CASE D OF $7FFFFFFF..$80000000: | $FFFFFFFE..$FFFFFFFF: | ENDCASE;");
  EXPECT_EQ(p.meldung(), "kein Fehler");
}

}  // namespace
}  // namespace tivora::test
