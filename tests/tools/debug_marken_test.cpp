#include "tools/debug_marken.h"

#include <gtest/gtest.h>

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
