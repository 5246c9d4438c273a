// Expressions compiled through the front end into the code generator: the
// factors a statement leaves on its assignment level, the first error with
// its path and position, and the instructions that matter for correctness
// (store order of 16-bit registers, the MUL registers, lower bounds, loads
// of a second factor).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "compiler/backend/statement_ausgabe.h"
#include "compiler/codegen/zwc.h"
#include "compiler/frontend/compiler.h"
#include "compiler/frontend/fehler.h"
#include "platform/programmverzeichnis.h"
#include "tests/kompilieren.h"
#include "tests/test_host.h"
#include "tools/controller_tabelle.h"

namespace tivora::test {
namespace {

// Every compilation in these tests gets this one loaded controller table, the table the code
// generator looks devices up in.
Controller_Tabelle& Controller() { return Geladene_Controller_Tabelle(); }

// A level as text: target name, kind, type/base type, ":=", then each factor
// as kind(name, value, argument kind, type, entry type) with the fields that
// are set, joined by the operators' source texts.
std::string Ebene_Text(const ZUW_REC& e) {
  // The header is target name, kind letter, type and base type, then ":="; for "B := B2;" this
  // gives "B V BYTE/BYTE :=".
  std::string t = e.Name + " " + Buchstabe(e.ANW_Type) + " " + ASM_type_To_String(e.ASM_type) + "/" +
                  ASM_type_To_String(e.ASM_Grund_type) + " :=";
  // Factors are read from index 1 through Quelle_counter inclusive, so index 0 is never shown; a
  // level without factors leaves the header ending in ":=".
  for (int32_t i = 1; i <= e.Quelle_counter; ++i) {
    const Quelle_REC& q = e.Quelle[i];
    // Only fields that are set go into the list, and the ASM type always does; for "B := LOW(W2)"
    // this gives "S(W2,L,V,WORD,WORD)": name, value, argument kind, type, entry type.
    std::vector<std::string> felder;
    if (!q.Name.empty()) felder.push_back(q.Name);
    if (!q.Wert.empty()) felder.push_back(q.Wert);
    if (q.ANW_type2 != ANW_frei) felder.emplace_back(1, q.ANW_type2);
    felder.push_back(ASM_type_To_String(q.ASM_type));
    if (q.Eingangs_type != 0) felder.push_back(ASM_type_To_String(q.Eingangs_type));
    t += std::string(" ") + Buchstabe(q.ANW_Type) + "(";
    // The comma is written before every field but the first, so a factor with only its type prints
    // as "V(BYTE)".
    for (std::size_t k = 0; k < felder.size(); ++k) t += (k ? "," : "") + felder[k];
    t += ")";
    // An operator of 0 ends the chain; otherwise its source text follows the factor it belongs to,
    // as in "V(PORTB,BYTECONREG) + V(B2,BYTE)".
    if (q.Operator != 0) t += " " + UT_Text_To_String(q.Operator);
  }
  return t;
}

// Keeps the last assignment level as it stood when its statement was closed.
class Aufzeichnender_ZWC : public ZWC_class {
 public:
  using ZWC_class::ZWC_class;
  // Overwritten at each closed assignment, so after compiling it holds the level of the last
  // statement closed.
  std::string letzte_Ebene;
  // The level is turned into text before the base class closes the assignment, so the text shows
  // the factors as they stood at that moment.
  void Zuweisung_abschliessen() override {
    letzte_Ebene = Ebene_Text(ZUW_akt_lesen());
    ZWC_class::Zuweisung_abschliessen();
  }
};

// Every case below names only these declarations. They take exactly six lines, and the statement's
// expected error positions depend on that count.
const char* const kDeklarationen =
    "VAR B, B2 : BYTE; W, W2 : WORD; D, D2 : DWORD; C : CURRENCY; CH : CHAR;\n"
    "  S : STRING[5]; F : BOOLEAN; PORTB : BYTECONREG; OCR1AL : WORDCONVAR; TCNT1L : WORDCONREG;\n"
    "  YB : ARRAY[0..3] OF BYTE; YW : ARRAY[3..6] OF WORD; ZB : ARRAY[1..2, 2..5] OF BYTE;\n"
    "  BI [B, 3] : BIT; WI [W, 9] : BIT;\n"
    "CONST KB : BYTE = 5; KW : WORD = 1000; KD : DWORD = 70000; KC : CURRENCY = 1.5;\n"
    "  TB : ARRAY[0..1] OF BYTE = (1, 2); TW : ARRAY[2..3] OF WORD = (1, 2);\n";
// PROGRAM and DEVICE take two lines and the declarations six, so BEGIN is the ninth line and the
// statement the tenth, index 9 counted from zero; adding a declaration line shifts every expected
// position.
constexpr int32_t kAnweisungszeile = 9;  // line index of the statement

// Front end and code generator over one main-program statement.
struct Uebersetzt {
  // The folder lives as long as the object, so prog.pas stays on disk while the compiler reads it.
  Temp_Ordner ordner;
  Test_Host host;
  Fehler_class fehler;
  std::unique_ptr<Compiler_class> compiler;
  std::unique_ptr<Aufzeichnender_ZWC> zwc;

  // The statement stands alone between BEGIN and END, so the last level recorded and the main
  // program's statements belong to it.
  explicit Uebersetzt(const std::string& anweisung, const std::string& controller = "ATMEGA328P") {
    ordner.schreiben("prog.pas", "PROGRAM P;\nDEVICE = " + controller + ";\n" + kDeklarationen +
                                     "BEGIN\n" + anweisung + "\nEND P.\n");
    host.einstellungen.source_path = ordner.pfad();
    host.einstellungen.source_name = "prog";
    // The compiler is built before the generator because the generator takes a reference to it;
    // the compiler then gets the recorder as its ZWC, so every assignment closes through the
    // override above.
    compiler = std::make_unique<Compiler_class>(fehler, host);
    zwc = std::make_unique<Aufzeichnender_ZWC>(fehler, host, *compiler, Controller());
    compiler->ZWC = zwc.get();
    // The lambda captures this, so the Uebersetzt must stay where it was built for as long as the
    // host may ask for file paths.
    host.datei_pfad = [this](int32_t k) { return compiler->Datei_Pfad(k); };
    // The generator is reset before compiling starts, so its tables begin empty for this one
    // program.
    zwc->Ruecksetzen_vor_Kompilieren();
    compiler->Compiler_starten();
  }

  // "Modul|Text|line:column", the line counted from the statement's line.
  std::string meldung() const {
    // With no error this fixed text stands in, so a case expecting an error shows "kein Fehler"
    // when it fails.
    if (!fehler.Fehler_vorhanden) return "kein Fehler";
    return fehler.Modul + "|" + fehler.Fehlertext + "|" + std::to_string(fehler.Zeile - kAnweisungszeile) +
           ":" + std::to_string(fehler.Spalte);
  }

  // The instructions of the main program's statements, one per entry, with
  // single blanks ("LDS R16, A"); labels as "M_VERGL_01:".
  std::vector<std::string> befehle() const {
    // Output begins after the last STM_Stack_init entry, so the stack setup at the start of the
    // program is left out; without such an entry it begins at entry 1.
    int32_t start = 1;
    for (int32_t i = 1; i < zwc->STM_TAB_counter; ++i) {
      if (zwc->STM_TAB[i].Statement_Art == STM_Stack_init) start = i + 1;
    }
    // The context takes ELPM and the jump distance from the generator, so the text matches the
    // chosen controller, as in the ELPM lines for ATMEGA2560.
    Ausgabe_Kontext k;
    k.hat_ELPM = zwc->hat_ELPM;
    k.JMP_Sprungdistanz = zwc->JMP_Sprungdistanz;
    std::vector<std::string> zeilen;
    // Receives the routines the statements name; only the lines are compared here.
    Bibliotheksliste bibliothek;
    for (int32_t i = start; i < zwc->STM_TAB_counter; ++i) Statement_ausgeben(zwc->STM_TAB[i], k, zeilen, bibliothek);
    // A blank is kept only after a non-blank, and trailing blanks are removed, so "        LDS
    // R16, B" becomes "LDS R16, B" and a blank-only line becomes empty.
    for (std::string& z : zeilen) {
      std::string kurz;
      for (char c : z) {
        if (c == ' ' && (kurz.empty() || kurz.back() == ' ')) continue;
        kurz += c;
      }
      while (!kurz.empty() && kurz.back() == ' ') kurz.pop_back();
      z = kurz;
    }
    return zeilen;
  }
};

struct Fall {
  const char* name;
  const char* anweisung;
  std::string erwartet;  // the level, or "Fehler: " + meldung()
};

// gtest prints a parameter through PrintTo, so a failing case is shown by its name instead of its
// bytes.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class Faktoren : public ::testing::TestWithParam<Fall> {};

TEST_P(Faktoren, LeaveThisLevelOrReportThisError) {
  const Fall& f = GetParam();
  Uebersetzt u(f.anweisung);
  // Level and error are compared as one string, so a case that expects a level but gets an error
  // fails showing the error's message, and the reverse.
  const std::string ist = u.fehler.Fehler_vorhanden ? "Fehler: " + u.meldung() : u.zwc->letzte_Ebene;
  EXPECT_EQ(ist, f.erwartet);
}

// Shared starts of "Modul|Text" in the expected messages; each case appends the rest of the text
// and "|line:column".
const std::string kVar = "ZwischenCode/Zuweisung_Quelle_VAR_eintragen|";
const std::string kOp = "ZwischenCode/Zuweisung_Operator_ausfuehren|";
const std::string kAnp = "ZwischenCode/Typeanpassung_bei_2_Faktoren|unterschiedliche Zahlentypen / ";

// Literal values are written as the generator stores them: 200 becomes 0xC8, 70000 the eight hex
// digits 00011170, and CURRENCY is scaled by 10000, so -1.5 becomes -15000 and 2.25 becomes 22500.
const Fall kFaelle[] = {
    // Variables and the register types as their base types.
    {"Variable", "B := B2;", "B V BYTE/BYTE := V(B2,BYTE)"},
    {"ByteRegisterZiel", "PORTB := CH;", "PORTB V BYTECONREG/BYTE := V(CH,CHAR)"},
    {"ByteRegisterZielBoolean", "PORTB := F;", "PORTB V BYTECONREG/BYTE := V(F,BOOLEAN)"},
    {"WordRegisterZiel", "OCR1AL := W;", "OCR1AL V WORDCONVAR/WORD := V(W,WORD)"},
    {"ByteAusRegister", "B := PORTB + B2;", "B V BYTE/BYTE := V(PORTB,BYTECONREG) + V(B2,BYTE)"},
    {"StringAusZeichenUndString", "S := CH + S;", "S V STRING/STRING := V(CH,CHAR) + V(S,STRING)"},
    // Literals take the level's type; in a comparison the smallest that fits.
    {"ByteLiteral", "B := 200;", "B V BYTE/BYTE := W(0xC8,BYTE,BYTE)"},
    {"WordLiteral", "W := $12;", "W V WORD/WORD := W(0x0012,WORD,WORD)"},
    {"DWordLiteral", "D := 70000;", "D V DWORD/DWORD := W(00011170,DWORD,DWORD)"},
    {"NegativeCurrency", "C := -1.5;", "C V CURRENCY/CURRENCY := W(-15000,CURRENCY,CURRENCY)"},
    {"VergleichWord", "F := W > 300;", "F V BOOLEAN/BOOLEAN := V(W,WORD) > W(0x012C,WORD,BOOLEAN)"},
    {"VergleichKleinesLiteral", "F := W = 5;", "F V BOOLEAN/BOOLEAN := V(W,WORD) = W(0x05,BYTE,BOOLEAN)"},
    {"VergleichDWord", "F := D <> 70000;", "F V BOOLEAN/BOOLEAN := V(D,DWORD) <> W(00011170,DWORD,BOOLEAN)"},
    {"VergleichGrossesDWord", "F := D >= %1000000000000000000000000;",
     "F V BOOLEAN/BOOLEAN := V(D,DWORD) >= W(01000000,DWORD,BOOLEAN)"},
    {"VergleichCurrency", "F := C < 2.25;", "F V BOOLEAN/BOOLEAN := V(C,CURRENCY) < W(22500,CURRENCY,BOOLEAN)"},
    {"WahrheitswertLiteral", "F := TRUE;", "F V BOOLEAN/BOOLEAN := W(0xFF,BOOLEAN,BOOLEAN)"},
    // Named constants: the folded type, numbers in a comparison.
    {"Konstante", "B := KB * B2;", "B V BYTE/BYTE := C(KB,BYTE,BYTE) * V(B2,BYTE)"},
    {"KonstanteImVergleich", "F := KW < W;", "F V BOOLEAN/BOOLEAN := C(KW,WORD,WORD) < V(W,WORD)"},
    // Array elements and STRING characters, after their index code.
    {"ByteArray", "B := YB[W];", "B V BYTE/BYTE := Y(YB,BYTE)"},
    {"WordArrayLiteralIndex", "W := YW[4];", "W V WORD/WORD := Y(YW,WORD)"},
    {"ZweiDimensionen", "B := ZB[W, 3];", "B V BYTE/BYTE := Z(ZB,BYTE)"},
    {"KonstantenArray", "W := TW[W2];", "W V WORD/WORD := A(TW,WORD)"},
    {"Zeichen", "CH := S[B];", "CH V CHAR/CHAR := V(S,STRING)"},
    {"ArrayMitUmwandlung", "B := YB[W] + LOW(W2);", "B V BYTE/BYTE := Y(YB,BYTE) + S(W2,L,V,WORD,WORD)"},
    // Conversion functions.
    {"ByteToWord", "W := BYTETOWORD(B);", "W V WORD/WORD := S(B,W,V,BYTE,BYTE)"},
    {"LowKonstante", "B := LOW(KW);", "B V BYTE/BYTE := S(KW,L,C,WORD,WORD)"},
    {"DWordToByte", "B := DWORDTOBYTE(2, D);", "B V BYTE/BYTE := S(D,2,V,DWORD,DWORD)"},
    {"DWHighAlsZweiter", "W := W2 + DWHIGH(D);", "W V WORD/WORD := V(W2,WORD) + S(D,N,V,DWORD,DWORD)"},
    {"BitHigh", "F := BITHIGH(BI);", "F V BOOLEAN/BOOLEAN := S(BI,T,B,BYTE,BYTE)"},
    {"Length", "B := LENGTH(S);", "B V BYTE/BYTE := S(S,S,V,STRING,STRING)"},
    {"WordToDWord", "D := WORDTODWORD(KW);", "D V DWORD/DWORD := S(KW,D,C,WORD,WORD)"},

    // Refused factors.
    {"ByteAusWord", "B := W;", "Fehler: " + kVar + "Zieltyp (BYTE) ungleich Quelltyp (WORD)|0:6"},
    {"RegisterAusWord", "PORTB := W;", "Fehler: " + kVar + "Zieltyp (BYTECONREG) ungleich Quelltyp (WORD)|0:10"},
    {"KonstanteFalscherTyp", "W := KB;",
     "Fehler: ZwischenCode/Zuweisung_Quelle_CONST_eintragen|Zieltyp (WORD) ungleich Quelltyp (BYTE)|0:6"},
    {"MinusBeiByte", "B := -5;",
     "Fehler: ZWC_01/Zuweisung_Quelle_CONRD_eintragen/negatives_Vorzeichen_erlaubt|der genutzte Typ <BYTE> "
     "unterstuetzt keine negativen Zahlen|0:7"},
    {"LiteralNachArray", "B := YB[W] + 1;",
     "Fehler: ZwischenCode/Zuweisung_Quelle_CONRD_eintragen|wird ein Array zugewiesen, darf kein weiterer "
     "Faktor zugewiesen werden|0:14"},
    {"ArrayNachLiteral", "B := 1 + YB[W];",
     "Fehler: ZwischenCode/Zuweisung_Quelle_VAR_ARRAY_eintragen|wird ein Array zugewiesen, darf kein weiterer "
     "Faktor zugewiesen werden|0:10"},
    {"ArrayTypFalsch", "W := YB[W];",
     "Fehler: ZwischenCode/Zuweisung_Quelle_VAR_ARRAY_eintragen|Unterschiedliche Typen in der Zuweisung.  Das "
     "Zuweisungsziel ist vom Typ: <WORD> und das ARRAY ist vom Typ: <BYTE>|0:6"},
    {"ByteIndex", "B := YB[B2];", "Fehler: " + kVar + "Zieltyp (WORD) ungleich Quelltyp (BYTE)|0:9"},
    {"ByteToWordAusWord", "W := BYTETOWORD(W2);",
     "Fehler: ZwischenCode/Zuweisung_Quelle_B2W_eintragen|Quelltyp (WORD) muss vom Type Byte sein|0:17"},
    {"ByteToWordInByte", "B := BYTETOWORD(B2);",
     "Fehler: ZwischenCode/Zuweisung_Quelle_B2W_eintragen|Zieltyp (BYTE) muss vom Type-Word sein|0:17"},
    {"BitLowInByte", "B := BITLOW(BI);",
     "Fehler: ZwischenCode/Zuweisung_Quelle_BITHIGH_eintragen|Zieltyp (BYTE) muss vom Type-Bit sein|0:13"},
    {"UnbekanntesArgument", "B := LOW(NIX);",
     "Fehler: ZwischenCode/Zuweisung_Quelle_LOW_eintragen|es konnte keine Variable mit dem Namen <NIX> "
     "gefunden werden|0:10"},
    {"DreiFaktoren", "B := B + B2 + 1;",
     "Fehler: ZwischenCode/Faktor_STM_TAB_eintragen|Die Verknuepfung von mehr als 2 Faktoren wird noch nicht "
     "unterstuetzt|1:1"},
    // Refused operators.
    {"CharPlus", "CH := CH + CH;",
     "Fehler: " + kOp + "die Auswertung des ASM_Grund_type (CHAR) fuer den Operator (+) ist nicht programmiert|1:1"},
    {"WordDurch", "W := W / W2;",
     "Fehler: " + kOp + "die Auswertung des ASM_Grund_type (WORD) fuer den Operator (/) ist nicht programmiert|1:1"},
    {"CurrencyMod", "C := C MOD C;",
     "Fehler: " + kOp +
         "die Auswertung des ASM_Grund_type (CURRENCY) fuer den Operator (MOD) ist nicht programmiert|1:1"},
    {"VergleichInByte", "B := B2 < B;",
     "Fehler: " + kOp + "die Auswertung des ASM_Grund_type (BYTE) fuer den Operator (<) ist nicht programmiert|1:1"},
    {"In", "F := B IN B2;", "Fehler: " + kOp + "Auswertung des Operators (IN) nicht programmiert|1:1"},
    {"BooleanKleiner", "F := F < TRUE;",
     "Fehler: " + kOp + "die Auswertung des ASM_type (BOOLEAN) fuer den Operator (<) ist nicht programmiert|1:1"},
    {"StringMinus", "S := S - S;",
     "Fehler: " + kOp + "die Auswertung des ASM_Grund_type (STRING) fuer den Operator (-) ist nicht programmiert|1:1"},
    // Comparisons of factors of different types.
    {"WordGegenByte", "F := W = B;", "Fehler: " + kAnp + "der erste Faktor ist vom Type Word und der zweite Faktor ist vom Type Byte|1:1"},
    {"ByteGegenGrossesLiteral", "F := B = 300;",
     "Fehler: " + kAnp + "der erste Faktor ist vom Type Byte und der zweite Faktor ist vom Type Word|1:1"},
    {"DWordGegenWord", "F := D > W;",
     "Fehler: " + kAnp + "der erste Faktor ist vom Type DWord und der zweite Faktor ist vom Type Byte/Word|1:1"},
    {"WordGegenByteRegister", "F := W > PORTB;",
     "Fehler: " + kAnp + "der erste Faktor ist vom Type Word und der zweite Faktor ist vom Type Byte|1:1"},
    {"CurrencyGegenByte", "F := C > B;",
     "Fehler: " + kAnp + "der erste Faktor ist vom Type Currency und der zweite Faktor ist vom Type Byte|1:1"},
    {"ByteGegenBruch", "F := B > 2.5;",
     "Fehler: " + kAnp + "der Currency-Wert (2.5000) passt nicht zum Type Byte des anderen Faktors|1:1"},
    {"BooleanGegenWord", "F := F = W;",
     "Fehler: " + kAnp + "der erste Faktor ist vom Type Boolean und der zweite Faktor ist vom Type Word|1:1"},
    {"WordGegenTrue", "F := W <> TRUE;",
     "Fehler: " + kAnp + "der erste Faktor ist vom Type Word und der zweite Faktor ist vom Type Boolean|1:1"},
};

// The test name comes from Fall::name, so every name must be unique and consist of letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Ausdruck, Faktoren, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Instructions

struct Befehlsfall {
  const char* name;
  const char* anweisung;
  const char* controller;
  // Only a contiguous run counts: any instruction generated between two of these entries makes the
  // case fail.
  std::vector<std::string> befehle;  // in this order, nothing between them
};

void PrintTo(const Befehlsfall& f, std::ostream* os) { *os << f.name; }

class Befehle : public ::testing::TestWithParam<Befehlsfall> {};

TEST_P(Befehle, AreGeneratedInThisOrder) {
  const Befehlsfall& f = GetParam();
  Uebersetzt u(f.anweisung, f.controller);
  ASSERT_FALSE(u.fehler.Fehler_vorhanden) << u.meldung();
  // The output is not checked for errors of its own; an error was already ruled out above, so
  // these lines come from a complete compilation.
  const std::vector<std::string> ist = u.befehle();
  std::string alle;
  // The whole output is joined so that a failure shows every instruction, not just the missing
  // block.
  for (const auto& z : ist) alle += z + "\n";
  // The expected lines appear as one block.
  bool gefunden = false;
  // The condition i + size <= ist.size() keeps the window inside the output; an expected block
  // longer than the output never matches, and an empty one matches at i = 0.
  for (std::size_t i = 0; i + f.befehle.size() <= ist.size() && !gefunden; ++i) {
    gefunden = std::equal(f.befehle.begin(), f.befehle.end(), ist.begin() + static_cast<std::ptrdiff_t>(i));
  }
  EXPECT_TRUE(gefunden) << alle;
}

// Offsets follow from the declarations: YW[3..6] OF WORD starts 3 * 2 = 6 bytes early, giving
// YW-6; ZB[1..2, 2..5] has rows of 4 (0x0004) and starts 1 * 4 + 2 = 6 bytes early, giving ZB-6;
// TW[2..3] OF WORD in flash gives 2*TW-4; 2.25 as 22500 is 0x57E4, loaded as E4 then 57; byte 2 of
// KD = 70000 = 0x00011170 is 0x01.
const Befehlsfall kBefehlsfaelle[] = {
    {"ByteAddition", "B := B + B2;", "ATMEGA328P",
     {"LDS R16, B", "LDS R18, B2", "ADD R16, R18", "STS B, R16"}},
    // MUL leaves its product in R1:R0, where procedures keep parameters.
    {"ByteMultiplikationBehaeltR0R1", "B := B * B2;", "ATMEGA328P",
     {"LDS R18, B2", "PUSH R0", "PUSH R1", "MUL R16, R18", "MOV R16, R0", "POP R1", "POP R0", "STS B, R16"}},
    // 16-bit registers latch on the low byte: high byte first, read low
    // first, with interrupts held off around the pair.
    {"WordconvarHighZuerst", "OCR1AL := W;", "ATMEGA328P",
     {"LDS R16, W", "LDS R17, W+1", "IN R20, SREG", "CLI", "STS OCR1AL+1, R17", "STS OCR1AL, R16",
      "OUT SREG, R20"}},
    {"WordconregHighZuerst", "TCNT1L := W;", "ATMEGA8",
     {"IN R20, SREG", "CLI", "OUT TCNT1L+1, R17", "OUT TCNT1L, R16", "OUT SREG, R20"}},
    {"WordconregLowZuerstGelesen", "W := TCNT1L;", "ATMEGA8",
     {"IN R20, SREG", "CLI", "IN R16, TCNT1L", "IN R17, TCNT1L+1", "OUT SREG, R20"}},
    // Lower bounds move the array's base; bound 0 leaves the label alone.
    {"ZielUntergrenze", "YW[4] := W;", "ATMEGA328P",
     {"LDI ZL, LOW(YW-6)", "LDI ZH, HIGH(YW-6)", "LSL R16", "ROL R17", "ADD ZL, R16", "ADC ZH, R17", "PUSH ZL",
      "PUSH ZH"}},
    {"ZielUntergrenzeNull", "YB[W] := 7;", "ATMEGA328P", {"LDI ZL, LOW(YB)", "LDI ZH, HIGH(YB)", "ADD ZL, R16"}},
    {"ZweiDimensionenUntergrenzen", "ZB[W, W2] := B;", "ATMEGA328P",
     {"LDI R18, LOW(0x0004)", "LDI R19, HIGH(0x0004)", "CALL ASM_UP_MUL16", "PUSH R16", "PUSH R17"}},
    {"ZweiDimensionenBasis", "ZB[W, W2] := B;", "ATMEGA328P",
     {"POP R19", "POP R18", "ADD R16, R18", "ADC R17, R19", "LDI ZL, LOW(ZB-6)", "LDI ZH, HIGH(ZB-6)"}},
    {"QuelleZweiDimensionen", "B := ZB[W, W2];", "ATMEGA328P",
     {"ADD R16, R18", "ADC R17, R19", "LDI ZL, LOW(ZB-6)", "LDI ZH, HIGH(ZB-6)", "ADD ZL, R16", "ADC ZH, R17",
      "LD R16, Z"}},
    {"KonstantenArrayMitELPM", "W := TW[W2];", "ATMEGA2560",
     {"CLR R28", "LDI R29, Byte3(2*TW-4)", "LDI ZL, LOW(2*TW-4)", "LDI ZH, HIGH(2*TW-4)", "LSL R16", "ROL R17",
      "ROL R28", "ADD ZL, R16", "ADC ZH, R17", "ADC R29, R28", "OUT RAMPZ, R29", "ELPM R16, Z+", "ELPM R17, Z+"}},
    // A conversion function as second factor loads into factor 2's registers.
    {"DWHighAlsZweiterFaktor", "W := W2 + DWHIGH(D);", "ATMEGA328P",
     {"LDS R16, W2", "LDS R17, W2+1", "LDS R18, D+2", "LDS R19, D+3", "ADD R16, R18", "ADC R17, R19"}},
    {"DWordToByteAlsZweiterFaktor", "B := B2 - DWORDTOBYTE(2, KD);", "ATMEGA328P",
     {"LDS R16, B2", "LDI R18, 0x01", "SUB R16, R18"}},
    {"DWLowAlsErsterFaktor", "W := DWLOW(D) AND W2;", "ATMEGA328P",
     {"LDS R16, D", "LDS R17, D+1", "LDS R18, W2", "LDS R19, W2+1", "AND R16, R18", "AND R17, R19"}},
    // CURRENCY compares through the routines; an integer literal becomes CURRENCY.
    {"CurrencyKleiner", "F := C < 2.25;", "ATMEGA328P",
     {"LDI R24, 0xE4", "LDI R25, 0x57", "LDI R26, 0x00", "LDI R27, 0x00", "LDI R28, 0x00", "LDI R29, 0x00",
      "LDI R30, 0x00", "LDI R31, 0x00", "CALL ASM_UP_VER_A_CURR", "BRCS M_VERGL_01"}},
    {"CurrencyGroesserNull", "F := C > 0;", "ATMEGA328P",
     {"LDS R23, C+7", "LDI R24, 0x00", "LDI R25, 0x00", "LDI R26, 0x00", "LDI R27, 0x00", "LDI R28, 0x00",
      "LDI R29, 0x00", "LDI R30, 0x00", "LDI R31, 0x00", "CALL ASM_UP_VER_B_CURR", "BRCS M_VERGL_01"}},
    {"ByteRegisterVergleich", "F := PORTB >= 5;", "ATMEGA328P",
     {"IN R16, PORTB", "LDI R18, 0x05", "CP R16, R18", "BRCC M_VERGL_01", "CLR R16", "RJMP M_VERGL_02",
      "M_VERGL_01:", "SER R16", "M_VERGL_02:", "STS F, R16"}},
    {"WortGleichLoeschtR16", "F := W = 1000;", "ATMEGA328P",
     {"CP R16, R18", "CPC R17, R19", "BREQ M_VERGL_01", "CLR R16", "CLR R16"}},
    {"ByteLiteralZuWord", "F := 5 < W;", "ATMEGA328P",
     {"LDI R16, LOW(0x0005)", "LDI R17, HIGH(0x0005)", "LDS R18, W", "LDS R19, W+1"}},
};

// Named by Befehlsfall::name like the suite above, so these names must also be unique identifiers;
// both suites share the prefix Ausdruck.
INSTANTIATE_TEST_SUITE_P(Ausdruck, Befehle, ::testing::ValuesIn(kBefehlsfaelle),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tivora::test
