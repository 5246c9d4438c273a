// Declarations of variables, bit variables, arrays, constants and constant
// arrays, compiled through the front end into the code generator's tables:
// the entries they leave, and the first error with its path and position.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// One controller table serves every test here, and every Uebersetzung and ZWC_class below is built
// on it.
Controller_Tabelle& Controller() { return Geladene_Controller_Tabelle(); }

// The compile road up to the ".asm" file. The declarations begin on line
// index 2 of the program.
struct Deklarationen {
  // Members are built in declaration order: ordner and host must exist before strecke, and fehler
  // and zwc may only bind to strecke's objects after strecke is constructed, so moving them above
  // strecke would bind to an unbuilt object.
  Temp_Ordner ordner;
  Test_Host host;
  Uebersetzung strecke{host, Controller()};
  const Fehler_class& fehler = strecke.Fehler();
  const ZWC_class* const zwc = &strecke.ZWC();

  explicit Deklarationen(const std::string& text) {
    ordner.schreiben("prog.pas", "PROGRAM P;\nDEVICE = ATMEGA328P;\n" + text + "\nBEGIN\nEND P.\n");
    host.einstellungen.source_path = ordner.pfad();
    host.einstellungen.source_name = "prog";
    Uebersetzungs_Optionen nur_asm;
    nur_asm.Assembler = false;
    // Kompilieren runs in the constructor, so when a test reads fehler or zwc the whole program
    // has already been compiled.
    strecke.Kompilieren(nur_asm);
  }

  // One comparable string, "kein Fehler" or "Modul|Text|Zeile:Spalte", so a mismatch in any part
  // shows the whole report in the test output.
  std::string meldung() const {
    if (!fehler.Fehler_vorhanden) return "kein Fehler";
    return fehler.Modul + "|" + fehler.Fehlertext + "|" + std::to_string(fehler.Zeile) + ":" +
           std::to_string(fehler.Spalte);
  }
};

// The completed symbol-table entries with what the array and bit tables
// hold for them, in one line each: "A V BYTE", "K C BYTE=0x11",
// "S V STRING[5]", "F Y WORD[2+4]" (lower bound + count), "M Z BYTE[1+3,0+2]",
// "T A BYTE[3+2](0x01,0x02)", "X B BIT[R.3/BYTE]" (carrier, position, width).
std::string Tabellen(const ZWC_class& z) {
  std::string t;
  // Index 0 of NAME_TAB is never read, and NAME_TAB_counter is one past the last used entry, so
  // the loop stops before it; the array, constant-array and bit lists below are walked 1..counter
  // inclusive instead.
  for (int32_t i = 1; i < z.NAME_TAB_counter; ++i) {
    const NT_REC& e = z.NAME_TAB[i];
    std::string s = e.Name + " " + Buchstabe(e.ANW_Type) + " " + ASM_type_To_String(e.ASM_type);
    // Only string variables show their declared length; string constants show their value through
    // Wert instead, as in "S C STRING='AB'".
    if (e.ASM_type == TYP_STRING && e.ANW_Type == ANW_Variable) s += "[" + std::to_string(e.String_Laenge) + "]";
    // Wert is empty for variables, so "=value" appears only on constants, in the stored text form:
    // "0x0009" for WORD, "000186A0" for DWORD, "125000" for CURRENCY.
    if (!e.Wert.empty()) s += "=" + e.Wert;
    for (int32_t j = 1; j <= z.VAR_ARRAY_counter; ++j) {
      const VAR_ARRAY_REC& a = z.VAR_ARRAY_LIS[j];
      // Records are matched to the name entry by name alone; a second record under the same name
      // would add a second bracket.
      if (a.Name != e.Name) continue;
      s += "[" + std::to_string(a.Untergrenze_1) + "+" + std::to_string(a.Elementanzahl_1);
      if (!a.eindimensional) s += "," + std::to_string(a.Untergrenze_2) + "+" + std::to_string(a.Elementanzahl_2);
      s += "]";
      // The element type in the array record must agree with the name entry's type; a mismatch
      // fails the test but the line is still built.
      EXPECT_EQ(a.Element_ASM_type, e.ASM_type) << e.Name;
    }
    for (int32_t j = 1; j <= z.CONST_ARRAY_counter; ++j) {
      const CONST_ARRAY_REC& a = z.CONST_ARRAY_LIS[j];
      if (a.Name != e.Name) continue;
      s += "[" + std::to_string(a.Untergrenze) + "+" + std::to_string(a.Elementanzahl) + "](";
      // Elements are joined with commas and no spaces, in stored order, starting with the element
      // at the lower bound.
      for (std::size_t k = 0; k < a.Element_Liste.size(); ++k) s += (k ? "," : "") + a.Element_Liste[k];
      s += ")";
      EXPECT_EQ(a.Element_ASM_type, e.ASM_type) << e.Name;
    }
    for (int32_t j = 1; j <= z.BIT_LIS_counter; ++j) {
      const BIT_RECORD& b = z.BIT_LIS_REC[j];
      if (b.Name != e.Name) continue;
      // Traeger_Grund_type is the carrier's base width, so a BYTECONREG carrier prints as BYTE and
      // a WORD variable as WORD.
      s += "[" + b.Traeger_Name + "." + std::to_string(b.Bit_Position) + "/" +
           ASM_type_To_String(b.Traeger_Grund_type) + "]";
    }
    // Entries are joined with "; " in table order, which the expected strings show to be
    // declaration order.
    t += (t.empty() ? "" : "; ") + s;
  }
  return t;
}

struct Eintragsfall {
  const char* quelle;
  const char* erwartet;
};

// Each Eintragsfall becomes its own test instance, so one failing case does not hide the others.
class Eintraege : public ::testing::TestWithParam<Eintragsfall> {};

TEST_P(Eintraege, LeaveTheseTableEntries) {
  const Eintragsfall& f = GetParam();
  Deklarationen d(f.quelle);
  // ASSERT skips the table comparison when compilation failed, and the streamed meldung() shows
  // which report stopped it.
  ASSERT_FALSE(d.fehler.Fehler_vorhanden) << d.meldung();
  EXPECT_EQ(Tabellen(*d.zwc), f.erwartet);
  // After a clean compile no name list may still be open and no constant term may be left pending;
  // a leftover means a declaration step was not closed.
  EXPECT_FALSE(d.zwc->Listen_Modus);
  EXPECT_EQ(d.zwc->CONST_TERM_counter, 0);
}

// Constant terms are computed strictly left to right: "2 + 3 * 4" is (2+3)*4 = 20 = 0x0014, "100 -
// 90 - 5 * 20" is ((100-90)-5)*20 = 100 = 0x64, and "5 - 10 + 20" passes through -5 yet ends at 15
// = 0x0F. "7 / 2" truncates to 3, and "%10..3" is binary 2, so two elements. CURRENCY "1 -
// 922337203685477.5808" is 10000 - 9223372036854775808 = -9223372036854765808 raw. '\\' in C++ is
// one backslash, stored as 0x5C, while 'A' keeps its quotes.
const Eintragsfall kEintraege[] = {
    // Variables, name lists, strings, register types.
    {"VAR A, B, C : WORD; D : CURRENCY;", "A V WORD; B V WORD; C V WORD; D V CURRENCY"},
    {"VAR S, T : STRING[254];\n U : STRING[0];", "S V STRING[254]; T V STRING[254]; U V STRING[0]"},
    {"VAR PORTB : BYTECONREG; TCNT1L : WORDCONREG; Q : BOOLEAN; Z : CHAR;",
     "PORTB V BYTECONREG; TCNT1L V WORDCONREG; Q V BOOLEAN; Z V CHAR"},
    // Bit variables on every carrier width.
    {"VAR PORTB : BYTECONREG; X [PORTB, 3] : BIT;", "PORTB V BYTECONREG; X B BIT[PORTB.3/BYTE]"},
    {"VAR W : WORD; X [W, 15] : BIT; D : DWORD; Y [D, 31] : BIT;",
     "W V WORD; X B BIT[W.15/WORD]; D V DWORD; Y B BIT[D.31/DWORD]"},
    // Arrays keep the lower bound and the element count.
    {"VAR F : ARRAY[2..5] OF WORD; G : ARRAY[0..$FF] OF DWORD;", "F Y WORD[2+4]; G Y DWORD[0+256]"},
    {"VAR M : ARRAY[1..3, %10..3] OF CHAR;", "M Z CHAR[1+3,2+2]"},
    {"CONST N : WORD = 9;\nVAR F : ARRAY[3..N] OF BYTE; M : ARRAY[0..1, 0..N] OF BOOLEAN;",
     "N C WORD=0x0009; F Y BYTE[3+7]; M Z BOOLEAN[0+2,0+10]"},
    // Whole-number constants and terms, left to right, with integer
    // intermediate results.
    {"CONST A : BYTE = 255; B : BYTE = $FF; C : BYTE = %11111111;", "A C BYTE=0xFF; B C BYTE=0xFF; C C BYTE=0xFF"},
    {"CONST W : WORD = 2 + 3 * 4; V : WORD = 1000;", "W C WORD=0x0014; V C WORD=0x03E8"},
    {"CONST K : BYTE = 8 + 8 + 1; L : BYTE = 100 - 90 - 5 * 20;", "K C BYTE=0x11; L C BYTE=0x64"},
    {"CONST K : BYTE = 5 - 10 + 20;", "K C BYTE=0x0F"},
    {"CONST D : DWORD = $FFFFFFF0 + 15; E : DWORD = 100000; F : DWORD = 7 / 2;",
     "D C DWORD=FFFFFFFF; E C DWORD=000186A0; F C DWORD=00000003"},
    {"CONST N : WORD = 9; M : WORD = N * 2 + 1; O : WORD = M;", "N C WORD=0x0009; M C WORD=0x0013; O C WORD=0x0013"},
    // CURRENCY: ten-thousandths, signs applied to the converted magnitude.
    {"CONST A : CURRENCY = 12.5; B : CURRENCY = 3; C : CURRENCY = 0.12345; D : CURRENCY = $10;",
     "A C CURRENCY=125000; B C CURRENCY=30000; C C CURRENCY=1234; D C CURRENCY=160000"},
    {"CONST A : CURRENCY = -1.5; B : CURRENCY = -12.5; C : CURRENCY = -0.5; D : CURRENCY = -0;",
     "A C CURRENCY=-15000; B C CURRENCY=-125000; C C CURRENCY=-5000; D C CURRENCY=0"},
    {"CONST A : CURRENCY = 1.5 * 2; B : CURRENCY = 1.5 - 2; C : CURRENCY = 1.5 * -2; D : CURRENCY = -1.5 * -2;",
     "A C CURRENCY=30000; B C CURRENCY=-5000; C C CURRENCY=-30000; D C CURRENCY=30000"},
    {"CONST A : CURRENCY = 7.5 / 2; B : CURRENCY = -7.5 / 2; C : CURRENCY = 1 / 3; D : CURRENCY = 0.0001 * 0.5;",
     "A C CURRENCY=37500; B C CURRENCY=-37500; C C CURRENCY=3333; D C CURRENCY=0"},
    {"CONST A : CURRENCY = -1.5; B : CURRENCY = 2 - A; C : CURRENCY = -A; D : CURRENCY = A - -A;",
     "A C CURRENCY=-15000; B C CURRENCY=35000; C C CURRENCY=15000; D C CURRENCY=-30000"},
    {"CONST G : CURRENCY = 922337203685477.5807; H : CURRENCY = -922337203685477.5807 - 0.0001;",
     "G C CURRENCY=9223372036854775807; H C CURRENCY=-9223372036854775808"},
    // The smallest value written directly: its magnitude alone is out of
    // range, with the minus before it (as sign or as operator) it is not.
    {"CONST K : CURRENCY = -922337203685477.5808; L : CURRENCY = 1 - 922337203685477.5808; "
     "M : CURRENCY = -922337203685477.5808 / 1;",
     "K C CURRENCY=-9223372036854775808; L C CURRENCY=-9223372036854765808; M C CURRENCY=-9223372036854775808"},
    // BOOLEAN, CHAR, STRING.
    {"CONST T : BOOLEAN = TRUE; F : BOOLEAN = FALSE;", "T C BOOLEAN=0xFF; F C BOOLEAN=0x00"},
    {"CONST A : CHAR = #65; B : CHAR = 'A'; C : CHAR = 65; D : CHAR = $42; E : CHAR = '\\';",
     "A C CHAR=0x41; B C CHAR='A'; C C CHAR=0x41; D C CHAR=0x42; E C CHAR=0x5C"},
    {"CONST S : STRING = 'AB'; T : STRING = S;", "S C STRING='AB'; T C STRING='AB'"},
    // Constant arrays: the element list starts with the lower bound's element.
    {"CONST T : ARRAY[3..6] OF BYTE = (1, 2, $FF, %11);", "T A BYTE[3+4](0x01,0x02,0xFF,0x03)"},
    {"CONST N : WORD = 2; T : ARRAY[0..N] OF WORD = (1000, 2, 3);", "N C WORD=0x0002; T A WORD[0+3](0x03E8,0x0002,0x0003)"},
    {"CONST T : ARRAY[1..2] OF DWORD = ($12345678, 100000);", "T A DWORD[1+2](12345678,000186A0)"},
    {"CONST T : ARRAY[0..3] OF CHAR = (#65, 'B', 67, '\\');", "T A CHAR[0+4](0x41,'B',0x43,0x5C)"},
};

// Both suites use the instance prefix Deklaration; they are told apart by their class names.
INSTANTIATE_TEST_SUITE_P(Deklaration, Eintraege, ::testing::ValuesIn(kEintraege));

// ---------------------------------------------------------------------------
// Errors: the first report with its path and position (0-based line, column
// of the current item in the trimmed line).

struct Fehlerfall {
  const char* quelle;
  const char* erwartet;  // "Modul|Text|Zeile:Spalte"
};

class Fehlermeldungen : public ::testing::TestWithParam<Fehlerfall> {};

// For a constant array with too many values the error comes at the fifth value (column 46) and
// names the declared count 4; with too few it comes at column 42, the semicolon after the closing
// parenthesis, with both counts.
TEST_P(Fehlermeldungen, ReportTheFirstErrorAtTheCurrentItem) {
  const Fehlerfall& f = GetParam();
  Deklarationen d(f.quelle);
  // Module, text, line and column are checked together in one string, and the texts must match
  // character for character, spelling included.
  EXPECT_EQ(d.meldung(), f.erwartet);
}

// STRING[255] passes the BYTE range and fails the 254 limit, while STRING[256] already fails the
// BYTE range; ARRAY[0..65535] has 65536 elements and fails the count, while ARRAY[0..65536] fails
// the WORD range first; 200 * 200 WORD elements take 80000 bytes. A leading minus on a BYTE ("-5")
// is rejected in CONST_Term_berechnen, but "5 - 10" yields -5 and is rejected later in
// CONST_WERT_ueberpruefen. Numeric CHAR checks report under ZWC_01.
const Fehlerfall kFehler[] = {
    // Names.
    {"VAR A : BYTE;\nA : WORD;", "ZwischenCode/VAR_NAME_eintragen|Name bereits vergeben (A)|3:1"},
    {"VAR A : BYTE;\nB, A : WORD;", "ZwischenCode/VAR_LISTE_eintragen|Variable bereits vorhanden (A)|3:4"},
    {"CONST A : BYTE = 1;\nVAR A : BYTE;", "ZwischenCode/VAR_NAME_eintragen|Name bereits vergeben (A)|3:5"},
    {"VAR A : BYTE;\nCONST A : BYTE = 1;", "ZwischenCode/CONST_NAME_eintragen|Name bereits vergeben (A)|3:7"},
    {"VAR A : INT;", "ZwischenCode/TYPE_NAME_IN_TYPE|der Name des Typs (INT) ist nicht bekannt|2:9"},
    // Strings.
    {"VAR S : STRING[255];",
     "ZwischenCode/VAR_STRING_LEN_eintragen|die Lange einer STRING darf maximal 254 betragen (0xFF)|2:16"},
    {"VAR S : STRING[256];",
     "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - BYTE = 0..255 (256)|2:16"},
    // Arrays.
    {"VAR F : ARRAY[5..5] OF BYTE;",
     "ZwischenCode/VAR_ARRAY_bis_eintragen|das ARRAY muss mindestens 2 Elemente enthalten (1)|2:18"},
    {"VAR F : ARRAY[3..1] OF BYTE;",
     "ZwischenCode/VAR_ARRAY_bis_eintragen|das ARRAY muss mindestens 2 Elemente enthalten (-1)|2:18"},
    {"VAR F : ARRAY[0..65535] OF BYTE;",
     "ZwischenCode/VAR_ARRAY_bis_eintragen|das ARRAY darf hoechstens 65535 Elemente enthalten (65536)|2:18"},
    {"VAR F : ARRAY[0..65536] OF BYTE;",
     "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - WORD = 0..65535 (65536)|2:18"},
    {"VAR F : ARRAY[0..3, 7..7] OF BYTE;",
     "ZwischenCode/VAR_ARRAY_2d_bis_eintragen|das ARRAY muss mindestens 2 Elemente enthalten (1)|2:24"},
    {"VAR F : ARRAY[1..200, 1..200] OF WORD;",
     "ZwischenCode/VAR_ARRAY_Type_eintragen|das ARRAY belegt 80000 Bytes; erlaubt sind hoechstens 65535 Bytes "
     "(F)|2:34"},
    {"CONST N : BYTE = 9;\nVAR F : ARRAY[0..N] OF BYTE;",
     "ZwischenCode/VAR_ARRAY_CONST_bis_eintragen|der Zeiger des ARRAYs muss vom Typ Word sein|3:18"},
    {"CONST N : BYTE = 9;\nVAR F : ARRAY[0..1, 0..N] OF BYTE;",
     "ZwischenCode/VAR_ARRAY_2d_CONST_bis_eintragen|der Zeiger des 2D-ARRAYs muss vom Typ Word sein|3:24"},
    {"VAR F : ARRAY[0..NIX] OF BYTE;", "ZwischenCode/NAME_in_NAME_TAB_suchen|Der Name <NIX> wurde nicht gefunden|2:18"},
    {"VAR F : ARRAY[0..3] OF STRING;",
     "ZwischenCode/VAR_ARRAY_Type_eintragen|in eiem ARRAY koennen nur die Typen: Boolean, Byte, Char, Word, DWord "
     "genutzt werden|2:24"},
    // Bit variables.
    {"VAR PORTB : BYTECONREG;\nX [PORTB, 8] : BIT;",
     "ZwischenCode/VAR_BIT_REGISTER_eintragen|fuer die Bitposition eines Bytes sind nur Werte von 0..7 "
     "zugelassen|3:11"},
    {"VAR OCR1AL : WORDCONVAR;\nX [OCR1AL, 16] : BIT;",
     "ZwischenCode/VAR_BIT_REGISTER_eintragen|fuer die Bitposition eines Words sind nur Werte von 0..15 "
     "zugelassen|3:12"},
    {"VAR D : DWORD;\nX [D, 32] : BIT;",
     "ZwischenCode/VAR_BIT_REGISTER_eintragen|fuer die Bitposition eines DWords sind nur Werte von 0..31 "
     "zugelassen|3:7"},
    {"VAR C : CHAR;\nX [C, 1] : BIT;",
     "ZwischenCode/VAR_BIT_REGISTER_eintragen|Der Variablen/Register-Type <CHAR> wird nicht unterstuetzt|3:4"},
    {"VAR X [NIX, 1] : BIT;",
     "ZwischenCode/VAR_BIT_REGISTER_eintragen|Die Variable <NIX> konnte nicht gefunden werden|2:8"},
    {"CONST K : BYTE = 1;\nVAR X [K, 1] : BIT;",
     "ZwischenCode/VAR_BIT_REGISTER_eintragen|Eine Bit-Variable kann nur auf einer Variablen oder einem Register "
     "liegen (<K> ist keine Variable)|3:8"},
    {"CONST T : ARRAY[0..1] OF BYTE = (1, 2);\nVAR X [T, 1] : BIT;",
     "ZwischenCode/VAR_BIT_REGISTER_eintragen|Eine Bit-Variable kann nur auf einer Variablen oder einem Register "
     "liegen (<T> ist keine Variable)|3:8"},
    {"VAR B : BYTE; X [B, 1] : BIT;\nY [X, 0] : BIT;",
     "ZwischenCode/VAR_BIT_REGISTER_eintragen|Eine Bit-Variable kann nur auf einer Variablen oder einem Register "
     "liegen (<X> ist keine Variable)|3:4"},
    {"VAR B : BYTE;\nX [B, 1] : BYTE;", "ZwischenCode/VAR_BIT_TYPE_eintragen|es ist nur der Type <Bit> zugelassen|3:12"},
    // Literals and the ranges of the types.
    {"CONST B : BYTE = 256;", "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - BYTE = 0..255 (256)|2:18"},
    {"CONST B : BYTE = 'A';",
     "ZwischenCode/CONST_WERT_ueberpruefen|Einer Byte-Konstante kann nur eine Zahl (Dezimal, Hexadezimal, Binaer) "
     "zugewiesen werden (A)|2:18"},
    {"CONST W : WORD = 1.5;",
     "ZwischenCode/CONST_WERT_ueberpruefen|Einer Word-Konstante kann nur eine Zahl (Dezimal, Hexadezimal, Binaer) "
     "zugewiesen werden (1.5)|2:18"},
    {"CONST D : DWORD = 99999999999999999999999;",
     "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - DWORD = 0..4294967295 "
     "(99999999999999999999999)|2:19"},
    {"CONST T : BOOLEAN = 1;",
     "ZwischenCode/CONST_WERT_ueberpruefen|Einer Boolean-Konstante kann nur den Wert TRUE oder FALSE zugewiesen "
     "werden (1)|2:21"},
    {"CONST Z : CHAR = #300;", "ZWC_01/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - BYTE = 0..255 (#300)|2:18"},
    {"CONST Z : CHAR = #;",
     "ZWC_01/CONST_WERT_ueberpruefen|Einer numerische CHAR-Konstante kann nur eine Zahl zugewiesen werden (#)|2:18"},
    {"CONST Z : CHAR = 300;", "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - BYTE = 0..255 (300)|2:18"},
    {"CONST C : CURRENCY = 'A';",
     "ZwischenCode/CONST_WERT_ueberpruefen|Einer Currency-Konstante kann nur eine Zahl (Dezimal, Hexadezimal, "
     "Currency) zugewiesen werden (A)|2:22"},
    {"CONST C : CURRENCY = 922337203685477.5808;",
     "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - CURRENCY = "
     "-922337203685477.5808..922337203685477.5807 (922337203685477.5808)|2:22"},
    {"CONST C : CURRENCY = 0 - -922337203685477.5808;",
     "ZwischenCode/CONST_Term_berechnen|Das Ergebnis liegt ausserhalb des CURRENCY-Bereiches "
     "(-922337203685477.5808 bis 922337203685477.5807)|3:1"},
    {"CONST R : BYTECONREG = 1;", "ZwischenCode/CONST_WERT_ueberpruefen|Der Konstantenwert CW wurde nicht ausgewertet (1)|2:24"},
    // Terms.
    {"CONST B : BYTE = 5 - 10;",
     "ZwischenCode/CONST_WERT_ueberpruefen|Einer Byte-Konstante kann nur eine Zahl zugewiesen werden (-5)|3:1"},
    {"CONST B : BYTE = 200 + 100;",
     "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - BYTE = 0..255 (300)|3:1"},
    {"CONST D : DWORD = $FFFFFFF0 + 16;",
     "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - DWORD = 0..4294967295 (4294967296)|3:1"},
    {"CONST B : BYTE = -5;", "ZwischenCode/CONST_Term_berechnen|der genutzte Typ <BYTE> unterstuetzt keine negativen Zahlen|3:1"},
    {"CONST B : WORD = 5 - -3;", "ZwischenCode/CONST_Term_berechnen|der genutzte Typ <WORD> unterstuetzt keine negativen Zahlen|3:1"},
    {"CONST B : BOOLEAN = -TRUE;",
     "ZwischenCode/CONST_Term_berechnen|der genutzte Typ <BOOLEAN> unterstuetzt keine negativen Zahlen|3:1"},
    {"CONST D : DWORD = $FFFFFFFF * $FFFFFFFF * $FFFFFFFF;",
     "ZwischenCode/CONST_Term_berechnen|das Zwischenergebnis des Konstanten-Terms liegt ausserhalb des "
     "64-Bit-Bereiches|3:1"},
    {"CONST B : BYTE = 5 / 0;", "ZwischenCode/CONST_Term_berechnen|Division durch 0 in einem Konstanten-Term|3:1"},
    {"CONST C : CURRENCY = 1 / 0;", "ZwischenCode/CONST_Term_berechnen|Division durch 0 in einem CURRENCY-Ausdruck|3:1"},
    {"CONST C : CURRENCY = 900000000000000 + 900000000000000;",
     "ZwischenCode/CONST_Term_berechnen|Das Ergebnis liegt ausserhalb des CURRENCY-Bereiches "
     "(-922337203685477.5808 bis 922337203685477.5807)|3:1"},
    {"CONST C : CURRENCY = -922337203685477.5807 - 0.0001; D : CURRENCY = -C;",
     "ZwischenCode/CONST_Term_berechnen|Das Ergebnis liegt ausserhalb des CURRENCY-Bereiches "
     "(-922337203685477.5808 bis 922337203685477.5807)|3:1"},
    {"CONST S : STRING = 'AB' + 'C';",
     "ZwischenCode/CONST_Term_berechnen|Terme mit mehreren Elementen werden nur fuer die Typen: Byte, Word und "
     "DWord unterstuetzt|3:1"},
    {"CONST A : BYTE = 1 2;", "ZwischenCode/CONST_Term_berechnen|das zweite Term-Element muss ein Operator(+-*/) sein|3:1"},
    {"CONST A : BYTE = 1 +;",
     "ZwischenCode/CONST_Term_berechnen|nach dem Operator muss ein Konstanten-Wert oder ein Konstanten-Bezeichner "
     "angegeben werden|3:1"},
    {"CONST A : BYTE = 1 + *;",
     "ZwischenCode/CONST_Term_berechnen|das dritte Term-Element muss ein Konstanten-Wert oder ein "
     "Konstanten-Bezeichner sein|3:1"},
    {"CONST A : BYTE = * 1;",
     "ZwischenCode/CONST_Term_berechnen|das erste Term-Element muss ein Konstanten-Wert oder ein "
     "Konstanten-Bezeichner sein|3:1"},
    {"CONST A : BYTE = ;", "ZwischenCode/CONST_Term_berechnen|es wurde kein Wert fuer die Konstante angegeben|3:1"},
    {"CONST A : BYTE = A + 1;",
     "ZwischenCode/CONST_Bezeichner_eintragen|Der aktuelle Konstanten-Bezeichner (A) kann nicht fuer die "
     "Definition dieser Konstante genutzt werden|2:18"},
    {"CONST A : BYTE = 1; W : WORD = A;",
     "ZwischenCode/CONST_Bezeichner_eintragen|Der Typ der neuen Kostante <W> (WORD) stimmt nicht mit dem Typ der "
     "zuzuweisenden Konstante <A=0x01> (BYTE) ueberein|2:32"},
    {"VAR V : BYTE;\nCONST A : BYTE = V;",
     "ZwischenCode/CONST_Bezeichner_eintragen|Der Name <V> ist keine Konstante und kann nicht fuer die Definition "
     "einer Konstante genutzt werden|3:18"},
    {"CONST A : BYTE = NIX;", "ZwischenCode/NAME_in_NAME_TAB_suchen|Der Name <NIX> wurde nicht gefunden|2:18"},
    // Constant arrays.
    {"CONST T : ARRAY[0..3] OF BYTE = (1, 2, 3, 4, 5);",
     "ZwischenCode/CONST_ARRAY_Element_eintragen|Anzahl der vereinbarten Array-Elemente wurde ueberschritten "
     "(4)|2:46"},
    {"CONST T : ARRAY[0..3] OF BYTE = (1, 2, 3);",
     "ZwischenCode/CONST_ARRAY_Ende_eintragen|die Anzahl der vereinbarten Array-Elemente (4) stimmt nicht mit der "
     "Anzahl der eingetragenen Array-Elemente (3) ueberein|2:42"},
    {"CONST T : ARRAY[1..1] OF BYTE = (1);",
     "ZwischenCode/CONST_ARRAY_bis_WERT_eintragen|das ARRAY muss mindestens 2 Elemente enthalten (1)|2:20"},
    {"CONST T : ARRAY[0..65535] OF BYTE = (1);",
     "ZwischenCode/CONST_ARRAY_bis_WERT_eintragen|das ARRAY darf hoechstens 65535 Elemente enthalten (65536)|2:20"},
    {"CONST N : BYTE = 9; T : ARRAY[0..N] OF BYTE = (1);",
     "ZwischenCode/CONST_ARRAY_bis_CONST_eintragen|der Endwertes fuer das Konstanten-ARRAY muss vom Typ <WORD> "
     "sein|2:34"},
    {"VAR N : WORD;\nCONST T : ARRAY[0..N] OF BYTE = (1, 2);",
     "ZwischenCode/CONST_ARRAY_bis_CONST_eintragen|der Endwert fuer das Konstanten-ARRAY muss eine Konstante sein "
     "(N)|3:20"},
    {"CONST T : ARRAY[0..1] OF STRING = ('A', 'B');",
     "ZwischenCode/CONST_ARRAY_Type_eintragen|in eiem ARRAY koennen nur die Typen: Boolean, Byte, Word, Char "
     "genutzt werden|2:26"},
    {"CONST T : ARRAY[0..1] OF BOOLEAN = (1, 0);",
     "ZwischenCode/CONST_WERT_ueberpruefen|Einer Boolean-Konstante kann nur den Wert TRUE oder FALSE zugewiesen "
     "werden (1)|2:37"},
    {"CONST T : ARRAY[0..1] OF BYTE = (1, 300);",
     "ZwischenCode/CONST_WERT_ueberpruefen|Wertebereich ueberschritten - BYTE = 0..255 (300)|2:37"},
};

INSTANTIATE_TEST_SUITE_P(Deklaration, Fehlermeldungen, ::testing::ValuesIn(kFehler));

// ---------------------------------------------------------------------------
// Steps the grammar does not reach in these orders, called directly.

struct Direkt {
  // Builds the code generator directly on its own error object, without the front end, so steps
  // can be called in orders the grammar never produces; fehler and compiler must be declared
  // before zwc, whose constructor takes them.
  Test_Host host;
  Fehler_class fehler;
  Compiler_class compiler{fehler, host};
  ZWC_class zwc{fehler, host, compiler, Controller()};

  std::string meldung() const {
    // These steps run without a source line, so only module and text are compared.
    return fehler.Fehler_vorhanden ? fehler.Modul + "|" + fehler.Fehlertext : "kein Fehler";
  }
};

TEST(DeklarationDirekt, OpenEntriesAreReportedByTheNextStep) {
  {
    // Each block uses a fresh Direkt, so the error from one step cannot carry into the next check.
    Direkt d;
    ASSERT_TRUE(d.zwc.VAR_NAME_eintragen("A"));
    // A name entered without a type stays open, and VAR_Ende is the step that reports it.
    EXPECT_FALSE(d.zwc.VAR_Ende());
    EXPECT_EQ(d.meldung(), "ZwischenCode/VAR_Ende|Name eingetragen (A), aber Variablendefinition unvollstaendig");
  }
  {
    Direkt d;
    // Each of these steps needs its name step first and fails with its own message when called
    // without it.
    EXPECT_FALSE(d.zwc.VAR_TYPE_eintragen("BYTE"));
    EXPECT_EQ(d.meldung(), "ZwischenCode/VAR_TYPE_eintragen|Variablenname zum Typ noch nicht eingetragen (BYTE)");
  }
  {
    Direkt d;
    EXPECT_FALSE(d.zwc.CONST_TYPE_eintragen("BYTE"));
    EXPECT_EQ(d.meldung(), "ZwischenCode/CONST_TYPE_eintragen|Konstantennname zum Typ noch nicht eingetragen (BYTE)");
  }
  {
    Direkt d;
    EXPECT_FALSE(d.zwc.CONST_Term_berechnen());
    EXPECT_EQ(d.meldung(), "ZwischenCode/CONST_Term_berechnen|Name der Konstante noch nicht angegeben");
  }
  {
    Direkt d;
    ASSERT_TRUE(d.zwc.CONST_NAME_eintragen("K"));
    // With a name but no type, the term step fails for the missing type instead of the missing
    // name.
    EXPECT_FALSE(d.zwc.CONST_Term_berechnen());
    EXPECT_EQ(d.meldung(), "ZwischenCode/CONST_Term_berechnen|Typ zur Konstante noch nicht angegeben");
  }
  {
    Direkt d;
    EXPECT_FALSE(d.zwc.CONST_ARRAY_von_eintragen("0", UT_Dezi_Zahl));
    EXPECT_EQ(d.meldung(), "ZwischenCode/CONST_ARRAY_von_eintragen|Name des ARRAYS noch nicht eingetragen (0)");
  }
  {
    Direkt d;
    EXPECT_FALSE(d.zwc.VAR_BIT_REGISTER_eintragen("PORTB"));
    EXPECT_EQ(d.meldung(), "ZwischenCode/VAR_BIT_REGISTER_eintragen|Name fuer die Bit-Variable noch nicht eingetragen");
  }
}

TEST(DeklarationDirekt, ANameListFollowedByAnArrayLeavesTheEarlierNamesWithoutType) {
  Direkt d;
  ASSERT_TRUE(d.zwc.VAR_NAME_eintragen("A"));
  ASSERT_TRUE(d.zwc.VAR_LISTE_eintragen("B"));
  // Return values are ignored here; the outcome is read from meldung() and the tables.
  d.zwc.VAR_ARRAY_von_eintragen("0", UT_Dezi_Zahl);
  d.zwc.VAR_ARRAY_bis_eintragen("3", UT_Dezi_Zahl);
  d.zwc.VAR_ARRAY_Type_eintragen("BYTE");
  EXPECT_EQ(d.meldung(), "kein Fehler");
  // A, entered before the list continued, never gets a type because the array takes only the last
  // name B; ASM_type_To_String prints the missing type as "kein Typ".
  EXPECT_EQ(Tabellen(d.zwc), "A V kein Typ; B Y BYTE[0+4]");
  // The array path still closes the name-list mode, even though A was left untyped.
  EXPECT_FALSE(d.zwc.Listen_Modus);
}

TEST(DeklarationDirekt, TheNameAfterTheLastThatFitsIsReported) {
  Direkt d;
  // Fills every slot 1..LEN_NAME_TAB, typing each name before the next so no declaration is left
  // open.
  for (int32_t i = 1; i <= LEN_NAME_TAB; ++i) {
    ASSERT_TRUE(d.zwc.VAR_NAME_eintragen("V" + std::to_string(i)));
    ASSERT_TRUE(d.zwc.VAR_TYPE_eintragen("BYTE"));
  }
  ASSERT_EQ(d.meldung(), "kein Fehler");
  // The next name, a constant this time, must fail; the message gives the limit 99999 and the
  // would-be count 100000.
  EXPECT_FALSE(d.zwc.CONST_NAME_eintragen("K"));
  EXPECT_EQ(d.meldung(),
            "ZwischenCode/Inc_NAME_TAB_counter|Es duerfen nur maximal 99999 Namen deklariert werden (jetzt sind es "
            "100000)");
  // The failed insert leaves the last slot as it was.
  EXPECT_EQ(d.zwc.NAME_TAB[LEN_NAME_TAB].Name, "V99999");
}

// Every completed declaration is found by name with its kind letter.
TEST(DeklarationDirekt, CompletedDeclarationsAreRecordedWithTheirKind) {
  Deklarationen d(
      "VAR A, B : BYTE; S : STRING[3]; X [A, 1] : BIT; F : ARRAY[0..1] OF BYTE; M : ARRAY[0..1, 0..1] OF BYTE;\n"
      "CONST K : BYTE = 1; T : ARRAY[0..1] OF BYTE = (1, 2);");
  ASSERT_FALSE(d.fehler.Fehler_vorhanden) << d.meldung();
  // One name per kind: plain variable, second name of a list, string, bit variable, 1D and 2D
  // array, constant and constant array.
  const std::pair<const char*, ANW_Art> namen[] = {{"A", ANW_Variable}, {"B", ANW_Variable}, {"S", ANW_Variable}, {"X", ANW_Bitvariable},
                                                {"F", ANW_Array_1D}, {"M", ANW_Array_2D}, {"K", ANW_Konstante}, {"T", ANW_Konstanten_Array}};
  for (const auto& [name, art] : namen) {
    // gefunden starts at ANW_frei, so a lookup that writes nothing cannot pass the kind check; typ
    // is filled but not compared.
    ANW_Art gefunden = ANW_frei;
    int32_t typ = 0;
    EXPECT_TRUE(d.zwc->NAME_ANW_und_Typ_lesen(name, gefunden, typ)) << name;
    EXPECT_EQ(gefunden, art) << name;
  }
}

}  // namespace
}  // namespace tivora::test
