/*
 * Keyword help for the editors: Keyword_Hilfe brings the help index into normal form once per run,
 * looks the upper-cased selection up in the index file, finds the page inside the help folder and
 * hands its path and file URL to the opener. Index lines are read by fixed columns through
 * Hilfeindex_Zeile_lesen. Hilfeindex_Normalform and Hilfe_Datenbank_einlesen rewrite the file in a
 * sorted form without duplicates. Hilfeseite_suchen reads the file again for every lookup.
 * Progress goes to the message list and failures to the message box.
 */
#include "ide/kern/hilfe.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "ide/kern/datei_schreiben.h"
#include "ide/kern/einstellungen.h"
#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"

namespace tivora {

namespace fs = std::filesystem;

namespace {

// Blanks and control characters, as a trimmed index line loses them.
bool Leerzeichen_oder_Steuerzeichen(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Every byte up to and including the blank is trimmed, so tab, CR and NUL go as well; the unsigned
// cast keeps bytes from 0x80 on, such as parts of UTF-8 letters, from counting as blanks.
std::string_view Links_getrimmt(std::string_view s) {
  while (!s.empty() && Leerzeichen_oder_Steuerzeichen(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view Rechts_getrimmt(std::string_view s) {
  while (!s.empty() && Leerzeichen_oder_Steuerzeichen(s.back())) s.remove_suffix(1);
  return s;
}

// The index is sorted as it is written, by upper case.
bool Kleiner_ohne_Gross_Klein(const std::string& a, const std::string& b) {
  // Bytes are compared as unsigned after upper-casing, so "abc" and "ABC" are equal and neither is
  // less; the stable sort then keeps them in their input order.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(plattform::Grossbuchstabe(x)) <
           static_cast<unsigned char>(plattform::Grossbuchstabe(y));
  });
}

bool Gleich_ohne_Gross_Klein(const std::string& a, const std::string& b) {
  return plattform::Gleich_ohne_Gross_Klein(a, b);
}

std::string Normale_Zeile(const Hilfeindex_Zeile& z) {
  // A line without a page keeps only its keyword, without padding, so no trailing blanks are
  // written.
  if (z.Seite.empty()) return z.Schluessel;
  std::string zeile = z.Schluessel;
  // The keyword is padded with blanks to 21 bytes so the page starts in column 22; "BEGIN" gets 16
  // blanks. It never exceeds 21 bytes, since it was read from those columns.
  zeile.resize(HILFE_SCHLUESSEL_SPALTEN, ' ');
  return zeile + z.Seite;
}

// The lines as the index file holds them, each ended by LF.
std::string Als_Text(const std::vector<std::string>& zeilen) {
  std::string text;
  for (const std::string& z : zeilen) text += z + "\n";
  return text;
}

}  // namespace

Hilfeindex_Zeile Hilfeindex_Zeile_lesen(std::string_view zeile) {
  Hilfeindex_Zeile z;
  // Only the first 21 bytes make the keyword; a shorter line is taken whole.
  std::string_view schluessel = Links_getrimmt(Rechts_getrimmt(zeile.substr(0, HILFE_SCHLUESSEL_SPALTEN)));
  // A byte-order mark is no part of a keyword: written at the start of the
  // index it would be dropped on the next reading and shift the page column.
  constexpr std::string_view kBOM = "\xEF\xBB\xBF";
  while (schluessel.starts_with(kBOM)) schluessel = Links_getrimmt(schluessel.substr(kBOM.size()));
  // Upper-casing here makes every later keyword comparison an exact one.
  z.Schluessel = plattform::Grossbuchstaben(schluessel);
  // Column 22 on is the page; a line of 21 bytes or fewer leaves Seite empty.
  if (zeile.size() > HILFE_SCHLUESSEL_SPALTEN)
    z.Seite = std::string(Rechts_getrimmt(zeile.substr(HILFE_SCHLUESSEL_SPALTEN)));
  return z;
}

std::vector<std::string> Hilfeindex_Normalform(const std::vector<std::string>& zeilen) {
  std::vector<std::string> normal;
  normal.reserve(zeilen.size());
  for (const std::string& zeile : zeilen) {
    const Hilfeindex_Zeile z = Hilfeindex_Zeile_lesen(zeile);
    // Lines blank in both columns are dropped, including a line that holds only a byte-order mark.
    if (z.Schluessel.empty() && z.Seite.empty()) continue;
    normal.push_back(Normale_Zeile(z));
  }
  // Sorting stably and then dropping neighbours that are equal without regard to case keeps the
  // first of such lines in file order. Keywords are already upper case, so such lines can differ
  // only in the case of their page column.
  std::stable_sort(normal.begin(), normal.end(), Kleiner_ohne_Gross_Klein);
  normal.erase(std::unique(normal.begin(), normal.end(), Gleich_ohne_Gross_Klein), normal.end());
  return normal;
}

std::string Datei_URL(const fs::path& pfad) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : pfad.generic_string()) {
    const auto b = static_cast<unsigned char>(c);
    const bool frei = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                      b == '-' || b == '.' || b == '_' || b == '~' || b == '/';
    if (frei) {
      url += c;
    } else {
      url += '%';
      url += kHex[b >> 4];
      url += kHex[b & 0x0F];
    }
  }
  return url;
}

Hilfe::Hilfe(const Einstellungen& einstellungen, Meldungsliste& meldungen, Hilfe_Oeffner& oeffner,
             Hilfe_Meldungsfenster& meldungsfenster)
    : einstellungen_(einstellungen),
      meldungen_(meldungen),
      oeffner_(oeffner),
      meldungsfenster_(meldungsfenster) {}

fs::path Hilfe::Hilfeordner() const {
  std::error_code ec;
  // If making the path absolute fails, the program folder is used as stored.
  fs::path programm = fs::absolute(einstellungen_.Programmverzeichnis, ec);
  if (ec) programm = einstellungen_.Programmverzeichnis;
  return programm / HILFE_ORDNER;
}

fs::path Hilfe::Indexdatei() const { return Hilfeordner() / HILFE_INDEX; }

void Hilfe::Keyword_Hilfe(std::string_view markierter_text) {
  // The flag is set whether or not the rewrite succeeded, so the index is tried at most once per
  // run.
  if (!datenbank_eingelesen_) {
    Hilfe_Datenbank_einlesen();
    datenbank_eingelesen_ = true;
    meldungen_.Meldung_ausgeben("... Hilfe_Datenbank wird eingelesen", FARBE_GRUEN);
  }

  // The page is found without regard to letter case; a page name is always
  // taken relative to the help folder.
  std::string seite(HILFE_STARTSEITE);
  if (!markierter_text.empty()) {
    meldungen_.Meldung_ausgeben("... Text:" + std::string(markierter_text) + " wird gesucht", FARBE_GRUEN);
    // The lookup is upper-cased because Hilfeindex_Zeile_lesen upper-cases every keyword.
    const std::string gefunden = Hilfeseite_suchen(plattform::Grossbuchstaben(markierter_text));
    if (!gefunden.empty()) seite = gefunden;
  }
  std::optional<fs::path> datei;
  // An absolute page name leaves datei empty and ends in the not-found box; a relative one is
  // searched inside the help folder.
  if (!plattform::Pfad_aus_Text(seite).is_absolute()) datei = plattform::Datei_finden(Hilfeordner(), seite);

  if (!datei) {
    meldungsfenster_.Meldung_zeigen(std::string(HILFE_NICHT_GEFUNDEN));
    return;
  }
  meldungen_.Meldung_ausgeben("... Browser wird gestartet", FARBE_GRUEN);
  // A false return means the handler did not start; the path is then shown at once so the page can
  // be opened by hand.
  if (!oeffner_.Seite_oeffnen(*datei, Datei_URL(*datei))) Seite_nicht_geoeffnet(*datei);
}

void Hilfe::Seite_nicht_geoeffnet(const fs::path& datei) {
  meldungsfenster_.Meldung_zeigen(std::string(HILFE_NICHT_GEOEFFNET) + "\n" + datei.string());
}

bool Hilfe::Hilfe_Datenbank_einlesen() {
  const fs::path index = Indexdatei();
  std::vector<std::string> zeilen;
  if (!plattform::Textdatei_lesen(index, zeilen)) return false;
  const std::vector<std::string> normal = Hilfeindex_Normalform(zeilen);
  // An index already in normal form is not written again.
  if (normal == zeilen) return true;
  // Written safely, so a reader sees either the old index or the new one.
  return Datei_sicher_schreiben(index, Als_Text(normal));
}

std::string Hilfe::Hilfeseite_suchen(std::string_view wort) const {
  std::vector<std::string> zeilen;
  // An unreadable index gives an empty result, which Keyword_Hilfe turns into the start page.
  if (!plattform::Textdatei_lesen(Indexdatei(), zeilen)) return {};
  std::string seite;
  for (const std::string& zeile : zeilen) {
    const Hilfeindex_Zeile z = Hilfeindex_Zeile_lesen(zeile);
    // There is no break, so a later line with the same keyword overrides an earlier one; lines
    // without a page never match.
    if (!z.Seite.empty() && z.Schluessel == wort) seite = z.Seite;
  }
  return seite;
}

}  // namespace tivora
