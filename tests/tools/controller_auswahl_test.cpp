/*
 * Checks that `Controller_Auswahl` selects only records that were read and notifies each
 * registered observer of every selection attempt until it unregisters.
 */
#include "tools/controller_auswahl.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/kompilieren.h"

namespace tivora {
namespace {

TEST(Controller_Auswahl, SelectsOnlyRecordsThatWereRead) {
  Controller_Tabelle leer;
  Controller_Auswahl a(leer);
  a.Waehlen(0, Auswahl_Grund::Benutzer);
  EXPECT_EQ(a.Index(), -1);
  EXPECT_EQ(a.Gewaehlt(), nullptr);

  Controller_Tabelle t = test::Geladene_Controller_Tabelle();
  Controller_Auswahl b(t);
  std::vector<Auswahl_Grund> gesehen;
  const int32_t id = b.Beobachter_anmelden([&](Auswahl_Grund g) { gesehen.push_back(g); });
  // The index is 0-based, while the table's records start at 1, so `ATMEGA_Anzahl - 1` selects the
  // last record.
  b.Waehlen(t.ATMEGA_Anzahl - 1, Auswahl_Grund::Programm);
  ASSERT_NE(b.Gewaehlt(), nullptr);
  EXPECT_EQ(b.Gewaehlt()->PAS, t.ATMEGA_Array[static_cast<std::size_t>(t.ATMEGA_Anzahl)].PAS);
  // One past the last record clears the selection but still notifies, which is why `Benutzer`
  // appears among the seen reasons.
  b.Waehlen(t.ATMEGA_Anzahl, Auswahl_Grund::Benutzer);
  EXPECT_EQ(b.Gewaehlt(), nullptr);
  b.Beobachter_abmelden(id);
  b.Waehlen(0, Auswahl_Grund::Signatur);
  EXPECT_EQ(gesehen, (std::vector<Auswahl_Grund>{Auswahl_Grund::Programm, Auswahl_Grund::Benutzer}));
}

}  // namespace
}  // namespace tivora
