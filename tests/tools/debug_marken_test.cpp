#include "tools/debug_marken.h"

#include <gtest/gtest.h>

namespace tivora {
namespace {

TEST(Debug_Marken, RebuildAndToggle) {
  Debug_Marken d;
  d.Debug_Zeilen_eintragen({"PROGRAM P;", "", "   ", "BEGIN", "END P."});
  EXPECT_EQ(d.Debug_Zeilen, "abbaa");

  EXPECT_EQ(d.Umschalten(2), Marken_Klick::markiert);
  EXPECT_EQ(d.Debug_Zeilen, "acbaa");
  EXPECT_EQ(d.Umschalten(2), Marken_Klick::aufgehoben);
  EXPECT_EQ(d.Debug_Zeilen, "abbaa");
  EXPECT_EQ(d.Umschalten(1), Marken_Klick::abgelehnt);
  EXPECT_EQ(d.Debug_Zeilen, "abbaa");
}

TEST(Debug_Marken, ClicksWithoutAnEntryAreIgnored) {
  Debug_Marken d;
  EXPECT_EQ(d.Umschalten(1), Marken_Klick::ignoriert);
  d.Debug_Zeilen_eintragen({"", "\t\r"});
  EXPECT_EQ(d.Debug_Zeilen, "bb");
  EXPECT_EQ(d.Umschalten(0), Marken_Klick::ignoriert);
  EXPECT_EQ(d.Umschalten(3), Marken_Klick::ignoriert);
  EXPECT_EQ(d.Marke(3), Zeilen_Marke::Code);
}

}  // namespace
}  // namespace tivora
