/*
 * Links the settings to the shared controller selection and turns each change of that selection
 * into a picture path and a data-sheet path. The constructor registers an observer on the
 * selection and the destructor removes it by its id. Reading the table sends its messages to this
 * window's own list and then announces the selection again with reason Tabelle.
 */
#include "tools/device_steuerung.h"

#include "platform/pfade.h"

namespace tivora {

namespace fs = std::filesystem;

Device_Steuerung::Device_Steuerung(Einstellungen& einstellungen, Controller_Auswahl& auswahl)
    : einstellungen_(einstellungen), auswahl_(auswahl) {
  // The callback captures this, so the destructor's unregistration is required; without it a later
  // selection change would call into a destroyed object.
  auswahl_beobachter_ = auswahl_.Beobachter_anmelden([this](Auswahl_Grund) { Device_anzeigen(); });
}

Device_Steuerung::~Device_Steuerung() { auswahl_.Beobachter_abmelden(auswahl_beobachter_); }

void Device_Steuerung::Erzeugen() {
  pdf_pfad_.clear();
  std::vector<std::string> texte;
  Controller_Tabelle& t = auswahl_.Tabelle();
  t.ATMEGA_Array_einlesen(einstellungen_.Programmverzeichnis, texte);
  t.Device_Namen_schreiben(einstellungen_.Programmverzeichnis, texte);
  Melden(texte);
  auswahl_.Waehlen(einstellungen_.Device_Index, Auswahl_Grund::Tabelle);
}

void Device_Steuerung::ATMEGA_Array_einlesen() {
  std::vector<std::string> texte;
  auswahl_.Tabelle().ATMEGA_Array_einlesen(einstellungen_.Programmverzeichnis, texte);
  Melden(texte);
  // Announces the current index again so the picture and data sheet are looked up in the newly
  // read table.
  auswahl_.Waehlen(auswahl_.Index(), Auswahl_Grund::Tabelle);
}

void Device_Steuerung::Controller_gewaehlt(int32_t index) {
  einstellungen_.Device_Index = index;
  auswahl_.Waehlen(index, Auswahl_Grund::Benutzer);
}

std::vector<std::string> Device_Steuerung::Controller_Eintraege() const {
  const Controller_Tabelle& t = auswahl_.Tabelle();
  std::vector<std::string> eintraege;
  // Table entries start at 1, so combo item i is table entry i + 1.
  for (int32_t nr = 1; nr <= t.ATMEGA_Anzahl; ++nr) {
    const ATMEGA_Array_Record& r = t.ATMEGA_Array[static_cast<std::size_t>(nr)];
    eintraege.push_back(r.BEZ + " (" + r.DUD + ")");
  }
  return eintraege;
}

std::optional<fs::path> Device_Steuerung::Device_Namen_Datei() const {
  const fs::path pfad = Controller_Tabelle::Device_Namen_Pfad(einstellungen_.Programmverzeichnis);
  if (!plattform::Datei_existiert(pfad)) return std::nullopt;
  return pfad;
}

void Device_Steuerung::Device_anzeigen() {
  bild_pfad_.clear();
  pdf_pfad_.clear();
  const fs::path device = einstellungen_.Programmverzeichnis / "tv_device";
  if (const ATMEGA_Array_Record* r = auswahl_.Gewaehlt()) {
    // A path is set only when the record names a file and that file exists under tv_device;
    // otherwise it stays empty, the picture area is painted white and the PDF button is disabled.
    if (!r->IMG.empty() && plattform::Datei_existiert(device / "picture" / r->IMG)) {
      bild_pfad_ = device / "picture" / r->IMG;
    }
    if (!r->PDF.empty() && plattform::Datei_existiert(device / "pdf" / r->PDF)) {
      pdf_pfad_ = device / "pdf" / r->PDF;
    }
  }
  // Called even when no controller is selected, so the view also clears its picture then.
  if (beobachter_) beobachter_();
}

void Device_Steuerung::Melden(const std::vector<std::string>& texte) {
  for (const std::string& t : texte) meldungen_.Zeile_hinzufuegen(t);
}

}  // namespace tivora
