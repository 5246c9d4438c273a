/*
 * Checks the Intel-HEX images the assembler wrote against the sizes it reported.
 * Segment_Groessen_lesen takes the Code and EEPROM byte counts from the assembler's output lines.
 * HEX_Text_pruefen validates every record and sums the data bytes. Abbild_pruefen combines
 * reading, the record check and the size range into one message, where an empty string means the
 * image passed. Abbilder_pruefen checks the EEPROM image only after the code image has passed.
 */
#include "compiler/backend/abbild_pruefung.h"

#include <charconv>

#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

// "  Name   :   rest" with that name: the rest, else nothing.
std::optional<std::string_view> Segment_Zeile(std::string_view zeile, std::string_view name) {
  const std::size_t anfang = zeile.find_first_not_of(' ');
  if (anfang == std::string_view::npos || zeile.substr(anfang, name.size()) != name) return std::nullopt;
  zeile.remove_prefix(anfang + name.size());
  const std::size_t doppelpunkt = zeile.find_first_not_of(' ');
  // Spaces may stand between the name and the colon; the returned rest begins right after the
  // colon.
  if (doppelpunkt == std::string_view::npos || zeile[doppelpunkt] != ':') return std::nullopt;
  return zeile.substr(doppelpunkt + 1);
}

// The number right before `ende` at the end of `text` ("(4 bytes)" with
// ende " bytes)").
std::optional<std::size_t> Zahl_vor(std::string_view text, std::string_view ende) {
  if (!text.ends_with(ende)) return std::nullopt;
  text.remove_suffix(ende.size());
  std::size_t anfang = text.size();
  while (anfang > 0 && text[anfang - 1] >= '0' && text[anfang - 1] <= '9') --anfang;
  std::size_t zahl = 0;
  const auto [rest, fehler] = std::from_chars(text.data() + anfang, text.data() + text.size(), zahl);
  if (fehler != std::errc{} || rest != text.data() + text.size()) return std::nullopt;
  return zahl;
}

std::string Zeile_Nr(std::size_t nr) { return "Zeile " + std::to_string(nr); }

}  // namespace

Segment_Groessen Segment_Groessen_lesen(const std::vector<std::string>& ausgabe) {
  Segment_Groessen g;
  for (const std::string& zeile : ausgabe) {
    // A later matching line overrides an earlier one, and a matching line without a number resets
    // the value to nothing.
    if (const auto rest = Segment_Zeile(zeile, "Code")) g.Code_Bytes = Zahl_vor(*rest, " bytes)");
    if (const auto rest = Segment_Zeile(zeile, "EEPROM")) g.EEPROM_Bytes = Zahl_vor(*rest, " bytes");
  }
  return g;
}

HEX_Befund HEX_Text_pruefen(std::string_view text) {
  HEX_Befund b;
  bool ende_gesehen = false;
  std::size_t nr = 0;
  while (!text.empty()) {
    ++nr;
    const std::size_t lf = text.find('\n');
    // Every record, the last one included, must end in '\n'; a trailing CR is stripped afterwards.
    if (lf == std::string_view::npos) {
      b.Fehler = Zeile_Nr(nr) + " ist abgeschnitten";
      return b;
    }
    std::string_view zeile = text.substr(0, lf);
    text.remove_prefix(lf + 1);
    if (zeile.ends_with('\r')) zeile.remove_suffix(1);
    // Any line after the end record fails, an empty one included.
    if (ende_gesehen) {
      b.Fehler = "hinter dem Endsatz folgt noch " + Zeile_Nr(nr);
      return b;
    }
    // ':' and pairs of hex digits: count, address (2), type, data, checksum.
    const std::string kein_satz = Zeile_Nr(nr) + " ist kein gueltiger Intel-HEX-Satz";
    // The minimum of 11 characters is the colon plus five byte pairs, and the length is odd
    // because of the colon.
    if (zeile.size() < 11 || zeile.size() % 2 == 0 || zeile[0] != ':') {
      b.Fehler = kein_satz;
      return b;
    }
    unsigned summe = 0;
    std::size_t bytes[4] = {};
    for (std::size_t i = 1; i < zeile.size(); i += 2) {
      // Because the length is odd, i + 1 always stays inside the line.
      const int hoch = plattform::Hexziffer_Wert(zeile[i]), tief = plattform::Hexziffer_Wert(zeile[i + 1]);
      if (hoch < 0 || tief < 0) {
        b.Fehler = kein_satz;
        return b;
      }
      const unsigned byte = static_cast<unsigned>(hoch * 16 + tief);
      // Only the first four bytes are kept: count, address high, address low and type.
      if (i / 2 < 4) bytes[i / 2] = byte;
      summe += byte;
    }
    const std::size_t anzahl = bytes[0], typ = bytes[3];
    // For example ":00000001FF" has (11-1)/2 = 5 = 0 + 5 bytes, type 1 and count 0; its sum 0x01 +
    // 0xFF = 0x100 passes the checksum test.
    if ((zeile.size() - 1) / 2 != anzahl + 5 || typ > 5 || (typ == 1 && anzahl != 0)) {
      b.Fehler = kein_satz;
      return b;
    }
    if (summe % 256 != 0) {
      b.Fehler = "die Pruefsumme in " + Zeile_Nr(nr) + " stimmt nicht";
      return b;
    }
    // Only type-0 data records count toward the size; address records of types 2 to 5 are accepted
    // but not counted.
    if (typ == 0) b.Daten_Bytes += anzahl;
    if (typ == 1) ende_gesehen = true;
  }
  if (!ende_gesehen) b.Fehler = "der Endsatz fehlt";
  return b;
}

std::string Abbild_pruefen(const std::filesystem::path& datei, const std::filesystem::path& ziel,
                           Abbild_Groesse groesse, bool leer_erlaubt) {
  std::string inhalt;
  if (plattform::Datei_einlesen(datei, inhalt) != plattform::Leseergebnis::gelesen)
    return "Die Datei <" + ziel.string() + "> kann nicht gelesen werden";
  // An allowed empty file passes before any record check.
  if (inhalt.empty() && leer_erlaubt) return {};
  const std::string unvollstaendig = "Die Datei <" + ziel.string() + "> ist nicht vollstaendig geschrieben: ";
  if (inhalt.empty()) return unvollstaendig + "sie ist leer";
  const HEX_Befund b = HEX_Text_pruefen(inhalt);
  if (!b.Fehler.empty()) return unvollstaendig + b.Fehler;
  // If there are too many bytes, the message names the upper bound, otherwise the lower.
  // "hoechstens" appears only when the range is not exact: reported 200 and found 180 gives "sie
  // enthaelt 180 Bytes, der Assembler hat 200 gemeldet".
  if (b.Daten_Bytes < groesse.mindestens || b.Daten_Bytes > groesse.hoechstens)
    return unvollstaendig + "sie enthaelt " + std::to_string(b.Daten_Bytes) + " Bytes, der Assembler hat " +
           (groesse.mindestens == groesse.hoechstens ? "" : "hoechstens ") +
           std::to_string(b.Daten_Bytes > groesse.hoechstens ? groesse.hoechstens : groesse.mindestens) +
           " gemeldet";
  return {};
}

std::string Abbild_zum_Schreiben_pruefen(const std::filesystem::path& datei) {
  const plattform::Dateipruefung p = plattform::Datei_pruefen(datei);
  const std::string name = "Die Datei <" + datei.string() + ">";
  if (p.zustand == plattform::Dateizustand::fehlt) return name + " ist nicht vorhanden";
  if (p.zustand != plattform::Dateizustand::lesbar) return name + plattform::Lesehindernis_Text(p);
  // The file serves as its own displayed name, with a default size range and an empty file not
  // allowed.
  return Abbild_pruefen(datei, datei, {}, false);
}

std::string Abbilder_pruefen(const std::filesystem::path& hex, const std::filesystem::path& hex_ziel,
                             const std::filesystem::path& eep, const std::filesystem::path& eep_ziel,
                             const std::vector<std::string>& ausgabe) {
  const Segment_Groessen gemeldet = Segment_Groessen_lesen(ausgabe);
  Abbild_Groesse code, eeprom;
  // The code image must match the reported size exactly, while the EEPROM image is only bounded
  // above.
  if (gemeldet.Code_Bytes) code.mindestens = code.hoechstens = *gemeldet.Code_Bytes;
  if (gemeldet.EEPROM_Bytes) eeprom.hoechstens = *gemeldet.EEPROM_Bytes;
  std::string grund = Abbild_pruefen(hex, hex_ziel, code, false);
  // An empty EEPROM file is accepted when the assembler reported zero EEPROM bytes or no EEPROM
  // line at all.
  if (grund.empty()) grund = Abbild_pruefen(eep, eep_ziel, eeprom, gemeldet.EEPROM_Bytes.value_or(0) == 0);
  return grund;
}

}  // namespace tivora
