#include "compiler/frontend/fehler.h"

#include "compiler/frontend/host.h"

namespace tivora {

void Fehler_class::Fehler_eintragen(std::string_view modul, std::string_view text,
                                    int32_t datei, int32_t zeile, int32_t spalte) {
  if (Fehler_vorhanden) return;
  Fehler_vorhanden = true;
  Modul = modul;
  Fehlertext = text;
  Datei_Index = datei;
  Zeile = zeile;
  Spalte = spalte;
}

std::string Spaltenmarke(int32_t spalte) {
  std::string marke;
  if (spalte > 1) marke.assign(static_cast<std::size_t>(spalte - 1), '-');
  marke += '|';
  return marke;
}

void Fehler_class::Fehler_anzeigen(Compiler_Host& host) const {
  host.Meldung_ausgeben("*** Fehler im Modul: " + Modul, FARBE_ROT);
  host.Meldung_ausgeben("*** Fehlertext: " + Fehlertext, FARBE_ROT);
  // An error without a place in the sources (a file that cannot be read,
  // for one) has no line to show and nothing to mark.
  if (Datei_Index == 0) return;
  host.Zeile_hinzufuegen(" ");
  const std::string zeile = host.Fehlerstelle_anzeigen(Datei_Index, Zeile);
  host.Meldung_ausgeben(zeile, FARBE_ROT);
  // The column counts from the line's first non-blank character; the marker
  // keeps the line's indentation so that it stands under the token.
  const std::size_t einzug = zeile.find_first_not_of(" \t");
  const std::string vorsatz = zeile.substr(0, einzug == std::string::npos ? 0 : einzug);
  host.Meldung_ausgeben(vorsatz + Spaltenmarke(Spalte), FARBE_DUNKELROT);
}

}  // namespace tivora
