/*
 * Tests the precompiler of Compiler_class from end to end. Each test writes a main program and its
 * include files into a temporary folder of its own, runs Start_PreCompiler, and compares
 * PRE_Liste, the error recorded in Fehler_class and the notices collected by the test host. Every
 * output line starts with a three-digit file index and a four-digit zero-based line index. The
 * main file is index 1, and include files get 2 upward in the order they are registered. A test
 * shares one compiler, so looping tests reset the host, the error and the include table between
 * cases, because the include table otherwise persists across runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/compiler.h"
#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "tests/test_host.h"

namespace tivora {
namespace {

namespace fs = std::filesystem;
using Zeilen = std::vector<std::string>;

// Open-switch texts are notices, not errors. In OffenerSchalterNurMeldung the notice appears while
// Fehler_vorhanden stays false.
const std::string kOffenQuelle =
    "*** Fehler im PreCompiler: alle Compilerschalter in den Quell-Dateien muessen mit $ENDIF "
    "abgeschlossen werden ***";
const std::string kOffenInclude =
    "*** Fehler im PreCompiler: alle Compilerschalter in den INCLUDE-Dateien muessen mit $ENDIF "
    "abgeschlossen werden ***";
// One kDbgAktiviert notice is expected for each planted dbg call. kDbgFehler is expected for a
// marked line that is not empty, and that line is left without a call.
const std::string kDbgAktiviert = "... Debugger Zeile aktiviert";
const std::string kDbgFehler =
    "*** Fehler im Debugger: die markierte Zeile muss eine Leerzeile sein ***";
// Module names that the error records, one per precompiler stage that can fail.
const std::string kModulErzeugen = "Compiler/INC_Eintrag_erzeugen";
const std::string kModulStart = "Compiler/Start_PreCompiler";
const std::string kModulEinlesen = "Compiler/INC_Datei_einlesen";
const std::string kModulDebugger = "Compiler/Start_PreCompiler/Debugger_Zeile_einfuegen";

// Expected line-limit error. Cases pass the full path for the main file but the bare written name
// for an include file.
std::string Zu_lang(const std::string& name) {
  return "Die Datei <" + name +
         "> hat mehr als 10000 Zeilen; erlaubt sind hoechstens 10000 Zeilen (Zeilennummern 0 bis "
         "9999)";
}

// Each line holds its own index, so a spliced line shows where it came from, e.g. index 5001 reads
// "x := 5001;".
Zeilen Durchnummeriert(std::size_t anzahl) {
  Zeilen z;
  for (std::size_t i = 0; i < anzahl; ++i) z.push_back("x := " + std::to_string(i) + ";");
  return z;
}

class PreCompilerTest : public ::testing::Test {
 protected:
  // Built from the process id and the test name, so concurrent test processes and tests never
  // share one folder.
  fs::path ordner;
  test::Test_Host host;
  Fehler_class fehler;
  std::unique_ptr<Compiler_class> compiler;

  // Leftovers from an earlier aborted run are removed before the folder is recreated.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner = fs::temp_directory_path() /
             ("tv_pre_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    host.einstellungen.source_path = ordner;
    host.einstellungen.source_name = "prog";
    compiler = std::make_unique<Compiler_class>(fehler, host);
  }
  // Owner rights are added to the folder first, so remove_all can still delete it after a test has
  // changed permissions.
  void TearDown() override {
    fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(ordner);
  }

  // Parent folders are created so names such as "lib/uart.inc" work. The ASSERT only returns from
  // this helper.
  void Schreiben(const fs::path& name, const Zeilen& zeilen) {
    fs::create_directories((ordner / name).parent_path());
    ASSERT_TRUE(plattform::Textdatei_schreiben(ordner / name, zeilen));
  }
  // Binary read, so line endings are compared byte for byte. A missing file yields an empty
  // string.
  std::string Inhalt(const fs::path& name) {
    std::ifstream f(ordner / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  // Returns a reference into the compiler, which the next run overwrites. LogDateienMitUndOhneLog
  // copies it for that reason.
  const Zeilen& Lauf(const Zeilen& haupt) {
    Schreiben("prog.pas", haupt);
    compiler->Start_PreCompiler();
    return compiler->PRE_Liste;
  }
  void Fehler_erwartet(const std::string& modul, const std::string& text) {
    EXPECT_TRUE(fehler.Fehler_vorhanden);
    EXPECT_EQ(fehler.Modul, modul);
    EXPECT_EQ(fehler.Fehlertext, text);
    EXPECT_EQ(fehler.Datei_Index, 0);
    EXPECT_EQ(fehler.Zeile, 0);
    EXPECT_EQ(fehler.Spalte, 1);
  }
};

// Precompiled lines, notices and the recorded error for one program.
struct Fall {
  std::string name;
  Zeilen haupt;
  // Relative file path mapped to that include file's lines, written before the run.
  std::map<std::string, Zeilen> includes;
  std::string debug_zeilen;  // non-empty: debugger active with these marks
  // Expected PRE_Liste, with file and line prefixes.
  Zeilen pre;
  // Expected host notices, in order.
  Zeilen meldungen;
  std::string fehler_modul;  // empty: no error recorded
  std::string fehler_text;
};

// Cases worth noting. "{$I  uart.inc}" looks for " uart.inc" with its leading space and fails, yet
// the run goes on. After a failed include, later includes are not spliced in. A switched-off {$I}
// never registers its file, so c.inc in IncludeSchalterJeDateiUndOhneVerschachtelung gets index 3.
// b.inc's open {$IFDEF X} is reported as an include notice and does not switch off the main file's
// following lines. Text after a DEFINE's closing brace stops the symbol from being defined.
const Fall kFaelle[] = {
    {"Trimmen",
     {"  program x;  ", "\t begin\x1F", "", "end.\x01"},
     {},
     "",
     {"0010000program x;", "0010001begin", "0010002", "0010003end."},
     {},
     "",
     ""},
    {"DefineIfdefElse",
     {"{$DEFINE A}", "{$IFDEF A}", "x", "{$ELSE}", "y", "{$ENDIF}", "z"},
     {},
     "",
     {"0010000{$DEFINE A}", "0010001{$IFDEF A}", "0010002x", "0010003// {$ELSE}", "0010004// y",
      "0010005{$ENDIF}", "0010006z"},
     {},
     "",
     ""},
    {"IfdefUndefiniert",
     {"{$IFDEF B}", "x", "{$ELSE}", "y", "{$ENDIF}"},
     {},
     "",
     {"0010000// {$IFDEF B}", "0010001// x", "0010002{$ELSE}", "0010003y", "0010004{$ENDIF}"},
     {},
     "",
     ""},
    {"SymboleOhneGrossKleinDirektivenMit",
     {"{$DEFINE  abc }", "{$IFDEF ABC}", "x", "{$endif}", "y", "{$ENDIF}", "{$ifdef Q}", "z"},
     {},
     "",
     {"0010000{$DEFINE  abc }", "0010001{$IFDEF ABC}", "0010002x", "0010003{$endif}",
      "0010004y", "0010005{$ENDIF}", "0010006{$ifdef Q}", "0010007z"},
     {},
     "",
     ""},
    {"DefineMitKommentarNachKlammerZaehltNicht",
     {"{$DEFINE A} // an", "{$IFDEF A}", "x", "{$ENDIF}"},
     {},
     "",
     {"0010000{$DEFINE A} // an", "0010001// {$IFDEF A}", "0010002// x", "0010003{$ENDIF}"},
     {},
     "",
     ""},
    {"ZweiIfdefInnereEntscheidet",
     {"{$DEFINE A}", "{$IFDEF B}", "{$IFDEF A}", "x", "{$ENDIF}", "y", "{$ENDIF}", "z"},
     {},
     "",
     {"0010000{$DEFINE A}", "0010001// {$IFDEF B}", "0010002{$IFDEF A}", "0010003x",
      "0010004{$ENDIF}", "0010005y", "0010006{$ENDIF}", "0010007z"},
     {},
     "",
     ""},
    {"ZweiIfdefInnereFalsch",
     {"{$DEFINE A}", "{$IFDEF A}", "{$IFDEF B}", "x", "{$ENDIF}", "y"},
     {},
     "",
     {"0010000{$DEFINE A}", "0010001{$IFDEF A}", "0010002// {$IFDEF B}", "0010003// x",
      "0010004{$ENDIF}", "0010005y"},
     {},
     "",
     ""},
    {"DefineImUebersprungenenBereichWirkungslos",
     {"{$IFDEF B}", "{$DEFINE C}", "{$ENDIF}", "{$IFDEF C}", "x", "{$ENDIF}"},
     {},
     "",
     {"0010000// {$IFDEF B}", "0010001// {$DEFINE C}", "0010002{$ENDIF}", "0010003// {$IFDEF C}",
      "0010004// x", "0010005{$ENDIF}"},
     {},
     "",
     ""},
    {"OffenerSchalterNurMeldung",
     {"{$IFDEF B}", "x"},
     {},
     "",
     {"0010000// {$IFDEF B}", "0010001// x"},
     {kOffenQuelle},
     "",
     ""},
    {"IncludeEingefuegt",
     {"a", "{$I uart.inc}", "b"},
     {{"uart.inc", {"  u1", "u2\t"}}},
     "",
     {"0010000a", "0010001{$I uart.inc}", "0020000u1", "0020001u2", "0010002b"},
     {},
     "",
     ""},
    {"IncludeMitBackslashUndGrossKlein",
     {"{$I Lib\\UART.INC}"},
     {{"lib/uart.inc", {"u"}}},
     "",
     {"0010000{$I Lib\\UART.INC}", "0020000u"},
     {},
     "",
     ""},
    {"IncludeMitZweitemLeerzeichenFehlt",
     {"{$I  uart.inc}", "b"},
     {{"uart.inc", {"u"}}},
     "",
     {"0010000{$I  uart.inc}", "0010001b"},
     {},
     kModulErzeugen,
     "INCLUDE-Dateien < uart.inc> konnte nicht gefunden werden"},
    {"IncludeOhneNamenTrifftKeinenOrdner",
     {"{$I }"},
     {},
     "",
     {"0010000{$I }"},
     {},
     kModulErzeugen,
     "INCLUDE-Dateien <> konnte nicht gefunden werden"},
    {"NachFehlendemIncludeNichtEingefuegt",
     {"{$I fehlt.inc}", "{$I uart.inc}", "b"},
     {{"uart.inc", {"u"}}},
     "",
     {"0010000{$I fehlt.inc}", "0010001{$I uart.inc}", "0010002b"},
     {},
     kModulErzeugen,
     "INCLUDE-Dateien <fehlt.inc> konnte nicht gefunden werden"},
    {"SymbolAusFrueheremInclude",
     {"{$I def.inc}", "{$IFDEF UART}", "x", "{$ENDIF}"},
     {{"def.inc", {"{$DEFINE Uart}"}}},
     "",
     {"0010000{$I def.inc}", "0020000{$DEFINE Uart}", "0010001{$IFDEF UART}", "0010002x",
      "0010003{$ENDIF}"},
     {},
     "",
     ""},
    {"IncludeSchalterJeDateiUndOhneVerschachtelung",
     {"{$IFDEF X}", "{$I a.inc}", "{$ENDIF}", "{$I b.inc}", "{$I c.inc}"},
     {{"a.inc", {"nie"}}, {"b.inc", {"{$IFDEF X}", "{$I a.inc}"}}, {"c.inc", {"c"}}},
     "",
     {"0010000// {$IFDEF X}", "0010001// {$I a.inc}", "0010002{$ENDIF}", "0010003{$I b.inc}",
      "0020000// {$IFDEF X}", "0020001// {$I a.inc}", "0010004{$I c.inc}", "0030000c"},
     {kOffenInclude},
     "",
     ""},
    {"DebuggerZeilen",
     {"BEGIN", "", "b", "", "", "", "", "", "", "", "", "", "", ""},
     {},
     "acccbbbbbbbcc",  // line 12 (index 11) marked, index 13 has no mark
     {"0010000BEGIN", "0010001dbg(1,2);", "0010002b", "0010003dbg(1,4);", "0010004", "0010005",
      "0010006", "0010007", "0010008", "0010009", "0010010", "0010011dbg(1,12);",
      "0010012dbg(1,13);", "0010013"},
     {kDbgAktiviert, kDbgFehler, kDbgAktiviert, kDbgAktiviert, kDbgAktiviert},
     "",
     ""},
};

// One compiler serves every case, so the folder, host, error and include table are reset each
// time. Otherwise registration numbers would not restart at 2.
TEST_F(PreCompilerTest, Faelle) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    host = test::Test_Host{};
    host.einstellungen.source_path = ordner;
    host.einstellungen.source_name = "prog";
    // The debugger is enabled only for cases that give marks.
    host.einstellungen.DBG_aktiv = !f.debug_zeilen.empty();
    host.einstellungen.Debug_Zeilen = f.debug_zeilen;
    fehler = Fehler_class{};
    compiler->INCLUDE_Dateien_schliessen();
    for (const auto& [name, zeilen] : f.includes) Schreiben(name, zeilen);

    EXPECT_EQ(Lauf(f.haupt), f.pre);
    // Quelltext_Liste keeps the source exactly as read, untrimmed, unlike PRE_Liste.
    EXPECT_EQ(compiler->Quelltext_Liste, f.haupt);
    EXPECT_EQ(host.texte(), f.meldungen);
    if (f.fehler_modul.empty())
      EXPECT_FALSE(fehler.Fehler_vorhanden) << fehler.Fehlertext;
    else
      Fehler_erwartet(f.fehler_modul, f.fehler_text);
  }
}

// A marked empty line stops the program only inside a statement part. A
// mark in a declaration part, between routines, in an ASM block, in a
// comment, behind the program's end or switched off by conditional
// compilation is an error at its line, saying why; inside the main
// program, a procedure, a function or an interrupt routine the call of dbg
// is planted as before.
TEST_F(PreCompilerTest, DebuggerMarkenNurWoDasProgrammAnhaltenKann) {
  // The trailing numbers are one-based line numbers; the mark for line n sits at index n-1 of
  // Debug_Zeilen.
  const Zeilen quelle = {
      "PROGRAM M;",                      // 1
      "DEVICE = ATMEGA8;",               // 2
      "VAR",                             // 3
      "  B : BYTE;",                     // 4
      "",                                // 5  VAR
      "CONST",                           // 6
      "  K : BYTE = 3;",                 // 7
      "",                                // 8  CONST
      "PROCEDURE Tu;",                   // 9
      "VAR",                             // 10
      "  X : BYTE;",                     // 11
      "",                                // 12 the procedure's VAR
      "BEGIN",                           // 13
      "",                                // 14 procedure body
      "  ASM;",                          // 15
      "",                                // 16 ASM block
      "    nop ; end begin",             // 17
      "  ENDASM;",                       // 18
      "END Tu;",                         // 19
      "",                                // 20 between routines
      "FUNCTION F : BYTE;",              // 21
      "BEGIN",                           // 22
      "",                                // 23 function body
      "  RESULT := 1;",                  // 24
      "END F;",                          // 25
      "ISR_LISTE(17, 'OVF0addr', 'ZEIT', 'Timer 0');",  // 26
      "ISR Zeit;",                       // 27
      "BEGIN",                           // 28
      "",                                // 29 interrupt routine
      "END Zeit;",                       // 30
      "BEGIN",                           // 31
      "  B := 1; { ein Kommentar",       // 32
      "",                                // 33 in the comment
      "  } LOOP",                        // 34
      "",                                // 35 main program
      "{$IFDEF NIE}",                    // 36
      "",                                // 37 switched off
      "{$ENDIF}",                        // 38
      "  ENDLOOP;",                      // 39
      "END M.",                          // 40
      "",                                // 41 behind the end
  };
  // Shared reason for marks in declaration parts and between routines.
  const std::string nicht = "nicht zwischen BEGIN und END";
  const struct {
    int32_t zeile;
    std::string grund;  // empty: the call is planted
  } faelle[] = {
      {5, nicht},
      {8, nicht},
      {12, nicht},
      {14, ""},
      {16, "in einem ASM-Block"},
      {20, nicht},
      {23, ""},
      {29, ""},
      {33, "in einem Kommentar"},
      {35, ""},
      {37, "durch einen Compilerschalter abgeschaltet"},
      {41, "hinter dem Programmende"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.zeile);
    fehler = Fehler_class{};
    host = test::Test_Host{};
    host.einstellungen.source_path = ordner;
    host.einstellungen.source_name = "prog";
    host.einstellungen.DBG_aktiv = true;
    // All 'a' with a single 'c', so exactly one line is marked per run.
    host.einstellungen.Debug_Zeilen = std::string(quelle.size(), 'a');
    host.einstellungen.Debug_Zeilen[static_cast<std::size_t>(f.zeile) - 1] = 'c';
    const Zeilen& pre = Lauf(quelle);
    const std::string aufruf = "dbg(1," + std::to_string(f.zeile) + ");";
    // The dbg call appears in the output line even when the mark is rejected, so this check holds
    // for every case.
    EXPECT_NE(pre.at(static_cast<std::size_t>(f.zeile) - 1).find(aufruf), std::string::npos);
    if (f.grund.empty()) {
      EXPECT_FALSE(fehler.Fehler_vorhanden) << fehler.Fehlertext;
      continue;
    }
    ASSERT_TRUE(fehler.Fehler_vorhanden);
    EXPECT_EQ(fehler.Modul, kModulDebugger);
    EXPECT_EQ(fehler.Fehlertext,
              "An der markierten Zeile " + std::to_string(f.zeile) + " haelt das Programm nie an (" + f.grund + ")");
    // Rejected marks are reported at a position: file 1, zero-based line, e.g. mark 5 gives Zeile
    // 4.
    EXPECT_EQ(fehler.Datei_Index, 1);
    EXPECT_EQ(fehler.Zeile, f.zeile - 1);
    EXPECT_EQ(fehler.Spalte, 1);
  }
}

// An include line inside an include file is an error at that line, not a
// comment: nothing is left out without a word. Switched off, it is ignored.
TEST_F(PreCompilerTest, IncludeInIncludeDateiIstFehlerAnDerZeile) {
  Schreiben("a.inc", {"x", "  {$I b.inc}", "{$IFDEF NIE}", "{$I c.inc}", "{$ENDIF}"});
  Schreiben("b.inc", {"y"});
  const Zeilen& pre = Lauf({"{$I a.inc}", "z"});
  EXPECT_EQ(pre, (Zeilen{"0010000{$I a.inc}", "0020000x", "0020001{$I b.inc}", "0020002// {$IFDEF NIE}",
                         "0020003// {$I c.inc}", "0020004{$ENDIF}", "0010001z"}));
  ASSERT_TRUE(fehler.Fehler_vorhanden);
  EXPECT_EQ(fehler.Modul, kModulEinlesen);
  EXPECT_EQ(fehler.Fehlertext,
            "In einer INCLUDE-Datei darf keine weitere INCLUDE-Datei eingebunden werden ({$I b.inc})");
  EXPECT_EQ(fehler.Datei_Index, 2);
  EXPECT_EQ(fehler.Zeile, 1);
  EXPECT_EQ(fehler.Spalte, 1);
  // The counter includes the main file as 1, so 2 means only a.inc was registered.
  EXPECT_EQ(compiler->INCLUDE_zaehler, 2) << "b.inc is not registered";
}

// A directive without its closing brace is reported at its line: the brace
// would otherwise comment out everything after it, and "{$I a.inc" read the
// file "a.in". A directive that does not act where it stands (a {$DEFINE or
// {$I in a switched-off region) is not looked at, as before.
TEST_F(PreCompilerTest, NichtAbgeschlosseneAnweisungIstFehlerAnDerZeile) {
  // zeile is the directive as it appears in the message, after trimming. datei and index are the
  // expected file and zero-based line.
  struct Anweisungsfall {
    Zeilen haupt;
    std::map<std::string, Zeilen> includes;
    std::string modul, zeile;
    int32_t datei, index;
  };
  const std::string kSchalter = "Compiler/Compilerschalter_auswerten";
  const std::string kInclude = "Compiler/INC_Anweisung_auswerten";
  // The first case puts an "a.in" next to "a.inc" to show the unclosed include reads neither. In
  // the fifth, the unclosed DEFINE and {$I} sit in a switched-off region and are passed over, so
  // only the {$ENDIF at index 3 is reported. The last shows trailing spaces are trimmed before the
  // directive is quoted.
  const Anweisungsfall faelle[] = {
      {{"{$I a.inc", "x"}, {{"a.in", {"falsch"}}, {"a.inc", {"richtig"}}}, kInclude, "{$I a.inc", 1, 0},
      {{"x", "{$DEFINE A"}, {}, kSchalter, "{$DEFINE A", 1, 1},
      {{"{$IFDEF A", "x", "{$ENDIF}"}, {}, kSchalter, "{$IFDEF A", 1, 0},
      {{"{$IFDEF A}", "x", "{$ELSE", "y", "{$ENDIF}"}, {}, kSchalter, "{$ELSE", 1, 2},
      {{"{$IFDEF A}", "{$DEFINE B", "{$I b.inc", "{$ENDIF", "y"}, {}, kSchalter, "{$ENDIF", 1, 3},
      {{"{$I a.inc}"}, {{"a.inc", {"a", "{$IFDEF A}", "{$ENDIF  "}}}, kSchalter, "{$ENDIF", 2, 2},
  };
  for (const Anweisungsfall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    fehler = Fehler_class{};
    compiler->INCLUDE_Dateien_schliessen();
    for (const auto& [name, zeilen] : f.includes) Schreiben(name, zeilen);
    Lauf(f.haupt);
    ASSERT_TRUE(fehler.Fehler_vorhanden);
    EXPECT_EQ(fehler.Modul, f.modul);
    EXPECT_EQ(fehler.Fehlertext, "Die Compileranweisung <" + f.zeile + "> ist nicht mit } abgeschlossen");
    EXPECT_EQ(fehler.Datei_Index, f.datei);
    EXPECT_EQ(fehler.Zeile, f.index);
    EXPECT_EQ(fehler.Spalte, 1);
    // No include is read in the unclosed cases, so the counter equals the file index of the
    // failing line: 1 for the main file, 2 when a.inc was read first.
    EXPECT_EQ(compiler->INCLUDE_zaehler, f.datei) << "no file is read for an unclosed include";
  }

  // Closed directives, a brace after the directive's own and words that
  // only begin like a directive stay as they were.
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  fehler = Fehler_class{};
  compiler->INCLUDE_Dateien_schliessen();
  // "{$ELSEWHERE" only begins like {$ELSE}, so its missing brace is not reported.
  Lauf({"{$DEFINE A} // an", "{$ELSEWHERE", "{$ENDIF}", "{$IFDEF A}", "{$ENDIF}"});
  EXPECT_FALSE(fehler.Fehler_vorhanden) << fehler.Fehlertext;
}

// Three spellings of uart.inc resolve to one entry, 2. It is spliced each time with file index
// 002, and the host loads and shows it only once.
TEST_F(PreCompilerTest, EineDateiUnterMehrerenSchreibweisenIstEinEintrag) {
  Schreiben("uart.inc", {"u"});
  Schreiben("lib/x.inc", {"x"});
  const Zeilen& pre =
      Lauf({"{$I uart.inc}", "{$I ./UART.INC}", "{$I lib\\..\\Uart.inc}", "{$I lib/x.inc}"});
  EXPECT_EQ(pre, (Zeilen{"0010000{$I uart.inc}", "0020000u", "0010001{$I ./UART.INC}",
                         "0020000u", "0010002{$I lib\\..\\Uart.inc}", "0020000u",
                         "0010003{$I lib/x.inc}", "0030000x"}));
  EXPECT_FALSE(fehler.Fehler_vorhanden);
  EXPECT_EQ(compiler->INCLUDE_zaehler, 3);
  EXPECT_EQ(host.geladen, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(host.angezeigt, (std::vector<int32_t>{2, 3}));
  const INCLUDE_RECORD& e = compiler->INCLUDE_ARR[2];
  EXPECT_EQ(e.Name, "uart.inc");
  EXPECT_EQ(e.Ordner, ordner);
  EXPECT_TRUE(e.Geladen && e.Tab_angezeigt);

  // Lookup ignores case and slash direction and returns the entry index. 0 means not found, as for
  // the folder name "lib".
  EXPECT_EQ(compiler->INC_Eintrag_suchen("UART.inc"), 2);
  EXPECT_EQ(compiler->INC_Eintrag_suchen("LIB\\X.INC"), 3);
  EXPECT_EQ(compiler->INC_Eintrag_suchen("lib"), 0);
  // The main file's path is the plain joined path, while include paths are resolved. Index 0 and
  // indices past the counter give an empty path.
  EXPECT_EQ(compiler->Datei_Pfad(1), ordner / "prog.pas");
  EXPECT_EQ(compiler->Datei_Pfad(2), plattform::Aufgeloester_Pfad(ordner / "uart.inc"));
  EXPECT_EQ(compiler->Datei_Pfad(3), plattform::Aufgeloester_Pfad(ordner / "lib/x.inc"));
  EXPECT_EQ(compiler->Datei_Pfad(4), fs::path());
  EXPECT_EQ(compiler->Datei_Pfad(0), fs::path());
}

// Entries persist across runs until INCLUDE_Dateien_schliessen, but contents are reread every
// time.
TEST_F(PreCompilerTest, IncludeTabelleBleibtUeberLaeufeBisZumSchliessen) {
  Schreiben("uart.inc", {"u"});
  Lauf({"{$I uart.inc}"});
  Schreiben("uart.inc", {"neu"});  // include files are always read from disk
  EXPECT_EQ(Lauf({"{$I uart.inc}"}), (Zeilen{"0010000{$I uart.inc}", "0020000neu"}));
  EXPECT_EQ(host.geladen, (std::vector<int32_t>{2}));

  // A hidden tab is shown again on the next run without the file being loaded again.
  compiler->INCLUDE_ARR[2].Tab_angezeigt = false;  // the user hid the tab
  Lauf({"{$I uart.inc}"});
  EXPECT_EQ(host.geladen, (std::vector<int32_t>{2}));
  EXPECT_EQ(host.angezeigt, (std::vector<int32_t>{2, 2}));

  // A registered name that no longer resolves is still found by its text.
  fs::remove(ordner / "uart.inc");
  EXPECT_EQ(compiler->INC_Eintrag_suchen("uart.inc"), 2);
  EXPECT_EQ(compiler->INC_Eintrag_suchen("UART.INC"), 0);
  Lauf({"{$I uart.inc}"});
  Fehler_erwartet(kModulEinlesen, "INCLUDE-Dateien <uart.inc> konnte nicht gefunden werden");

  // Closing resets the counter to the main file alone and clears the entries, so lookup and
  // Datei_Pfad find nothing.
  compiler->INCLUDE_Dateien_schliessen();
  EXPECT_EQ(compiler->INCLUDE_zaehler, 1);
  EXPECT_EQ(compiler->INCLUDE_ARR[2].Name, "");
  EXPECT_EQ(compiler->INC_Eintrag_suchen("uart.inc"), 0);
  EXPECT_EQ(compiler->Datei_Pfad(2), fs::path());
}

// inc1 to inc25 take entries 2 to 26. inc26 exceeds the limit of 25, and the counter stays at 26.
TEST_F(PreCompilerTest, SechsundzwanzigsteIncludeDatei) {
  Zeilen haupt;
  for (int i = 1; i <= 26; ++i) {
    const std::string name = "inc" + std::to_string(i) + ".inc";
    Schreiben(name, {"i" + std::to_string(i)});
    haupt.push_back("{$I " + name + "}");
  }
  haupt.push_back("{$I inc3.inc}");  // registered already: still no splice after the error
  const Zeilen& pre = Lauf(haupt);
  Fehler_erwartet(kModulErzeugen, "maximale Anzahl der INCLUDE-Dateien (25) ueberschritten");
  EXPECT_EQ(compiler->INCLUDE_zaehler, 26);
  // 27 main lines plus the 25 spliced single-line includes gives 52.
  ASSERT_EQ(pre.size(), 26u * 2u - 1u + 1u);
  // The last spliced line comes from entry 26. After the error, inc26 and the already known inc3
  // are kept as lines only.
  EXPECT_EQ(pre[49], "0260000i25");
  EXPECT_EQ(pre[50], "0010025{$I inc26.inc}");
  EXPECT_EQ(pre[51], "0010026{$I inc3.inc}");
  EXPECT_EQ(host.geladen.size(), 25u);
  EXPECT_EQ(host.geladen.back(), 26);
}

// Line indices have four digits, so 10000 lines (0 to 9999) fit and 10001 are rejected.
TEST_F(PreCompilerTest, HoechstensZehntausendZeilenJeDatei) {
  struct Grenzfall {
    std::size_t haupt, include;
    std::string modul, text;
  };
  const Grenzfall faelle[] = {
      {10000, 10, "", ""},
      {9999, 10000, "", ""},
      {10001, 10, kModulStart, Zu_lang((ordner / "prog.pas").string())},
      {10, 10001, kModulEinlesen, Zu_lang("gross.inc")},
  };
  for (const Grenzfall& g : faelle) {
    SCOPED_TRACE(std::to_string(g.haupt) + "/" + std::to_string(g.include));
    fehler = Fehler_class{};
    // A failed start leaves PRE_Liste as it was, so it is cleared for pre.empty() to prove
    // anything.
    compiler->PRE_Liste.clear();
    Schreiben("gross.inc", Durchnummeriert(g.include));
    Zeilen haupt = Durchnummeriert(g.haupt);
    haupt[0] = "{$I gross.inc}";
    const Zeilen& pre = Lauf(haupt);
    if (g.modul.empty()) {
      EXPECT_FALSE(fehler.Fehler_vorhanden) << fehler.Fehlertext;
      ASSERT_EQ(pre.size(), g.haupt + g.include);
      EXPECT_EQ(pre.back(), "001" + std::to_string(g.haupt - 1) + "x := " +
                                std::to_string(g.haupt - 1) + ";");
      if (g.include == 10000) {
        EXPECT_EQ(pre[g.include], "0029999x := 9999;");
      }
    } else {
      Fehler_erwartet(g.modul, g.text);
      if (g.modul == kModulStart) {
        EXPECT_TRUE(pre.empty());
      } else {
        // An include that is too long is skipped, and the main file's lines still come through.
        EXPECT_EQ(pre.size(), g.haupt);  // the include is not spliced in
      }
    }
  }
}

// 20,000 lines, the include's in the middle of the main file's. How fast
// this runs is measured by the compile benchmark (bench/compile).
TEST_F(PreCompilerTest, ZwanzigtausendZeilen) {
  Zeilen include = Durchnummeriert(10000);
  Zeilen haupt = Durchnummeriert(10000);
  haupt[5000] = "{$I gross.inc}";
  Schreiben("gross.inc", include);
  Schreiben("prog.pas", haupt);
  compiler->Start_PreCompiler();
  EXPECT_FALSE(fehler.Fehler_vorhanden);
  ASSERT_EQ(compiler->PRE_Liste.size(), 20000u);
  EXPECT_EQ(compiler->PRE_Liste[5000], "0015000{$I gross.inc}");
  EXPECT_EQ(compiler->PRE_Liste[5001], "0020000x := 0;");
  EXPECT_EQ(compiler->PRE_Liste[15000], "0029999x := 9999;");
  EXPECT_EQ(compiler->PRE_Liste[15001], "0015001x := 5001;");
  EXPECT_EQ(compiler->PRE_Liste.back(), "0019999x := 9999;");
}

// prog.def lists each symbol once, in the spelling of its first DEFINE ("Alpha", not "ALPHA"),
// with the include's symbols among them, in sorted order.
TEST_F(PreCompilerTest, LogDateienMitUndOhneLog) {
  Schreiben("uart.inc", {"{$DEFINE beta}"});
  const Zeilen haupt{"{$DEFINE zeta}", "{$DEFINE Alpha}", "{$I uart.inc}", "{$DEFINE ALPHA}",
                     "{$I fehlt.inc}", "end."};
  host.einstellungen.LOG_Dateien_erzeugen = true;
  const Zeilen pre = Lauf(haupt);
  EXPECT_TRUE(fehler.Fehler_vorhanden);  // written also after an include error
  EXPECT_EQ(Inhalt("prog.pre"),
            "0010000{$DEFINE zeta}\n0010001{$DEFINE Alpha}\n0010002{$I uart.inc}\n"
            "0020000{$DEFINE beta}\n0010003{$DEFINE ALPHA}\n0010004{$I fehlt.inc}\n0010005end.\n");
  EXPECT_EQ(Inhalt("prog.def"), "Alpha\nbeta\nzeta\n");

  // With logging off, log files left by the run before are removed. The next run then finds none
  // to remove.
  host.einstellungen.LOG_Dateien_erzeugen = false;
  Lauf(haupt);
  EXPECT_FALSE(fs::exists(ordner / "prog.pre"));
  EXPECT_FALSE(fs::exists(ordner / "prog.def"));
  Lauf(haupt);  // nothing to delete: no harm
  EXPECT_FALSE(fs::exists(ordner / "prog.pre"));
}

// In all three failures the old log files, PRE_Liste and host lines stay as they were.
TEST_F(PreCompilerTest, FehlendeOderUnlesbareQuelldatei) {
  Schreiben("prog.pre", {"alt"});
  Schreiben("prog.def", {"ALT"});
  compiler->PRE_Liste = {"0010000alt"};
  const std::string text = "Quelldatei:" + (ordner / "prog.pas").string();

  compiler->Start_PreCompiler();  // no file at all
  Fehler_erwartet(kModulStart, text + " nicht vorhanden");

  fehler = Fehler_class{};
  fs::create_directories(ordner / "prog.pas");  // a folder of that name
  compiler->Start_PreCompiler();
  Fehler_erwartet(kModulStart, text + " ist ein Ordner und keine Datei");
  fs::remove(ordner / "prog.pas");

  Schreiben("prog.pas", {"x"});
  fs::permissions(ordner / "prog.pas", fs::perms::none);
  // Some processes can still open a file with no permissions, in which case the unreadable case
  // cannot be produced.
  if (std::ifstream(ordner / "prog.pas").is_open()) {
    std::cout << "[ INFO ] file permissions are not enforced; unreadable case skipped (tivc tests run it)\n";
  } else {
    fehler = Fehler_class{};
    compiler->Start_PreCompiler();
    Fehler_erwartet(kModulStart, text + " kann nicht gelesen werden (keine Berechtigung)");
  }

  EXPECT_EQ(Inhalt("prog.pre"), "alt\n");
  EXPECT_EQ(Inhalt("prog.def"), "ALT\n");
  EXPECT_EQ(compiler->PRE_Liste, Zeilen{"0010000alt"});
  EXPECT_TRUE(host.zeilen.empty());
}

// The main file is found although its name on disk differs in case from source_name.
TEST_F(PreCompilerTest, HauptdateiMitAbweichenderGrossKleinschreibung) {
  Schreiben("PROG.PAS", {"program x;"});
  compiler->Start_PreCompiler();
  EXPECT_FALSE(fehler.Fehler_vorhanden);
  EXPECT_EQ(compiler->PRE_Liste, Zeilen{"0010000program x;"});
}

// Padding only lengthens: a longer input is kept whole, and an empty one becomes all zeros.
TEST(PreHilfen, NullenVoranstellenUndZeileTrimmen) {
  const std::pair<std::pair<std::string, std::size_t>, std::string> nullen[] = {
      {{"7", 3}, "007"}, {{"12", 4}, "0012"}, {{"12345", 4}, "12345"}, {{"", 3}, "000"}};
  for (const auto& [ein, aus] : nullen) {
    std::string t = ein.first;
    Nullen_voranstellen(t, ein.second);
    EXPECT_EQ(t, aus);
  }
  const std::pair<std::string, std::string> trimmen[] = {
      {" \t a  b \r\x01", "a  b"},
      {"\xA0x\xA0", "\xA0x\xA0"},  // Windows-1252 no-break space is not trimmed
      {"\x1F\x20", ""},
      {"", ""},
  };
  // Space, tab, CR and low control characters such as 0x01 and 0x1F are removed from both ends;
  // inner spaces stay.
  for (const auto& [ein, aus] : trimmen) EXPECT_EQ(Zeile_trimmen(ein), aus);
}

}  // namespace
}  // namespace tivora
