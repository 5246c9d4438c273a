/*
 * Fills the fixed board table from tv_device/board_array.txt. It clears every record, splits each
 * line against the six keys with the shared data-table line reader, and writes each key's value
 * into the record at Board_Anzahl; an IMG line then advances the count. Reading stops at END. A
 * missing or unreadable file only adds an error line, so the loop has no lines and the closing
 * message reports that no boards were read.
 */
#include "ide/kern/board_tabelle.h"

#include <string_view>

#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "tools/datentabelle.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSchluessel[] = {"BEZ", "BEM", "PAS", "DAT", "IMG", "END"};

// Maps a key to its field. Any key other than the first four lands in IMG; this is right only
// because END is handled before this is called.
std::string& Feld(Board_Array_Record& r, std::string_view schluessel) {
  if (schluessel == "BEZ") return r.BEZ;
  if (schluessel == "BEM") return r.BEM;
  if (schluessel == "PAS") return r.PAS;
  if (schluessel == "DAT") return r.DAT;
  return r.IMG;
}

}  // namespace

fs::path Board_Tabelle::Tabellenpfad(const fs::path& datenordner) {
  return datenordner / "tv_device" / "board_array.txt";
}

void Board_Tabelle::Boards_einlesen(const fs::path& datenordner,
                                    std::vector<std::string>& meldungen) {
  Board_Array.fill(Board_Array_Record{});
  Board_Anzahl = 0;

  const fs::path pfad = Tabellenpfad(datenordner);
  std::vector<std::string> zeilen;
  if (!plattform::Datei_existiert(pfad)) {
    meldungen.push_back("*** Fehler: Datei <" + pfad.string() + "> nicht gefunden");
  } else if (!plattform::Textdatei_lesen(pfad, zeilen)) {
    meldungen.push_back("*** Fehler: Datei <" + pfad.string() + "> konnte nicht gelesen werden");
  }

  for (const std::string& zeile : zeilen) {
    const auto z = Zeile_zerlegen(zeile, kSchluessel);
    if (!z) continue;
    if (z->Schluessel == "END") break;
    if (Board_Anzahl == Kapazitaet) continue;  // the table is full
    if (z->hat_Wert) Feld(Board_Array[Board_Anzahl], z->Schluessel) = z->Wert;
    // The count advances on IMG even when the line has no value, so an empty IMG line still closes
    // its record.
    if (z->Schluessel == "IMG") ++Board_Anzahl;
  }

  if (Board_Anzahl < 1) {
    meldungen.push_back("*** Fehler: es wurden keine Boards eingelesen");
  } else {
    meldungen.push_back("... es wurden " + std::to_string(Board_Anzahl) + " Boards eingelesen");
  }
}

}  // namespace tivora
