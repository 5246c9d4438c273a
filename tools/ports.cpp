/*
 * Builds the programmer window's port list and tracks the user's choice. Prommer_Port_suchen fills
 * the entries from a Port_Liste_Quelle, shortens each friendly name and selects the first one
 * equal to the programmer's name. Benutzer_waehlt and Benutzer_gibt_ein change the choice and
 * write it to the settings. Gewaehlter_Port then yields the selected entry's name or the typed
 * path; the selection wins because typing a path clears it.
 */
#include "tools/ports.h"

#include <filesystem>

#include "platform/pfade.h"

namespace tivora {

namespace {

// The same text is used for the window's entries and for matching typed text in Benutzer_gibt_ein,
// so both must stay the same.
std::string Eintragstext(const REC_Port_Liste& p) { return p.Port_Name + " = " + p.Friendly_Name; }

std::string_view Ohne_Blanks(std::string_view text) {
  // Only space, tab, CR and LF count as blanks.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool Gleicher_Port(std::string_view a, std::string_view b) {
  // Equal text is accepted without touching the file system; otherwise both names are resolved as
  // paths and compared.
  return a == b || plattform::Aufgeloester_Pfad(std::filesystem::path(a)) ==
                       plattform::Aufgeloester_Pfad(std::filesystem::path(b));
}

std::string Friendly_Name_kuerzen(std::string_view name) {
  // " (COM" must be preceded by a blank; "Adapter (COM3) x" becomes "Adapter x", and with no ")"
  // the rest is cut.
  const auto anfang = name.find(" (COM");
  if (anfang == std::string_view::npos) return std::string(name);
  const auto klammer = name.find(')', anfang);
  std::string gekuerzt(name.substr(0, anfang));
  if (klammer != std::string_view::npos) gekuerzt += name.substr(klammer + 1);
  return gekuerzt;
}

std::vector<std::string> Port_Liste::Listeneintraege() const {
  // The entry list stays empty for USB, so the single text is produced here.
  if (art_ == Art::usb) return {"USB"};
  std::vector<std::string> texte;
  for (const REC_Port_Liste& p : eintraege_) texte.push_back(Eintragstext(p));
  return texte;
}

std::optional<std::string> Port_Liste::Gewaehlter_Port() const {
  if (art_ != Art::seriell) return std::nullopt;
  // A selection takes precedence over a typed path, although both setters keep only one of them
  // set.
  if (auswahl_ >= 0) return eintraege_[static_cast<std::size_t>(auswahl_)].Port_Name;
  if (!eingegeben_.empty()) return eingegeben_;
  return std::nullopt;
}

void Port_Liste::Leeren() {
  art_ = Art::keine;
  eintraege_.clear();
  auswahl_ = -1;
  eingegeben_.clear();
}

void Port_Liste::USB_setzen() {
  Leeren();
  art_ = Art::usb;
  // Index 0 is the "USB" text of Listeneintraege; Gewaehlter_Port still returns nothing because
  // the kind is not serial.
  auswahl_ = 0;
}

void Port_Liste::Prommer_Port_suchen(Port_Liste_Quelle& quelle, std::string_view dna,
                                     std::vector<std::string>& meldungen) {
  Leeren();
  art_ = Art::seriell;
  std::vector<REC_Port_Liste> gefunden = quelle.Ports_auflisten();
  // Ports beyond max_Ports are dropped before pairing, so an adapter listed after the first 100 is
  // never selected.
  if (gefunden.size() > static_cast<std::size_t>(max_Ports)) {
    meldungen.push_back("... es wurden " + std::to_string(gefunden.size()) +
                        " serielle Ports gefunden, angezeigt werden die ersten " +
                        std::to_string(max_Ports));
    gefunden.resize(static_cast<std::size_t>(max_Ports));
  }
  for (REC_Port_Liste& p : gefunden) {
    p.Friendly_Name = Friendly_Name_kuerzen(p.Friendly_Name);
    // An empty name would pair every adapter that reports none.
    if (auswahl_ < 0 && !dna.empty() && p.Friendly_Name == dna) {
      // The comparison uses the shortened name, and only the first match is selected.
      auswahl_ = static_cast<int32_t>(eintraege_.size());
    }
    eintraege_.push_back(std::move(p));
  }
  meldungen.push_back(auswahl_ >= 0 ? "COM-Port für Prommer wurde gefunden ..."
                                    : "*** Fehler: kein COM-Port für Prommer gefunden ...");
}

void Port_Liste::Benutzer_waehlt(int32_t index, Einstellungen& einstellungen) {
  // Ignored for USB or no list, and for an index that is out of range.
  if (art_ != Art::seriell || index < 0 || index >= Port_Anzahl()) return;
  auswahl_ = index;
  // Picking an entry drops any typed path, so only one choice is ever held.
  eingegeben_.clear();
  const REC_Port_Liste& p = eintraege_[static_cast<std::size_t>(index)];
  einstellungen.Port_Name = p.Port_Name;
  einstellungen.Port_Typ = p.Friendly_Name;
}

void Port_Liste::Benutzer_gibt_ein(std::string_view text, Einstellungen& einstellungen) {
  if (art_ != Art::seriell) return;
  // The trimmed view points into `text`, and it is copied to `eingegeben_` below.
  const std::string_view pfad = Ohne_Blanks(text);
  auswahl_ = -1;
  eingegeben_.clear();
  if (pfad.empty()) return;
  for (int32_t i = 0; i < Port_Anzahl(); ++i) {
    const REC_Port_Liste& p = eintraege_[static_cast<std::size_t>(i)];
    // Matching is exact text on either form; a by-id link to a listed device is not matched here
    // and becomes a typed path.
    if (p.Port_Name == pfad || Eintragstext(p) == pfad) {
      Benutzer_waehlt(i, einstellungen);
      return;
    }
  }
  // An unlisted path has no friendly name, so Port_Typ is cleared rather than left from an earlier
  // choice.
  eingegeben_ = pfad;
  einstellungen.Port_Name = eingegeben_;
  einstellungen.Port_Typ.clear();
}

}  // namespace tivora
