// The assembly writer over tables filled by hand: the order and form of its
// blocks, the debugger's variable list, its reports, and that what it writes
// for text in flash is what the assembler reads back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/backend/asm_schreiber.h"
#include "compiler/codegen/statement_arten.h"
#include "compiler/codegen/zwc_tabellen.h"
#include "compiler/frontend/fehler.h"
#include "compiler/frontend/parser.h"
#include "tests/kompilieren.h"
#include "tests/sim/avra.h"
#include "tests/sim/intel_hex.h"
#include "tests/test_host.h"

namespace tivora::test {
namespace {

// A host that records the debugger's variable list.
class Debug_Host : public Test_Host {
 public:
  // One "name/type/length/offset" entry per variable the writer reports to the debugger, in the
  // order reported.
  std::vector<std::string> variablen;
  // Counts of calls, so a test can check that the list is cleared and reloaded once per write.
  int geloescht = 0, geladen = 0;
  void ASM_VAR_Liste_loeschen() override { ++geloescht; }
  void ASM_VAR_eintragen(std::string_view name, int32_t typ, int32_t laenge, uint16_t offset) override {
    variablen.push_back(std::string(name) + "/" + std::to_string(typ) + "/" + std::to_string(laenge) +
                        "/" + std::to_string(offset));
  }
  void Checked_Liste_laden() override { ++geladen; }
};

// Members are built in declaration order, so fehler and host exist before parser takes them, and
// ordner is destroyed last, after everything that may still use its path.
struct Schreiber {
  Temp_Ordner ordner;
  Debug_Host host;
  Fehler_class fehler;
  Parser_class parser{fehler, host};
  std::unique_ptr<ZWC_Tabellen> zwc;
  ASM_Schreiber schreiber;

  // Source path and name are set first so that the writer puts prog.asm into the temporary folder;
  // the tables are reset before a test fills them.
  Schreiber() {
    host.einstellungen.source_path = ordner.pfad();
    host.einstellungen.source_name = "prog";
    zwc = std::make_unique<ZWC_Tabellen>(fehler, parser);
    zwc->ZWC_Tabellen_ruecksetzen();
    zwc->INCLUDE_Zeile = ".INCLUDE \"m8def.inc\"";
    zwc->JMP_Sprungdistanz = 1;
  }

  // Fills the entry at the current counter and then advances it, so names land in the table in
  // call order.
  void Name(std::string_view name, ANW_Art art, int32_t typ, std::string_view wert = {}, int32_t laenge = 0) {
    const int32_t i = zwc->NAME_TAB_counter;
    zwc->NAME_TAB.Name_setzen(i, name);
    zwc->NAME_TAB.ANW_Type_setzen(i, art);
    zwc->NAME_TAB.ASM_type_setzen(i, typ);
    zwc->NAME_TAB.Wert_setzen(i, wert);
    zwc->NAME_TAB.String_Laenge_setzen(i, laenge);
    zwc->Inc_NAME_TAB_counter();
  }

  // Reads back the whole written file, so tests can search it for exact blocks.
  std::string schreiben() {
    schreiber.Start_ZWC(*zwc, "TEST", {}, host);
    return Datei_lesen(ordner.pfad() / "prog.asm");
  }
};

TEST(AsmSchreiber, EmptyTablesGiveHeaderOnly) {
  Schreiber s;
  const std::string text = s.schreiben();
  // Everything after the first line is compared, so the content of the first line does not matter
  // here.
  EXPECT_EQ(text.substr(text.find('\n') + 1),
            "; PROGRAM-NAME: TEST.PAS\n \n.nolist\n.INCLUDE \"m8def.inc\"\n.list\n \n");
  EXPECT_FALSE(s.fehler.Fehler_vorhanden);
}

TEST(AsmSchreiber, ConstantsVariablesAndArraysInTheirBlocks) {
  Schreiber s;
  s.host.einstellungen.DBG_aktiv = true;
  s.Name("B1", ANW_Konstante, TYP_BYTE, "0x2A");
  s.Name("D1", ANW_Konstante, TYP_DWORD, "0001E240");
  s.Name("C1", ANW_Konstante, TYP_CURRENCY, "-125000");
  s.Name("S1", ANW_Konstante, TYP_STRING, "'AB'");
  s.Name("Z1", ANW_Konstante, TYP_CHAR, "0x41");
  s.Name("TEXT", ANW_Variable, TYP_STRING, "", 20);
  s.Name("W", ANW_Variable, TYP_WORD);
  // PORTB has a register type and gets neither a data segment entry nor a debugger entry, as the
  // expected text and list show.
  s.Name("PORTB", ANW_Variable, TYP_BYTECONREG);
  s.Name("F", ANW_Variable, TYP_BOOLEAN);
  s.zwc->Inc_VAR_ARRAY_counter();
  VAR_ARRAY_REC* a = s.zwc->VAR_ARRAY_LIS.schreiben(1);
  a->Name = "FELD";
  a->eindimensional = false;
  a->Elementanzahl_1 = 3;
  a->Elementanzahl_2 = 4;
  a->Element_ASM_type = TYP_WORD;
  const std::string text = s.schreiben();
  // D1 is padded to eight hex digits, C1 is written as the 64-bit two's complement of -125000, and
  // the string constant appears only as a commented line.
  const std::string erwartet =
      "; *** Konstantentabelle ***\n"
      " \n"
      ".equ        B1  =  0x2A ; BYTE\n"
      ".equ        D1  =  0x0001E240 ; DWORD\n"
      ".equ        C1  =  0xFFFFFFFFFFFE17B8 ; CURRENCY\n"
      "; .equ        S1  =  'AB' ; STRING\n"
      ".equ        Z1  =  0x41 ; CHAR\n"
      " \n"
      "; *** Variablentabelle ***\n"
      " \n"
      ".dseg\n"
      " \n"
      "DBG_ANFANG_VAR_TABELLE:\n"
      " \n"
      "TEXT:   ; String(20)\n"
      ".byte     1     ; STRING-Laenge\n"
      ".byte     20\n"
      "W:   ; Word\n"
      ".byte     2\n"
      "F:   ; Boolean\n"
      ".byte     1\n"
      " \n"
      "FELD:\n"
      ".byte     24\n"
      " \n"
      " \n"
      "; *** Namen-Liste ***\n";
  EXPECT_NE(text.find(erwartet), std::string::npos) << text;
  // Offsets add up byte by byte: TEXT takes its length byte plus 20, so W starts at 21; W takes 2,
  // so F starts at 23. FELD, 3 × 4 words of 2 bytes, reserves 24 but is not in the list.
  EXPECT_EQ(s.host.variablen, (std::vector<std::string>{"TEXT/12/20/0", "W/8/0/21", "F/6/0/23"}));
  EXPECT_EQ(s.host.geloescht, 1);
  EXPECT_EQ(s.host.geladen, 1);
  EXPECT_NE(text.find("; C1 (C) CURRENCY Wert=-125000\n"), std::string::npos);
}

TEST(AsmSchreiber, ArraysWithoutVariablesOpenTheTableWithoutDebugLabel) {
  Schreiber s;
  s.zwc->Inc_VAR_ARRAY_counter();
  VAR_ARRAY_REC* a = s.zwc->VAR_ARRAY_LIS.schreiben(1);
  a->Name = "FELD";
  a->Elementanzahl_1 = 5;
  a->Element_ASM_type = TYP_DWORD;
  const std::string text = s.schreiben();
  // The 20 reserved bytes are 5 DWORD elements of 4 bytes each.
  EXPECT_NE(text.find("; *** Variablentabelle ***\n \n.dseg\n \nFELD:\n.byte     20\n \n \n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("DBG_ANFANG_VAR_TABELLE"), std::string::npos);
}

TEST(AsmSchreiber, VariableWithoutTypeIsReportedButTheFileIsWritten) {
  Schreiber s;
  // Type 0 makes A an error, yet A still gets its label, without a size, and B follows as usual.
  s.Name("A", ANW_Variable, 0);
  s.Name("B", ANW_Variable, TYP_BYTE);
  const std::string text = s.schreiben();
  EXPECT_TRUE(s.fehler.Fehler_vorhanden);
  EXPECT_EQ(s.fehler.Modul, "ZwischenCode/Start_ZWC");
  EXPECT_EQ(s.fehler.Fehlertext, "kein Typ zur Variable <A>");
  EXPECT_NE(text.find("DBG_ANFANG_VAR_TABELLE:\n \nA:\nB:   ; Byte\n.byte     1\n"), std::string::npos) << text;
}

TEST(AsmSchreiber, StatementsEndInTheHaltLoopAndPullRoutinesOnce) {
  Schreiber s;
  s.zwc->STM_anhaengen(STM_Marke, "; Start des Hauptprogramms", "RESET");
  s.zwc->STM_anhaengen(STM_zuw_op_div_word);
  s.zwc->STM_anhaengen(STM_zuw_op_div_byte);
  s.zwc->STM_anhaengen(STM_zuw_op_div_word);
  // With the label counter at 4, the halt loop takes the next number, giving M_ENDE_05.
  s.zwc->Marken_zaehler = 4;
  const std::string text = s.schreiben();
  const std::string erwartet =
      " \n; Start des Hauptprogramms\nRESET:\n"
      "        RCALL      ASM_UP_MDIV16\n"
      "        RCALL      ASM_UP_MDIV8\n"
      "        RCALL      ASM_UP_MDIV16\n"
      " \n"
      "; Ende des Hauptprogramms: der Controller bleibt in dieser Schleife stehen\n"
      "M_ENDE_05:\n"
      "        RJMP       M_ENDE_05\n"
      " \n"
      "; *** Unterprogramm Bibliothek ***\n";
  // Each call site keeps its own RCALL; the expected text ends where the routine library begins.
  EXPECT_NE(text.find(erwartet), std::string::npos) << text;
}

TEST(AsmSchreiber, MissingRuntimeFileIsReported) {
  Schreiber s;
  // Pointing the program folder at the empty temporary folder makes the lookup of
  // tv_asm_up/ASM_UP_MUL16.ASM fail.
  setenv("TIVORA_PROGRAMMVERZEICHNIS", s.ordner.pfad().c_str(), 1);
  s.zwc->STM_anhaengen(STM_zuw_op_mul_word);
  s.schreiben();
  unsetenv("TIVORA_PROGRAMMVERZEICHNIS");
  EXPECT_EQ(s.fehler.Fehlertext, "Die Datei: <" + (s.ordner.pfad() / "tv_asm_up" / "ASM_UP_MUL16.ASM").string() +
                                     "> aus der Unterprogramm Bibliothek konnte nicht gefunden werden");
  // The assembly file is still written despite the missing routine.
  EXPECT_TRUE(std::filesystem::exists(s.ordner.pfad() / "prog.asm"));
}

TEST(AsmSchreiber, ListingsOfProceduresConstantArraysAndInterrupts) {
  Schreiber s;
  s.zwc->Inc_PROC_LISTE_counter();  // entry 1 complete, counter 2
  PROC_REC* p = s.zwc->PROC_LISTE.schreiben(1);
  p->Name = "RECHNE";
  p->Art = ANW_Funktion;
  p->Parameter.schreiben(1)->Name = "X";
  p->Parameter.schreiben(1)->ASM_type = TYP_BYTE;
  p->Parameter.schreiben(2)->Name = "Y";
  p->Parameter.schreiben(2)->ASM_type = TYP_WORD;
  p->Ergebnis.ASM_type = TYP_DWORD;
  s.zwc->Inc_CONST_ARRAY_counter();
  CONST_ARRAY_REC* b = s.zwc->CONST_ARRAY_LIS.schreiben(1);
  b->Name = "BYTES";
  b->Element_ASM_type = TYP_BYTE;
  // Three bytes are written in pairs, so the last .db is padded with 0x00.
  b->Element_Liste = {"0x01", "0x02", "0x03"};
  s.zwc->Inc_CONST_ARRAY_counter();
  CONST_ARRAY_REC* d = s.zwc->CONST_ARRAY_LIS.schreiben(2);
  d->Name = "DWORDS";
  d->Element_ASM_type = TYP_DWORD;
  // The DWORD is split into two .dw words, the low half first.
  d->Element_Liste = {"12345678"};
  s.zwc->ISR_LISTE.Tabelle_benutzt = true;
  s.zwc->ISR_LISTE.max_anzahl = 19;
  // Entry 10 of a table of up to 19 is the only one filled, and the listing shows just that entry.
  ISR_ZEILE_REC* z = s.zwc->ISR_LISTE.Eintrag.schreiben(10);
  z->ORG = "OVF0addr";
  z->ISR_Name = "TIMER";
  z->Bemerkung = "Timer 0";
  const std::string text = s.schreiben();
  EXPECT_NE(text.find("; *** Prozedur/Function-Liste ***\n;\n"
                      "; FUNCTION RECHNE (X : BYTE) (Y : WORD) : DWORD;\n \n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("; *** Konstanten-ARRAYs ***\n;\n \nBYTES:\n.db    0x01,0x02\n.db    0x03,0x00\n"
                      " \nDWORDS:\n.dw    0x5678\n.dw    0x1234\n \n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("; *** ISR-Liste ***\n;\n"
                      "; Nummer=10   ORG=OVF0addr     ISR=TIMER         Bemerkung=Timer 0\n \n"),
            std::string::npos)
      << text;
}

// Every byte of a string literal reaches the flash image: quotes,
// backslashes, control characters and bytes from 0x80 included, and the
// length byte matches the characters.
TEST(AsmSchreiber, StringLiteralsReachTheFlashByteForByte) {
  const std::vector<std::string> texte = {"AB", "ABC", "", "say \"hi\"", "a\\b", "x;y,z",
                                          std::string("\x01\x7F\xE4\xFF", 4), "'", "\"\""};
  // The length byte comes first. An odd total of length byte plus characters, as 1 + 2 for "AB",
  // is padded with a space to an even count; "ABC" makes 4 and needs none.
  EXPECT_EQ(DB_Zeichenkette("AB"), " .db    2, \"AB \"");
  EXPECT_EQ(DB_Zeichenkette("ABC"), " .db    3, \"ABC\"");
  // A double quote cannot stand inside the quoted text, so it becomes 0x22 between split quotes; a
  // control byte is likewise written as a hex number.
  EXPECT_EQ(DB_Zeichenkette("a\"b"), " .db    3, \"a\", 0x22, \"b\"");
  EXPECT_EQ(DB_Zeichenkette(std::string("\x01", 1)), " .db    1, 0x01");

  Temp_Ordner o;
  std::string asm_text = ".cseg\n";
  for (std::size_t i = 0; i < texte.size(); ++i) {
    asm_text += "T" + std::to_string(i) + ":\n" + DB_Zeichenkette(texte[i]) + "\n";
  }
  // The text goes through the real assembler, and its Intel HEX output must read back as one block
  // from address 0.
  const sim::Avra_Ergebnis e = sim::avra_assemblieren(asm_text, "m8def.inc", o.pfad());
  ASSERT_TRUE(e.erfolg) << e.ausgabe;
  const auto bloecke = sim::Hex_lesen(e.hex);
  ASSERT_EQ(bloecke.size(), 1U);
  ASSERT_EQ(bloecke[0].adresse, 0U);
  const std::vector<uint8_t>& flash = bloecke[0].daten;
  std::size_t adresse = 0;
  for (const std::string& t : texte) {
    ASSERT_LT(adresse + t.size(), flash.size());
    EXPECT_EQ(flash[adresse], t.size());
    EXPECT_EQ(std::string(flash.begin() + static_cast<std::ptrdiff_t>(adresse) + 1,
                          flash.begin() + static_cast<std::ptrdiff_t>(adresse + 1 + t.size())),
              t);
    // Worked: "AB" takes (2 + 2) / 2 * 2 = 4 bytes, "ABC" (3 + 2) / 2 * 2 = 4, and "" takes 2,
    // matching the padding shown above.
    adresse += (t.size() + 2) / 2 * 2;  // length byte + characters, padded to even
  }
}

TEST(AsmSchreiber, OverlongStringLiteralIsRefused) {
  Schreiber s;
  // 256 characters between the quotes exceed the 255 that a single length byte can count.
  s.zwc->CONST_STRING_Liste.push_back("'" + std::string(256, 'x') + "'");
  s.schreiben();
  EXPECT_EQ(s.fehler.Modul, "ZwischenCode/Start_ZWC");
  EXPECT_EQ(s.fehler.Fehlertext, "Die Zeichenkette ist zu lang (256 Zeichen; erlaubt sind hoechstens 255 Zeichen)");
}

}  // namespace
}  // namespace tivora::test
