/*
 * Reads the programmer table from the text file under tv_prommer and maps the 0-based index of the
 * window's list onto the 1-based records. Prommer_Array_einlesen clears and refills the records
 * only when the file loads. Datensatz and Listeneintraege both cover records 1 to Prommer_Anzahl,
 * so list position i always matches record i+1.
 */
#include "tools/prommer_tabelle.h"

#include "tools/datentabelle.h"

namespace tivora {

namespace {

constexpr std::string_view kSchluessel[] = {"BEZ", "PID", "PIC", "DNA", "CON", "END"};

constexpr Buchstabe_Wert kVerbindungen[] = {{'U', static_cast<int32_t>(Verbindung::usb)}};

}  // namespace

std::filesystem::path Prommer_Tabelle::Tabellenpfad(const std::filesystem::path& programmverzeichnis) {
  return programmverzeichnis / "tv_prommer" / "prommer_array.txt";
}

void Prommer_Tabelle::Prommer_Array_einlesen(const std::filesystem::path& programmverzeichnis,
                                             std::vector<std::string>& meldungen) {
  std::vector<std::string> zeilen;
  if (Tabellendatei_laden(Tabellenpfad(programmverzeichnis), zeilen, meldungen)) {
    // Clearing first means a shorter table leaves no records of the previous one behind.
    Prommer_Array.fill(Prommer_Array_Record{});
    Prommer_Anzahl = Datensaetze_lesen(
        zeilen, kSchluessel, max_Datensaetze,
        [&](int32_t nr, const Tabellenzeile& z, std::size_t) {
          Prommer_Array_Record& r = Prommer_Array[static_cast<std::size_t>(nr)];
          const std::string_view s = z.Schluessel;
          if (s == "BEZ") {
            // Only BEZ keeps its old value when its line has no value; PID, PIC and DNA take the
            // value even when it is empty.
            if (z.hat_Wert) r.BEZ = z.Wert;
          } else if (s == "PID") {
            r.PID = z.Wert;
          } else if (s == "PIC") {
            r.PIC = z.Wert;
          } else if (s == "DNA") {
            r.DNA = z.Wert;
          } else if (s == "CON") {
            // "U" is USB, every other letter a serial port.
            const int32_t code = Buchstaben_Code(z, kVerbindungen);
            // Code 0, which any letter other than U gives, becomes seriell.
            r.CON = code != 0 ? static_cast<Verbindung>(code) : Verbindung::seriell;
          }
        });
  }
  // After a failed load the count is still the previous one, so this line reports the records
  // kept.
  if (Prommer_Anzahl > 0) {
    meldungen.push_back("... es wurden " + std::to_string(Prommer_Anzahl) + " Programmer eingelesen");
  } else {
    meldungen.push_back("*** Fehler: es wurden keine Programmer eingelesen");
  }
}

const Prommer_Array_Record* Prommer_Tabelle::Datensatz(int32_t index) const {
  if (index < 0 || index >= Prommer_Anzahl) return nullptr;
  // List index 0 is record 1, so index Prommer_Anzahl-1 is the last record; slot 0 is never
  // returned.
  return &Prommer_Array[static_cast<std::size_t>(index) + 1];
}

std::vector<std::string> Prommer_Tabelle::Listeneintraege() const {
  std::vector<std::string> eintraege;
  for (int32_t i = 1; i <= Prommer_Anzahl; ++i) {
    const Prommer_Array_Record& r = Prommer_Array[static_cast<std::size_t>(i)];
    eintraege.push_back(r.BEZ + " (" + r.PID + ")");
  }
  return eintraege;
}

}  // namespace tivora
