#include "tools/prommer_lauf.h"

#include <algorithm>

#include "platform/pfade.h"
#include "platform/textdatei.h"
#include "platform/zeichen.h"

namespace tivora {

namespace {

constexpr std::string_view kSignaturText = "DEVICE SIGNATURE = 0X";
constexpr std::size_t kSignaturLaenge = 6;

bool Hexziffer(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool Nur_Hexziffern(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), Hexziffer);
}

}  // namespace

std::optional<std::string> Signatur_finden(const std::vector<std::string>& zeilen) {
  std::optional<std::string> signatur;
  for (const std::string& zeile : zeilen) {
    const std::string gross = plattform::Grossbuchstaben(zeile);
    const auto stelle = gross.find(kSignaturText);
    if (stelle == std::string::npos) continue;
    const std::string_view ziffern =
        std::string_view(zeile).substr(stelle + kSignaturText.size(), kSignaturLaenge);
    if (ziffern.size() == kSignaturLaenge && Nur_Hexziffern(ziffern)) signatur = std::string(ziffern);
  }
  return signatur;
}

bool Signatur_gleich(std::string_view a, std::string_view b) {
  return a.size() == kSignaturLaenge && Nur_Hexziffern(a) && plattform::Grossbuchstaben(a) == plattform::Grossbuchstaben(b);
}

std::optional<uint8_t> Fuse_Datei_lesen(const std::filesystem::path& datei) {
  std::vector<std::string> zeilen;
  if (!plattform::Datei_existiert(datei) || !plattform::Textdatei_lesen(datei, zeilen)) return std::nullopt;
  if (zeilen.size() != 1) return std::nullopt;
  const std::string& z = zeilen[0];
  if (z.size() < 3 || z.size() > 4 || z[0] != '0' || z[1] != 'x') return std::nullopt;
  const std::string_view ziffern = std::string_view(z).substr(2);
  if (!Nur_Hexziffern(ziffern)) return std::nullopt;
  const auto wert = static_cast<uint8_t>(std::stoul(std::string(ziffern), nullptr, 16));
  plattform::Datei_loeschen(datei);
  return wert;
}

void Temp_Datei_loeschen(const std::filesystem::path& datei) { plattform::Datei_loeschen(datei); }

bool Prommer_Lauf::Starten(const AVRDUDE_Befehl& befehl, const std::filesystem::path& arbeitsordner) {
  sammler_ = {};
  ausgabe_.clear();
  noch_abzuholen_.clear();
  start_ = std::chrono::steady_clock::now();
  std::vector<std::string> fehler;
  const bool gestartet = prozess_.Starten(befehl.Programm, befehl.Argumente, arbeitsordner,
                                          max_Zeichen, befehl.Text, fehler);
  ausgabe_ = fehler;
  noch_abzuholen_ = std::move(fehler);
  return gestartet;
}

Prommer_Lauf::Neues Prommer_Lauf::Abholen() {
  Neues neu;
  neu.Zeilen = std::move(noch_abzuholen_);
  noch_abzuholen_.clear();
  for (std::string& z : sammler_.Hinzufuegen(prozess_.Lesen())) neu.Zeilen.push_back(std::move(z));
  if (!prozess_.Laeuft()) {
    for (std::string& z : sammler_.Hinzufuegen(prozess_.Lesen())) neu.Zeilen.push_back(std::move(z));
    for (std::string& z : sammler_.Abschliessen()) neu.Zeilen.push_back(std::move(z));
  }
  ausgabe_.insert(ausgabe_.end(), neu.Zeilen.begin(), neu.Zeilen.end());
  neu.Offene_Zeile = sammler_.Offene_Zeile();
  return neu;
}

std::chrono::milliseconds Prommer_Lauf::Dauer() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}

}  // namespace tivora
