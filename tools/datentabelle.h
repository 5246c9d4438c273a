// Line syntax shared by the data tables (controller table, programmer table,
// board table).
//
// Each line of a table holds one key and its value. A line begins with a key
// when its first three characters are that key, compared exactly (the keys are
// upper case; the same letters in lower case are no key). The fourth character
// separates key and value and is not examined. The value is the text from the
// fifth character to the end of the line, unchanged. A line of four characters
// or fewer carries no value; every reading leaves its field unchanged then.
// Lines that begin with none of a table's keys are ignored, so comment lines
// and blank lines need no marker.
#pragma once

#include "platform/zeichen.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {

// A line split into its key and its value.
struct Tabellenzeile {
  std::string_view Schluessel;  // the key found at the start of the line
  std::string_view Wert;        // from the fifth character on; empty without value
  bool hat_Wert = false;        // the line is longer than four characters
};

// Splits a line when it begins with one of the keys (tested in the given
// order); nullopt when it begins with none of them. The views point into
// `zeile` and the key list.
std::optional<Tabellenzeile> Zeile_zerlegen(std::string_view zeile,
                                            std::span<const std::string_view> schluessel);

// Yes/no reading: "J" or "T" as first value character is yes; every other
// character, and a line without value, is no.
bool Ja_Nein_lesen(const Tabellenzeile& z);

// A signed decimal whole number of 32 bits: optional blanks, an optional sign,
// digits, optional blanks. nullopt for any other text and on overflow.
std::optional<int32_t> Ganzzahl_umwandeln(std::string_view text);

// Whole-number reading of a key line with value (a line without value leaves
// its field unchanged and is not read). A value that is no whole number gives 0
// and appends a message naming the file, the line (counted from 1) and the
// value to `meldungen`.
int32_t Ganzzahl_lesen(const Tabellenzeile& z, const std::filesystem::path& datei,
                       std::size_t zeilennummer, std::vector<std::string>& meldungen);

// One entry of a letter-code table: the first value character `Buchstabe`
// stands for `Wert`.
struct Buchstabe_Wert {
  char Buchstabe;
  int32_t Wert;
};

// Letter-code reading: the number of the first value character in `codes`,
// 0 for any other character and for a line without value.
int32_t Buchstaben_Code(const Tabellenzeile& z, std::span<const Buchstabe_Wert> codes);

// Loads a table file as lines. A missing file appends
// "*** Fehler: Datei <path> nicht gefunden" to `meldungen`, an unreadable one
// a message of its own; both give false and leave `zeilen` empty.
bool Tabellendatei_laden(const std::filesystem::path& pfad, std::vector<std::string>& zeilen,
                         std::vector<std::string>& meldungen);

// Walks the lines of a table whose records are opened by "BEZ" (controller
// and programmer table), in file order. A BEZ line opens the next record and
// is handed over with the new record's number (from 1), also without value;
// every other key line with value is handed over with the number of the
// record opened last; key lines before the first BEZ and lines without value
// are skipped. "END" ends the walk, and so does the BEZ line that would open
// record `max_datensaetze` + 1. `schluessel` must hold "BEZ" and "END".
// `zeilennummer` counts from 1. Returns the number of records opened.
using Feld_setzen = std::function<void(int32_t datensatz, const Tabellenzeile& z,
                                       std::size_t zeilennummer)>;
int32_t Datensaetze_lesen(const std::vector<std::string>& zeilen,
                          std::span<const std::string_view> schluessel, int32_t max_datensaetze,
                          const Feld_setzen& feld_setzen);

using plattform::Grossbuchstaben;

}  // namespace tivora
