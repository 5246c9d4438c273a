/*
 * Tests Meldungsliste. Each line keeps a stored colour, but the colour used for drawing can differ
 * from it. Palette codes map to colours, and an observer hears each change.
 */
#include "ide/kern/meldungsliste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tivora {
namespace {

TEST(Meldungsliste, ColoursAreKeptFor1001LinesAndDrawnBelow1000) {
  Meldungsliste m;
  for (int i = 0; i < 1002; ++i) m.Meldung_ausgeben("z" + std::to_string(i), FARBE_ROT);
  EXPECT_EQ(m.Zeichenfarbe(999), FARBE_ROT);
  EXPECT_EQ(m.Gespeicherte_Farbe(1000), FARBE_ROT);
  EXPECT_EQ(m.Zeichenfarbe(1000), FARBE_SCHWARZ);
  EXPECT_EQ(m.Gespeicherte_Farbe(1001), FARBE_SCHWARZ);
  EXPECT_EQ(m.Zeichenfarbe(1001), FARBE_SCHWARZ);
}

TEST(Meldungsliste, EmptyingResetsColoursSoPlainLinesAreBlack) {
  Meldungsliste m;
  m.Meldung_ausgeben("a", FARBE_GRUEN);
  m.Meldungen_loeschen();
  // A line added without a colour after emptying the list takes black, not the green of the line
  // before.
  m.Zeile_hinzufuegen("b");
  EXPECT_EQ(m.Anzahl(), 1u);
  EXPECT_EQ(m.Zeichenfarbe(0), FARBE_SCHWARZ);
}

TEST(Meldungsliste, PaletteCodes) {
  Meldungsliste m;
  m.Meldung_ausgeben_Farbcode("acht", 8);
  m.Meldung_ausgeben_Farbcode("dreizehn", 13);
  m.Meldung_ausgeben_Farbcode("null", 0);
  // Code 8 draws its palette value; codes 13 and 0 draw black.
  EXPECT_EQ(m.Zeichenfarbe(0), 0xDC7814u);
  EXPECT_EQ(m.Zeichenfarbe(1), FARBE_SCHWARZ);
  EXPECT_EQ(m.Zeichenfarbe(2), FARBE_SCHWARZ);
  EXPECT_EQ(Palettenfarbe(1), 0x054B58u);
  EXPECT_EQ(Palettenfarbe(12), 0x0A3F8Du);
}

TEST(Meldungsliste, ReplacingTheLastLineKeepsItsColourAndTellsTheView) {
  Meldungsliste m;
  std::vector<Meldungsliste::Aenderung> gesehen;
  m.Beobachter_setzen([&](Meldungsliste::Aenderung a) { gesehen.push_back(a); });
  m.Meldung_ausgeben("... Parser 10%", FARBE_GRUEN);
  m.Letzte_Zeile_ersetzen("... Parser 20%");
  m.Ans_Ende_scrollen();
  EXPECT_EQ(m.Zeile(0), "... Parser 20%");
  EXPECT_EQ(m.Zeichenfarbe(0), FARBE_GRUEN);
  using A = Meldungsliste::Aenderung;
  // The observer hears each call in order: append, replace, then scroll to the end.
  EXPECT_EQ(gesehen, (std::vector<A>{A::angehaengt, A::ersetzt, A::ans_Ende}));
}

}  // namespace
}  // namespace tivora
