// The parser over whole small programs: what it accepts, every message it
// reports (with path and position), the trace file and the depth limit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kompilieren.h"

namespace tivora::test {
namespace {

// The header shared by most cases occupies the first two lines. Declarations or BEGIN start on the
// third line.
const std::string kKopf = "PROGRAM P;\nDEVICE = ATMEGA8;\n";

// Nothing is inserted between the parts, so declarations must end with a newline. Programm("", "")
// is kKopf + "BEGIN\nEND P.\n".
std::string Programm(const std::string& deklarationen, const std::string& anweisungen) {
  return kKopf + deklarationen + "BEGIN\n" + anweisungen + "END P.\n";
}

// One program touches every declaration form, every statement form and every built-in function,
// and the run must report no error.
TEST(Parser, AcceptsEveryDeclarationAndStatementForm) {
  const std::string quelle = Programm(
      "VAR a, b, i : BYTE; w : WORD; d : DWORD; c : CURRENCY; ch : CHAR; f : BOOLEAN;\n"
      "  s : STRING[10]; feld : ARRAY[0..7] OF BYTE; m : ARRAY[0..3, 0..3] OF BYTE;\n"
      "  r : BYTECONREG; x [r, 3] : BIT;\n"
      "CONST K : BYTE = 3 + 4; T : ARRAY[0..2] OF BYTE = (1, $2, %11);\n"
      "PROCEDURE Pr(p, q : BYTE);\nVAR l : BYTE;\nBEGIN\n l := p;\nEND Pr;\n"
      "FUNCTION Fu(p : BYTE) : BYTE;\nBEGIN\n RESULT := p;\nEND Fu;\n"
      "ISR Irq;\nBEGIN\n NOP;\nEND Irq;\n"
      "ISR_LISTE(1, 'INT0addr', 'Irq', 'externer Interrupt');\n",
      " a := b + 1; a := -1; a := K; a := T[i]; a := feld[i]; a := m[i, 2];\n"
      " feld[i] := a; m[1, i] := a; a := Fu(b) * 2; Pr(a, 5); Pr(a 5);\n"
      " w := BYTETOWORD(a); a := HIGH(w); a := LOW(w); f := BITHIGH(x); f := BITLOW(x);\n"
      " ch := BYTETOCHAR(a); a := CHARTOBYTE(ch); a := LENGTH(s); a := DWORDTOBYTE(3, d);\n"
      " w := DWLOW(d); w := DWHIGH(d); d := WORDTODWORD(w); d := BYTETODWORD(a);\n"
      " f := a <= b; f := a <> b; f := a >= b; f := a < b; f := a > b; f := a = b;\n"
      " a := a DIV b; a := a MOD b; f := f AND f; f := f OR f; s := 'abc';\n"
      " FOR i := 0 TO 7 DO NOP; ENDFOR; FOR i := 7 DOWNTO 0 DO NOP; ENDFOR;\n"
      " LOOP INC(a); DEC(a); SHL(a); SHR(a); ENDLOOP;\n"
      " IF a = 1 THEN SETBIT(x); ELSE CLEARBIT(x); ENDIF; IF f THEN NOP; ENDIF;\n"
      " WHILE a > 0 DO DEC(a); ENDWHILE;\n"
      " CASE a OF 1: NOP; | 2..3: NOP; | 4, 5, K: NOP; | 'z': NOP; | ELSE NOP; ENDCASE;\n"
      " ENABLEINTS; DISABLEINTS;\n"
      " ASM;\n  nop\n ENDASM;\n");
  Lauf lauf(quelle);
  lauf.starten();
  // "kein Fehler" is what fehler_kurz gives when no error was reported.
  EXPECT_EQ(lauf.fehler_kurz(), "kein Fehler");
  // The single ASM ... ENDASM statement must be recorded as exactly one block, whose two stored
  // values are compared literally.
  ASSERT_EQ(lauf.zwc.ASM_Bloecke.size(), 1U);
  EXPECT_EQ(lauf.zwc.ASM_Bloecke[0].first, "0010035");
  EXPECT_EQ(lauf.zwc.ASM_Bloecke[0].second, "0010036");
  // The name comes from the PROGRAM header, "PROGRAM P;".
  EXPECT_EQ(lauf.zwc.Programmname, "P");
  const auto texte = lauf.host.texte();
  // The host's messages must begin with the compiler start. They must end with the parser start
  // followed by its final progress line.
  ASSERT_GE(texte.size(), 3U);
  EXPECT_EQ(texte[0], "Compiler wurde gestartet ...");
  EXPECT_EQ(texte[texte.size() - 2], "Parser wurde gestartet ...");
  EXPECT_EQ(texte.back(), "Parserlauf : 100 %");
}

// One error case: its test name, the complete source and the expected fehler_kurz text.
struct Fehlerfall {
  const char* name;
  std::string quelle;
  std::string erwartet;  // Modul|Text|Datei|Zeile|Spalte
};

// gtest calls this overload to print a parameter in failure output, so only the case name is
// shown.
void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

class ParserFehler : public ::testing::TestWithParam<Fehlerfall> {};

// The first reported error is compared whole: module path, message, file, line and column.
TEST_P(ParserFehler, ReportsFirstErrorWithPathAndPosition) {
  Lauf lauf(GetParam().quelle);
  lauf.starten();
  EXPECT_EQ(lauf.fehler_kurz(), GetParam().erwartet);
}

// Each case extends this module path with "/PROC_..." or nothing. The two operator cases report
// from the module itself.
const std::string kPA = "Compiler/Abarbeitung_des_Regelwerkes";

// The lambda turns each case's name into the test name, so names must be unique and made of
// identifier characters.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, ParserFehler,
    ::testing::Values(
        Fehlerfall{"FehlendesSemikolon", Programm("VAR a : BYTE;\n", " a := 1\n"),
                   kPA + "/PROC_UT_Zeichen_auswerten|Zeichen: ; erwartet|1|5|1"},
        // A misspelt keyword where a statement begins is an undeclared name.
        Fehlerfall{"FalschesSchluesselwort", Programm("VAR a : BYTE;\n", " WHIL a > 0 DO\n"),
                   kPA + "/Unbekannter_Bezeichner|Der Bezeichner <WHIL> ist nicht deklariert|1|4|1"},
        Fehlerfall{"UnbekannterName", Programm("", " b := 1;\n"),
                   kPA + "/Unbekannter_Bezeichner|Der Bezeichner <B> ist nicht deklariert|1|3|1"},
        Fehlerfall{"QuelleEndetFrueh", kKopf + "BEGIN\n",
                   kPA + "/PROC_UT_Bezeichner_auswerten|Bezeichner: END erwartet|0|0|0"},
        Fehlerfall{"ZweiPunkteFehlen", kKopf + "VAR f : ARRAY[0 7] OF BYTE;\nBEGIN END P.\n",
                   kPA + "/PROC_UT_Zeichen_auswerten|Zeichen: *** Fehlertext (UT) ***   erwartet|1|2|17"},
        Fehlerfall{"Programmname", Programm("", "") + "", "kein Fehler"},
        Fehlerfall{"ProgrammnameUngleich", kKopf + "BEGIN\nEND Q.\n",
                   kPA + "/PROC_UT_Par_prog_name_cp|Programmname ungleich Deklaration:P/Q|1|3|5"},
        Fehlerfall{"ProgrammnameFehlt", "PROGRAM 5;\n",
                   kPA + "/PROC_UT_Par_prog_name_rd|Programmname erwartet|1|0|9"},
        Fehlerfall{"DeviceFehlt", "PROGRAM P;\nDEVICE = 8;\n",
                   kPA + "/PROC_UT_Par_prog_device|Name des Devices erwartet <8>|1|1|10"},
        Fehlerfall{"Variablentyp", kKopf + "VAR a : 5;\n",
                   kPA + "/PROC_UT_Par_var_type|Variablentyp erwartet|1|2|9"},
        Fehlerfall{"NegativerName", Programm("VAR a, b : BYTE;\n", " a := -b;\n"),
                   kPA + "/PROC_UT_Bezeichner_auswerten|Bezeichner: END erwartet|1|4|6"},
        Fehlerfall{"OperatorOhneFaktor", Programm("VAR a, b : BYTE;\n", " a := b + ;\n"),
                   kPA + "|Nach dem Operator fehlt der zweite Faktor|1|4|10"},
        Fehlerfall{"VergleichOhneFaktor",
                   Programm("VAR a : BYTE;\n", " IF a = THEN\n NOP;\n ENDIF;\n"),
                   kPA + "|Nach dem Operator fehlt der zweite Faktor|1|4|8"},
        Fehlerfall{"ResultMitZeichencode",
                   kKopf + "FUNCTION F : CHAR;\nBEGIN\n RESULT := #65;\nEND F;\nBEGIN END P.\n",
                   kPA + "/PROC_UT_Par_func_result_rd|RETURN Wert oder Variable erwartet|1|4|11"},
        Fehlerfall{"BytePositionZuGross",
                   Programm("VAR a : BYTE; d : DWORD;\n", " a := DWORDTOBYTE(4, d);\n"),
                   kPA + "/PROC_UT_Par_zuw_fak_DWBYTE1|Byte-Position muss zwische 0 und 3 liegen|1|4|18"},
        Fehlerfall{"BytePositionRiesig",
                   Programm("VAR a : BYTE; d : DWORD;\n",
                            " a := DWORDTOBYTE(99999999999999999999999, d);\n"),
                   kPA + "/PROC_UT_Par_zuw_fak_DWBYTE1|Byte-Position muss zwische 0 und 3 liegen|1|4|18"},
        Fehlerfall{"BytePositionFehlt",
                   Programm("VAR a : BYTE; d : DWORD;\n", " a := DWORDTOBYTE(d, d);\n"),
                   kPA + "/PROC_UT_Par_zuw_fak_DWBYTE1|Byte-Position erwartet|1|4|18"},
        Fehlerfall{"AsmOhneEnde", kKopf + "BEGIN\n ASM;\n  nop\n  ldi r16, 1\n",
                   kPA + "/PROC_UT_Par_asm_start|Bezeichner <ENDASM> fuer das Ende der "
                         "Assembleranweisung <ASM> nicht gefunden|1|5|10"},
        Fehlerfall{"IncOhneVariable", Programm("", " INC(5);\n"),
                   kPA + "/PROC_UT_Par_inc|Variable fuer INC erwartet|1|3|5"},
        Fehlerfall{"DecOhneVariable", Programm("", " DEC(5);\n"),
                   kPA + "/PROC_UT_Par_inc|Variable fuer DEC erwartet|1|3|5"},
        Fehlerfall{"CaseOhneVariable", Programm("", " CASE 5 OF\n"),
                   kPA + "/PROC_UT_Par_case_var|Variable fuer CASE-Anweisung erwartet|1|3|6"},
        Fehlerfall{"IsrListeNummer", kKopf + "ISR_LISTE(x\n",
                   kPA + "/PROC_UT_Par_ISR_LISTE_NR|ISR-Nummer fuer ISR-Liste erwartet|1|2|11"},
        Fehlerfall{"KonstantenArrayEnde", kKopf + "CONST T : ARRAY[0..'ab'] OF BYTE = (1);\n",
                   kPA + "/PROC_UT_Par_const_array_bis|Endwert fuer Konstanten-Array erwartet|1|2|20"},
        Fehlerfall{"TextNachEndeIgnoriert", Programm("", "") + "Beliebiger $ Text\n",
                   "kein Fehler"}),
    [](const auto& info) { return std::string(info.param.name); });

// A code generator that declines the device: the root row then fails with
// no report of its own.
class Ohne_Device : public ZWC_Platzhalter {
 public:
  // Refusing the device makes the root row fail without any element reporting an error.
  bool DEFINE_lesen(std::string_view) override { return false; }
};

// The fallback message then carries file 0, and ErrorWithoutSourcePositionShowsOnlyItsTwoLines
// shows this means no source position.
TEST(Parser, RootRowFailingWithoutReportGivesParserlaufMessage) {
  Lauf lauf(Programm("", ""));
  Ohne_Device zwc;
  lauf.compiler->ZWC = &zwc;
  lauf.starten();
  EXPECT_EQ(lauf.fehler_kurz(), kPA + "|Parserlauf war nicht erfolgreich|0|1|1");
}

// Nesting this deep must end in a reported error from the parser module, not in a crash.
TEST(Parser, DeepNestingEndsWithDepthErrorNotACrash) {
  std::string tief;
  // 100000 unclosed LOOP keywords with a newline after every 200th give 500 lines of 200 keywords
  // each.
  for (int i = 0; i < 100000; ++i) tief += (i % 200 == 199) ? "LOOP\n" : "LOOP ";
  Lauf lauf(Programm("", tief));
  lauf.starten();
  ASSERT_TRUE(lauf.fehler.Fehler_vorhanden);
  EXPECT_EQ(lauf.fehler.Modul, kPA);
  EXPECT_NE(lauf.fehler.Fehlertext.find("zu tief verschachtelt"), std::string::npos)
      << lauf.fehler.Fehlertext;
}

// 100 IF and WHILE pairs nest 200 levels deep, which must stay below the depth limit.
TEST(Parser, ModerateNestingIsAccepted) {
  std::string auf, zu;
  for (int i = 0; i < 100; ++i) {
    auf += "IF a = 1 THEN\nWHILE a > 0 DO\n";
    zu += "ENDWHILE;\nENDIF;\n";
  }
  Lauf lauf(Programm("VAR a : BYTE;\n", auf + "NOP;\n" + zu));
  lauf.starten();
  EXPECT_EQ(lauf.fehler_kurz(), "kein Fehler");
}

TEST(Parser, TraceFileHasRowStateAndResultBlocks) {
  Lauf lauf(Programm("", ""));
  lauf.host.einstellungen.TRC_Datei_erzeugen = true;
  lauf.starten();
  ASSERT_EQ(lauf.fehler_kurz(), "kein Fehler");
  const std::string par = Datei_lesen(lauf.datei(".par"));
  // The trace opens with row 1's block, the scanned token, the row's elements with the call target
  // shown after the call code, and the row's result.
  const std::string anfang =
      " ;-------------------------------- (1)\n"
      " Bezeichner:<RB_prog>\n"
      " \n"
      " Scan:<UT_Bez_PROGRAM> PROGRAM\n"
      " \n"
      " -> <UT_Bez_PROGRAM>\n"
      "    <UT_Par_prog_name_rd>\n"
      "    <UT_Zei_SEMI>\n"
      "    <UT_Bez_DEVICE>\n"
      "    <UT_Zei_GLEICH>\n"
      "    <UT_Par_call_bez> <RB_prog2>\n"
      " \n"
      " RW_UND_REC - Regel_erfolgreich=true\n"
      " \n";
  EXPECT_EQ(par.substr(0, anfang.size()), anfang);
  // ">" opens a call, and the called row's lines are indented one more blank.
  EXPECT_NE(par.find(" ;>>>>>>>>>>>>>>>>>>>>>\n  ;-------------------------------- (2)\n"
                     "  Bezeichner:<RB_prog2>\n"),
            std::string::npos);
  // "<" closes the call, and tracing goes on at the caller's row.
  EXPECT_NE(par.find(" ;<<<<<<<<<<<<<<<<<<<<<\n ;-------------------------------- (1)\n"),
            std::string::npos);

  // Without the option the trace file of an earlier run is removed.
  lauf.host.einstellungen.TRC_Datei_erzeugen = false;
  // The second run reuses the same folder, so an existing .par file would remain if it were not
  // removed.
  lauf.starten();
  EXPECT_FALSE(std::filesystem::exists(lauf.datei(".par")));
}

// A deeply nested source traces many kilobytes per item: the trace is cut
// at its limit after a whole line, its last line says where and why, the
// list says so too, and the parse still ends normally.
TEST(Parser, TraceIsCutAtItsLimitWithAClosingLine) {
  std::string auf, zu;
  for (int i = 0; i < 50; ++i) {
    auf += "IF a = 1 THEN\n";
    zu += "ENDIF;\n";
  }
  Lauf lauf(Programm("VAR a : BYTE;\n", auf + "NOP;\n" + zu));
  lauf.host.einstellungen.TRC_Datei_erzeugen = true;
  // A small limit the 50 nested IFs exceed, so the cut must happen.
  lauf.compiler->Parser.TRC_Grenze_Bytes = 100000;
  lauf.starten();
  ASSERT_EQ(lauf.fehler_kurz(), "kein Fehler");
  const std::string par = Datei_lesen(lauf.datei(".par"));
  // The cut keeps the file at or below the limit, and within 10000 bytes of it.
  EXPECT_LE(par.size(), 100000u);
  EXPECT_GT(par.size(), 90000u);
  // Starting the search at size - 2 skips the final newline, so letzte is where the closing line
  // begins.
  const std::size_t letzte = par.rfind('\n', par.size() - 2) + 1;
  const std::string schluss = par.substr(letzte);
  EXPECT_EQ(schluss.rfind("*** Parser-Protokoll abgeschnitten bei Datei 1, Zeile ", 0), 0u) << schluss;
  EXPECT_NE(schluss.find(": die Grenze von 100000 Bytes ist erreicht ***\n"), std::string::npos) << schluss;
  // The line before the closing line must be complete; here it is the trace's " \n" separator.
  EXPECT_EQ(par.substr(letzte - 2, 2), " \n") << "cut after a whole line";
  const auto texte = lauf.host.texte();
  ASSERT_FALSE(texte.empty());
  // The host's last message must report the cut as well.
  EXPECT_EQ(texte.back().rfind("*** Das Parser-Protokoll (.par) wurde bei Datei 1, Zeile ", 0), 0u) << texte.back();

  // Below the limit the whole trace is written.
  lauf.compiler->Parser.TRC_Grenze_Bytes = 1u << 30;
  // 1 << 30 bytes is far above this trace's size, so no cut may occur.
  lauf.starten();
  EXPECT_EQ(Datei_lesen(lauf.datei(".par")).find("abgeschnitten"), std::string::npos);
}

TEST(Parser, TraceRecordsTheReportedError) {
  Lauf lauf(Programm("VAR a : BYTE;\n", " a := 1\n"));
  lauf.host.einstellungen.TRC_Datei_erzeugen = true;
  lauf.starten();
  const std::string par = Datei_lesen(lauf.datei(".par"));
  // A reported error appears in the trace with its message in parentheses, followed by a separator
  // line.
  EXPECT_NE(par.find("*** Fehler gemeldet *** (Zeichen: ; erwartet)\n \n"), std::string::npos);
}

TEST(Parser, ErrorDisplayShowsFiveLinesWithMarkerUnderTheToken) {
  // "1 2" lacks the semicolon between the two tokens, so the error falls on the "2".
  Lauf lauf(Programm("VAR a : BYTE;\n", "    a := 1 2;\n"));
  lauf.starten();
  ASSERT_TRUE(lauf.fehler.Fehler_vorhanden);
  // Clearing first leaves only the lines Fehler_anzeigen writes.
  lauf.host.zeilen.clear();
  lauf.fehler.Fehler_anzeigen(lauf.host);
  ASSERT_EQ(lauf.host.zeilen.size(), 5U);
  const auto& z = lauf.host.zeilen;
  EXPECT_EQ(z[0].text, "*** Fehler im Modul: Compiler/Abarbeitung_des_Regelwerkes/PROC_UT_Zeichen_auswerten");
  EXPECT_EQ(z[1].text, "*** Fehlertext: Zeichen: ; erwartet");
  EXPECT_EQ(z[2].text, " ");
  EXPECT_EQ(z[3].text, "    a := 1 2;");
  // The marker runs with dashes from column 4 to the "2" at column 11 and puts "|" under it.
  EXPECT_EQ(z[4].text, "    -------|");
  EXPECT_EQ(z[0].farbe, FARBE_ROT);
  EXPECT_EQ(z[1].farbe, FARBE_ROT);
  // The separator line is written without colour.
  EXPECT_FALSE(z[2].farbig);
  EXPECT_EQ(z[3].farbe, FARBE_ROT);
  EXPECT_EQ(z[4].farbe, FARBE_DUNKELROT);
}

// An error without a source position has no line to show: its two lines
// stand alone, without an empty line and a bare marker below them.
TEST(Parser, ErrorWithoutSourcePositionShowsOnlyItsTwoLines) {
  Lauf lauf(Programm("", ""));
  Ohne_Device zwc;
  lauf.compiler->ZWC = &zwc;
  lauf.starten();
  // Datei_Index 0 is the no-position case.
  ASSERT_EQ(lauf.fehler.Datei_Index, 0);
  lauf.host.zeilen.clear();
  lauf.fehler.Fehler_anzeigen(lauf.host);
  // Only the module and message lines appear, without the blank, source and marker lines.
  ASSERT_EQ(lauf.host.zeilen.size(), 2U);
  EXPECT_EQ(lauf.host.zeilen[0].text, "*** Fehler im Modul: " + lauf.fehler.Modul);
  EXPECT_EQ(lauf.host.zeilen[1].text, "*** Fehlertext: " + lauf.fehler.Fehlertext);
}

}  // namespace
}  // namespace tivora::test
