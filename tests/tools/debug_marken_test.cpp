#include "tools/debug_marken.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "compiler/frontend/compiler.h"
#include "platform/temp_ordner.h"
#include "platform/textdatei.h"
#include "tests/test_host.h"

namespace tivora {
namespace {

TEST(Debug_Marken, RebuildAndToggle) {
  Debug_Marken d;
  d.Debug_Zeilen_eintragen({"PROGRAM P;", "BEGIN", "", "   ", "END P."});
  EXPECT_EQ(d.Debug_Zeilen, "aabba");

  EXPECT_EQ(d.Umschalten(3), Marken_Klick::markiert);
  EXPECT_EQ(d.Debug_Zeilen, "aacba");
  EXPECT_EQ(d.Umschalten(3), Marken_Klick::aufgehoben);
  EXPECT_EQ(d.Debug_Zeilen, "aabba");
  EXPECT_EQ(d.Umschalten(1), Marken_Klick::abgelehnt);
  EXPECT_EQ(d.Debug_Zeilen, "aabba");
  EXPECT_EQ(d.Sperrgrund(3), "");
}

// Empty lines where the program cannot stop are not offered: a click is
// refused, and the reason names the place.
TEST(Debug_Marken, EmptyLinesOutsideAStatementPartCannotBeMarked) {
  Debug_Marken d;
  d.Debug_Zeilen_eintragen({"PROGRAM P;", "VAR", "  A : BYTE;", "", "BEGIN", "", "  ASM;", "", "  ENDASM;",
                            "END P.", ""});
  EXPECT_EQ(d.Debug_Zeilen, "aaadabadaad");
  const struct {
    int32_t zeile;
    const char* grund;
  } gesperrt[] = {
      {4, "nicht zwischen BEGIN und END"},
      {8, "in einem ASM-Block"},
      {11, "hinter dem Programmende"},
  };
  for (const auto& g : gesperrt) {
    EXPECT_EQ(d.Umschalten(g.zeile), Marken_Klick::gesperrt) << g.zeile;
    EXPECT_EQ(d.Marke(g.zeile), Zeilen_Marke::Gesperrt) << g.zeile;
    EXPECT_EQ(d.Sperrgrund(g.zeile), g.grund);
  }
  EXPECT_EQ(d.Debug_Zeilen, "aaadabadaad");
  EXPECT_EQ(d.Umschalten(6), Marken_Klick::markiert);
}

// Every line of `quelle` (the program prog.pas in `ordner`) as the gutter
// offers it, and the compile with a mark on just that line: the lines of
// `erwartet` are empty (no reason) or refused for the reason given, every
// other line is code.
void Gutter_und_Compiler_vergleichen(const std::filesystem::path& ordner, const std::vector<std::string>& quelle,
                                     const std::map<int32_t, std::string>& erwartet) {
  ASSERT_TRUE(plattform::Textdatei_schreiben(ordner / "prog.pas", quelle));
  Debug_Marken d;
  d.Debug_Zeilen_eintragen(quelle, INC_Dateien_von_Platte(ordner));

  for (int32_t z = 1; z <= static_cast<int32_t>(quelle.size()); ++z) {
    SCOPED_TRACE(z);
    const auto e = erwartet.find(z);
    if (e == erwartet.end()) {
      EXPECT_EQ(d.Marke(z), Zeilen_Marke::Code);
      continue;
    }
    EXPECT_EQ(d.Marke(z), e->second.empty() ? Zeilen_Marke::Leer : Zeilen_Marke::Gesperrt);
    EXPECT_EQ(d.Sperrgrund(z), e->second);

    // The compile with a mark on just this line.
    test::Test_Host host;
    host.einstellungen.source_path = ordner;
    host.einstellungen.source_name = "prog";
    host.einstellungen.DBG_aktiv = true;
    host.einstellungen.Debug_Zeilen = std::string(quelle.size(), 'a');
    host.einstellungen.Debug_Zeilen[static_cast<std::size_t>(z) - 1] = 'c';
    Fehler_class fehler;
    Compiler_class compiler(fehler, host);
    compiler.Start_PreCompiler();
    if (e->second.empty()) {
      EXPECT_FALSE(fehler.Fehler_vorhanden) << fehler.Fehlertext;
    } else {
      EXPECT_EQ(fehler.Fehlertext,
                "An der markierten Zeile " + std::to_string(z) + " haelt das Programm nie an (" + e->second + ")");
      EXPECT_EQ(fehler.Zeile, z - 1);
    }
  }
}

// The gutter and the compiler decide alike: with the symbols an include
// file defines, "{$IFDEF" regions switched off (whose BEGIN, END and
// braces count for nothing) and an "{$ELSE}", every empty line the gutter
// offers compiles with its mark as a call of dbg, and every one it refuses
// (with the compiler's reason) is refused by the compile at that line. An
// include file on a switched-off line defines nothing.
TEST(Debug_Marken, TheGutterOffersExactlyTheLinesTheCompilerAcceptsAMarkOn) {
  plattform::Temp_Ordner ordner("tivora_marken_");
  ASSERT_TRUE(plattform::Textdatei_schreiben(ordner.pfad() / "schalter.inc", {"{$DEFINE AN}"}));
  const std::vector<std::string> quelle = {
      "PROGRAM P;",          // 1
      "DEVICE = ATMEGA8;",   // 2
      "{$I schalter.inc}",   // 3
      "VAR",                 // 4
      "  A : BYTE;",         // 5
      "",                    // 6  declarations
      "{$IFDEF NIE}",        // 7
      "PROCEDURE Alt;",      // 8
      "BEGIN",               // 9
      "",                    // 10 switched off, in a routine that is not there
      "END Alt;",            // 11
      "{$ENDIF}",            // 12
      "BEGIN",               // 13
      "",                    // 14
      "{$IFDEF AN}",         // 15 defined in the include file
      "",                    // 16
      "{$ELSE}",             // 17
      "",                    // 18 switched off
      "BEGIN",               // 19 switched off: opens nothing
      "{$ENDIF}",            // 20
      "",                    // 21
      "{$IFDEF NIE}",        // 22
      "  A := 1; {",         // 23 switched off: its brace opens no comment
      "{$ENDIF}",            // 24
      "",                    // 25
      "END P.",              // 26
      "",                    // 27 behind the end
  };
  const std::string abgeschaltet = "durch einen Compilerschalter abgeschaltet";
  const std::map<int32_t, std::string> erwartet = {
      {6, "nicht zwischen BEGIN und END"}, {10, abgeschaltet}, {14, ""}, {16, ""}, {18, abgeschaltet},
      {21, ""}, {25, ""}, {27, "hinter dem Programmende"},
  };
  // The include file on a switched-off line is not read: AN stays
  // undefined.
  ASSERT_TRUE(plattform::Textdatei_schreiben(ordner.pfad() / "x.inc", {"{$DEFINE AN}"}));
  const std::vector<std::string> nie_gelesen = {
      "PROGRAM P;",         // 1
      "DEVICE = ATMEGA8;",  // 2
      "{$IFDEF NIE}",       // 3
      "{$I x.inc}",         // 4 switched off
      "{$ENDIF}",           // 5
      "BEGIN",              // 6
      "{$IFDEF AN}",        // 7
      "",                   // 8 switched off
      "{$ENDIF}",           // 9
      "END P.",             // 10
  };
  const std::map<int32_t, std::string> nie_gelesen_erwartet = {{8, abgeschaltet}};

  for (const auto& [programm, marken] : {std::pair{&quelle, &erwartet}, std::pair{&nie_gelesen, &nie_gelesen_erwartet}}) {
    SCOPED_TRACE(programm->at(2));
    Gutter_und_Compiler_vergleichen(ordner.pfad(), *programm, *marken);
  }
}

TEST(Debug_Marken, ClicksWithoutAnEntryAreIgnored) {
  Debug_Marken d;
  EXPECT_EQ(d.Umschalten(1), Marken_Klick::ignoriert);
  d.Debug_Zeilen_eintragen({"BEGIN", "", "\t\r"});
  EXPECT_EQ(d.Debug_Zeilen, "abb");
  EXPECT_EQ(d.Umschalten(0), Marken_Klick::ignoriert);
  EXPECT_EQ(d.Umschalten(4), Marken_Klick::ignoriert);
  EXPECT_EQ(d.Marke(4), Zeilen_Marke::Code);
}

}  // namespace
}  // namespace tivora
