/*
 * Reads whole files into a string under a size limit and splits text into lines, mapping open,
 * read and allocation failures to Leseergebnis values. Textdatei_einlesen chains Datei_einlesen
 * and Zerlegen. Writing goes line by line through Ausgabedatei.
 */
#include "platform/textdatei.h"

#include <cstdio>
#include <memory>
#include <new>
#include <system_error>

#include "platform/ausgabedatei.h"

namespace tivora::plattform {

namespace {

struct Datei_schliessen {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Datei = std::unique_ptr<std::FILE, Datei_schliessen>;

// Replaces the list. A final line end adds no empty line: "a\r\nb\n" gives "a", "b"; "a\n\n" gives
// "a" and ""; and an empty text gives no lines at all.
void Zerlegen(std::string_view text, std::vector<std::string>& zeilen) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  zeilen.clear();
  std::size_t anfang = 0;
  const std::size_t n = text.size();
  const char* const daten = text.data();
  while (anfang < n) {
    // The next CR or LF; a plain loop, as a search for either of two
    // characters costs a look-up per character.
    std::size_t ende = anfang;
    while (ende < n && daten[ende] != '\n' && daten[ende] != '\r') ++ende;
    if (ende == n) {
      zeilen.emplace_back(text.substr(anfang));
      break;
    }
    zeilen.emplace_back(text.substr(anfang, ende - anfang));
    anfang = ende + 1;
    // A CR directly followed by LF counts as one line end, not two.
    if (text[ende] == '\r' && anfang < n && text[anfang] == '\n') ++anfang;
  }
}

}  // namespace

Leseergebnis Datei_einlesen(const std::filesystem::path& pfad, std::string& inhalt, std::size_t grenze) {
  inhalt.clear();
  Datei f(std::fopen(pfad.c_str(), "rb"));
  if (!f) return Leseergebnis::nicht_lesbar;
  // The size a file claims is only a hint: files of the system report 0 or
  // sizes far beyond what they hold.
  std::error_code ec;
  const auto groesse = std::filesystem::file_size(pfad, ec);
  // Only a refusal rests on the claimed size; a claimed size of 0 still reads on.
  if (!ec && groesse > grenze) return Leseergebnis::zu_gross;
  try {
    if (!ec) inhalt.reserve(static_cast<std::size_t>(groesse));
    char puffer[65536];
    for (;;) {
      const std::size_t gelesen = std::fread(puffer, 1, sizeof puffer, f.get());
      inhalt.append(puffer, gelesen);
      // Checked after every chunk, so a file that never ends is still stopped and reported as
      // zu_gross.
      if (inhalt.size() > grenze) {
        inhalt.clear();
        return Leseergebnis::zu_gross;
      }
      // A short read means end of file or a read error; the ferror call below tells the two apart.
      if (gelesen < sizeof puffer) break;
    }
  } catch (const std::bad_alloc&) {
    // An allocation failure while the buffer grows counts as unreadable, not as too large.
    inhalt.clear();
    return Leseergebnis::nicht_lesbar;
  }
  if (std::ferror(f.get())) {
    inhalt.clear();
    return Leseergebnis::nicht_lesbar;
  }
  return Leseergebnis::gelesen;
}

Leseergebnis Textdatei_einlesen(const std::filesystem::path& pfad, std::vector<std::string>& zeilen) {
  zeilen.clear();
  std::string inhalt;
  const Leseergebnis ergebnis = Datei_einlesen(pfad, inhalt);
  if (ergebnis != Leseergebnis::gelesen) return ergebnis;
  try {
    Zerlegen(inhalt, zeilen);
  } catch (const std::bad_alloc&) {
    zeilen.clear();
    return Leseergebnis::nicht_lesbar;
  }
  return Leseergebnis::gelesen;
}

bool Textdatei_lesen(const std::filesystem::path& pfad, std::vector<std::string>& zeilen) {
  return Textdatei_einlesen(pfad, zeilen) == Leseergebnis::gelesen;
}

std::vector<std::string> Text_in_Zeilen(std::string_view text) {
  std::vector<std::string> zeilen;
  Zerlegen(text, zeilen);
  return zeilen;
}

bool Textdatei_schreiben(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen,
                         int* fehlernummer) {
  Ausgabedatei datei(pfad);
  bool ok = datei.offen();
  // Stops at the first line that fails, and abschliessen runs only when every line was written.
  for (std::size_t i = 0; ok && i < zeilen.size(); ++i) ok = datei.zeile_schreiben(zeilen[i]);
  ok = ok && datei.abschliessen();
  if (!ok && fehlernummer != nullptr) *fehlernummer = datei.fehlernummer();
  return ok;
}

}  // namespace tivora::plattform
