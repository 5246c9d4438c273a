/*
 * Reads the controller table through the record reader of datentabelle, sending each key line to a
 * field of the numbered record. It answers which record a DEVICE name selects and which names
 * device_names.txt lists. Records live in slots 1 to ATMEGA_Anzahl, and the lookups walk only
 * these slots. A table that was never read therefore finds nothing and gives an empty name list.
 */
#include "tools/controller_tabelle.h"

#include <algorithm>

#include "platform/ausgabedatei.h"
#include "platform/textdatei.h"
#include "tools/datentabelle.h"

namespace tivora {

namespace {

namespace fs = std::filesystem;

// Keys in the order the reader tests them.
constexpr std::string_view kSchluessel[] = {"BEZ", "PAS", "DUD", "INC", "REG", "IMG",
                                            "PDF", "FUS", "SIG", "JMP", "LPM", "MOV",
                                            "SPH", "MUL", "ILA", "END"};

// JMP codes by first letter: R gives 1 and W gives 2, while any other letter gives 0.
constexpr Buchstabe_Wert kSprungarten[] = {{'R', 1}, {'W', 2}};

// Text fields by key.
std::string* Textfeld(ATMEGA_Array_Record& r, std::string_view s) {
  if (s == "PAS") return &r.PAS;
  if (s == "DUD") return &r.DUD;
  if (s == "INC") return &r.INC;
  if (s == "REG") return &r.REG;
  if (s == "IMG") return &r.IMG;
  if (s == "PDF") return &r.PDF;
  if (s == "FUS") return &r.FUS;
  if (s == "SIG") return &r.SIG;
  // nullptr sends the caller on to the next kind of key. BEZ is not listed because only a BEZ with
  // a value may set it.
  return nullptr;
}

bool* Ja_Nein_Feld(ATMEGA_Array_Record& r, std::string_view s) {
  if (s == "LPM") return &r.LPM;
  if (s == "MOV") return &r.MOV;
  if (s == "SPH") return &r.SPH;
  if (s == "MUL") return &r.MUL;
  return nullptr;
}

int Vergleich_ohne_Gross_Klein(std::string_view a, std::string_view b) {
  const std::string ga = Grossbuchstaben(a);
  const std::string gb = Grossbuchstaben(b);
  return ga.compare(gb);
}

}  // namespace

fs::path Controller_Tabelle::Tabellenpfad(const fs::path& programmverzeichnis) {
  return programmverzeichnis / "tv_device" / "atmega_array.txt";
}

fs::path Controller_Tabelle::Device_Namen_Pfad(const fs::path& programmverzeichnis) {
  return programmverzeichnis / "tv_device" / "device_names.txt";
}

void Controller_Tabelle::ATMEGA_Array_einlesen(const fs::path& programmverzeichnis,
                                               std::vector<std::string>& meldungen) {
  const fs::path pfad = Tabellenpfad(programmverzeichnis);
  std::vector<std::string> zeilen;
  if (Tabellendatei_laden(pfad, zeilen, meldungen)) {
    // Clears every slot only after a successful load. No field of a longer earlier table survives
    // a new read, while a failed load keeps everything.
    ATMEGA_Array.fill(ATMEGA_Array_Record{});
    ATMEGA_Anzahl = Datensaetze_lesen(
        zeilen, kSchluessel, max_Datensaetze,
        [&](int32_t nr, const Tabellenzeile& z, std::size_t zeilennummer) {
          // nr counts BEZ lines from 1, at most max_Datensaetze (99) of the 101 slots, so slot 0
          // is never written.
          ATMEGA_Array_Record& r = ATMEGA_Array[static_cast<std::size_t>(nr)];
          const std::string_view s = z.Schluessel;
          if (s == "BEZ") {
            if (z.hat_Wert) r.BEZ = z.Wert;
          } else if (std::string* text = Textfeld(r, s)) {
            *text = z.Wert;
          } else if (bool* ja_nein = Ja_Nein_Feld(r, s)) {
            *ja_nein = Ja_Nein_lesen(z);
          } else if (s == "JMP") {
            r.JMP = Buchstaben_Code(z, kSprungarten);
          } else if (s == "ILA") {
            // A value that is not an integer stores 0 and adds a message naming the line.
            r.ILA = Ganzzahl_lesen(z, pfad, zeilennummer, meldungen);
          }
        });
  }
  // ATMEGA_Anzahl keeps the previous count when the load failed, so this message reports what the
  // table holds now.
  if (ATMEGA_Anzahl > 0) {
    meldungen.push_back("... es wurden " + std::to_string(ATMEGA_Anzahl) +
                        " ATmega-Typen eingelesen");
  } else {
    meldungen.push_back("*** Fehler: es wurden keine ATmega-Typen eingelesen");
  }
}

int32_t Controller_Tabelle::DEFINE_NAME_IN_uC(std::string_view name) const {
  int32_t index = -1;
  const std::string gross = Grossbuchstaben(name);
  for (int32_t i = 1; i <= ATMEGA_Anzahl; ++i) {
    // There is no break, so a later match overwrites an earlier one. With PAS m8 in records 3 and
    // 7 the result is 6.
    if (Grossbuchstaben(ATMEGA_Array[i].PAS) == gross) index = i - 1;
  }
  return index;
}

std::vector<std::string> Controller_Tabelle::Device_Namen() const {
  std::vector<std::string> namen;
  for (int32_t i = 1; i <= ATMEGA_Anzahl; ++i) namen.push_back(ATMEGA_Array[i].PAS);
  // Stable: of names equal without regard to case the first one read stays first.
  std::stable_sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
    return Vergleich_ohne_Gross_Klein(a, b) < 0;
  });
  // unique keeps the first of each run of case-equal neighbours. After the stable sort that is the
  // one read first, so ATmega8 stays ahead of ATMEGA8.
  namen.erase(std::unique(namen.begin(), namen.end(),
                          [](const std::string& a, const std::string& b) {
                            return Vergleich_ohne_Gross_Klein(a, b) == 0;
                          }),
              namen.end());
  return namen;
}

bool Controller_Tabelle::Device_Namen_schreiben(const fs::path& programmverzeichnis,
                                                std::vector<std::string>& meldungen) const {
  const fs::path pfad = Device_Namen_Pfad(programmverzeichnis);
  std::string inhalt;
  for (const std::string& name : Device_Namen()) {
    inhalt += name;
    inhalt += "\r\n";
  }
  plattform::Ausgabedatei datei(pfad);
  // abschliessen runs only when schreiben succeeded.
  const bool geschrieben = datei.schreiben(inhalt) && datei.abschliessen();
  if (!geschrieben) {
    meldungen.push_back("*** Fehler: Datei <" + pfad.string() + "> konnte nicht geschrieben werden");
  }
  return geschrieben;
}

}  // namespace tivora
