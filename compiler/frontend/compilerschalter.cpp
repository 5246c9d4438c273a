/*
 * Decides which lines of a source conditional compilation switches off. Abgeschaltete_Zeilen walks
 * the trimmed lines once and lets one Compilerschalter apply each line's directives to a single
 * skip flag, recording the flag for every line. For each include line that is not skipped, it
 * reads the file and runs its lines through the same Compilerschalter with a flag of their own, so
 * the symbols they define count for the rest of the main source.
 */
#include "compiler/frontend/compilerschalter.h"

#include "compiler/frontend/compiler.h"
#include "platform/pfade.h"
#include "platform/textdatei.h"

namespace tivora {

namespace {

// A directive "{$XXX name}" counts only when its first "}" ends the line.
bool Klammer_am_Ende(std::string_view zeile) {
  return !zeile.empty() && zeile.find('}') == zeile.size() - 1;
}

// The name of a closed "{$DEFINE name}" or "{$IFDEF name}", trimmed.
std::string Schalter_Name(std::string_view zeile, std::string_view anweisung) {
  // The slice starts at the directive's trailing blank and stops before the "}": for "{$DEFINE X}"
  // (11 characters) it is substr(8, 2) = " X", trimmed to "X".
  return Zeile_trimmen(zeile.substr(anweisung.size() - 1, zeile.size() - anweisung.size()));
}

}  // namespace

bool Nicht_abgeschlossen(std::string_view zeile, std::string_view anweisung) {
  if (!zeile.starts_with(anweisung) || zeile.find('}') != std::string_view::npos) return false;
  // Directives ending in a blank match any prefix; others only when their word ends at the line's
  // end or a blank.
  return anweisung.back() == ' ' || zeile.size() == anweisung.size() || zeile[anweisung.size()] == ' ';
}

std::optional<std::string> INC_Name(std::string_view zeile) {
  if (!zeile.starts_with(SCHALTER_INCLUDE) || Nicht_abgeschlossen(zeile, SCHALTER_INCLUDE)) return std::nullopt;
  return std::string(zeile.substr(SCHALTER_INCLUDE.size(), zeile.size() - SCHALTER_INCLUDE.size() - 1));
}

void Compilerschalter::Zeile_auswerten(std::string_view zeile, bool& skip) {
  if (!skip && zeile.starts_with(SCHALTER_DEFINE) && Klammer_am_Ende(zeile))
    symbole_.insert(Schalter_Name(zeile, SCHALTER_DEFINE));
  if (zeile.starts_with(SCHALTER_IFDEF) && Klammer_am_Ende(zeile))
    skip = symbole_.find(Schalter_Name(zeile, SCHALTER_IFDEF)) == symbole_.end();
  if (zeile.starts_with(SCHALTER_ELSE)) skip = !skip;
  if (zeile.starts_with(SCHALTER_ENDIF)) skip = false;
}

// The flag is recorded after its own line is evaluated, so an IFDEF that switches off is itself
// off and the "{$ENDIF}" line is on.
std::vector<bool> Abgeschaltete_Zeilen(const std::vector<std::string>& zeilen, const INC_Leser& lesen) {
  Compilerschalter schalter;
  std::vector<bool> aus;
  aus.reserve(zeilen.size());
  bool skip = false;
  for (const std::string& z : zeilen) {
    const std::string zeile = Zeile_trimmen(z);
    schalter.Zeile_auswerten(zeile, skip);
    aus.push_back(skip);
    if (skip || !lesen) continue;
    const std::optional<std::string> name = INC_Name(zeile);
    if (!name) continue;
    // An include file has a flag of its own; only its symbols matter here.
    bool skip_inc = false;
    if (const auto inc = lesen(*name))
      for (const std::string& i : *inc) schalter.Zeile_auswerten(Zeile_trimmen(i), skip_inc);
  }
  return aus;
}

INC_Leser INC_Dateien_von_Platte(const std::filesystem::path& source_path) {
  // The path is captured by value, so the reader stays usable after the caller's path is gone.
  return [source_path](const std::string& name) -> std::optional<std::vector<std::string>> {
    const auto datei = plattform::Datei_finden(source_path, name);
    std::vector<std::string> zeilen;
    if (!datei || plattform::Textdatei_einlesen(*datei, zeilen) != plattform::Leseergebnis::gelesen)
      return std::nullopt;
    return zeilen;
  };
}

}  // namespace tivora
