/*
 * Reads table files in which each line begins with a three-letter key and carries its value from
 * the fifth character on. Datensaetze_lesen groups the lines into records, each opened by a BEZ
 * line, and hands every field to a setter supplied by the caller. The other helpers turn values
 * into yes/no flags, letter codes and checked 32-bit integers, and load the file with a message on
 * failure.
 */
#include "tools/datentabelle.h"

#include <charconv>
#include <limits>

#include "platform/textdatei.h"

namespace tivora {

namespace {

constexpr std::size_t kSchluessellaenge = 3;
// The character between key and value is skipped whatever it is. In "PAS ATmega8" the value is
// "ATmega8", while "PAS" and "PAS " have no value.
constexpr std::size_t kWertanfang = 4;  // the fifth character, counted from 0

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<Tabellenzeile> Zeile_zerlegen(std::string_view zeile,
                                            std::span<const std::string_view> schluessel) {
  if (zeile.size() < kSchluessellaenge) return std::nullopt;
  const std::string_view anfang = zeile.substr(0, kSchluessellaenge);
  for (const std::string_view s : schluessel) {
    // Keys match exactly, case included; an unknown key or a line under three characters yields
    // nullopt.
    if (s != anfang) continue;
    Tabellenzeile z;
    z.Schluessel = s;
    z.hat_Wert = zeile.size() > kWertanfang;
    if (z.hat_Wert) z.Wert = zeile.substr(kWertanfang);
    return z;
  }
  return std::nullopt;
}

bool Ja_Nein_lesen(const Tabellenzeile& z) {
  if (!z.hat_Wert) return false;
  // Only the first character is tested, in upper case: "Ja" and "T" give true, but "ja" gives
  // false. A value is never empty here, since hat_Wert needs more than four characters.
  return z.Wert[0] == 'J' || z.Wert[0] == 'T';
}

std::optional<int32_t> Ganzzahl_umwandeln(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  bool negativ = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negativ = text.front() == '-';
    text.remove_prefix(1);
  }
  // Digits only: from_chars would take a second sign itself.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int64_t betrag = 0;
  const char* ende = text.data() + text.size();
  // The value is parsed into 64 bits so that -2147483648 (magnitude 2147483648) still fits before
  // the range check. Trailing characters leave p short of ende and fail.
  const auto [p, fehler] = std::from_chars(text.data(), ende, betrag);
  if (fehler != std::errc() || p != ende) return std::nullopt;
  const int64_t wert = negativ ? -betrag : betrag;
  if (wert < std::numeric_limits<int32_t>::min() || wert > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(wert);
}

int32_t Ganzzahl_lesen(const Tabellenzeile& z, const std::filesystem::path& datei,
                       std::size_t zeilennummer, std::vector<std::string>& meldungen) {
  if (const auto wert = Ganzzahl_umwandeln(z.Wert)) return *wert;
  meldungen.push_back("*** Fehler: Datei <" + datei.string() + "> Zeile " +
                      std::to_string(zeilennummer) + ": der Wert von " + std::string(z.Schluessel) +
                      " (" + std::string(z.Wert) + ") ist keine ganze Zahl, es wird 0 verwendet");
  return 0;
}

int32_t Buchstaben_Code(const Tabellenzeile& z, std::span<const Buchstabe_Wert> codes) {
  if (!z.hat_Wert) return 0;
  for (const Buchstabe_Wert& c : codes) {
    if (c.Buchstabe == z.Wert[0]) return c.Wert;
  }
  return 0;
}

bool Tabellendatei_laden(const std::filesystem::path& pfad, std::vector<std::string>& zeilen,
                         std::vector<std::string>& meldungen) {
  zeilen.clear();
  std::error_code ec;
  // The error_code form does not throw; an error counts as not found.
  if (!std::filesystem::exists(pfad, ec)) {
    meldungen.push_back("*** Fehler: Datei <" + pfad.string() + "> nicht gefunden");
    return false;
  }
  if (!plattform::Textdatei_lesen(pfad, zeilen)) {
    meldungen.push_back("*** Fehler: Datei <" + pfad.string() + "> konnte nicht gelesen werden");
    return false;
  }
  return true;
}

int32_t Datensaetze_lesen(const std::vector<std::string>& zeilen,
                          std::span<const std::string_view> schluessel, int32_t max_datensaetze,
                          const Feld_setzen& feld_setzen) {
  int32_t anzahl = 0;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const auto z = Zeile_zerlegen(zeilen[i], schluessel);
    if (!z) continue;
    if (z->Schluessel == "END") break;
    if (z->Schluessel == "BEZ") {
      // With a limit of 99, the 100th BEZ stops reading, so that record and all later lines are
      // dropped.
      if (anzahl == max_datensaetze) break;  // one record too many ends the reading
      ++anzahl;
      // Line numbers passed on count from 1, for messages.
      feld_setzen(anzahl, *z, i + 1);
      continue;
    }
    // Key lines before the first BEZ belong to no record.
    if (anzahl == 0 || !z->hat_Wert) continue;
    feld_setzen(anzahl, *z, i + 1);
  }
  return anzahl;
}

}  // namespace tivora
