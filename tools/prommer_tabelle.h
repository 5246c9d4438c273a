// The programmer table "prommer_array.txt" in tv_prommer: the programmers
// the programming tool drives, how each one is connected, its picture and
// the name its USB-serial adapter reports (to find its serial port).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tivora {

// How a programmer is attached (CON): "U" USB, "S" or any other letter a
// serial port; no CON line (or no value) leaves it unknown.
enum class Verbindung : int32_t {
  unbekannt = 0,
  seriell = 1,
  usb = 2,
};

// The programmer sits behind a serial port that must be chosen.
constexpr bool Braucht_seriellen_Port(Verbindung v) { return v == Verbindung::seriell; }

// One programmer, one record of the table.
struct Prommer_Array_Record {
  std::string BEZ;  // display name
  std::string PID;  // programmer id of the programming tool ("-c")
  std::string PIC;  // picture file in tv_prommer/picture
  std::string DNA;  // name of its USB-serial adapter as the port list shows it
  Verbindung CON = Verbindung::unbekannt;
};

class Prommer_Tabelle {
 public:
  static constexpr int32_t Kapazitaet = 101;      // records the table can hold
  static constexpr int32_t max_Datensaetze = 99;  // records the reader fills at most

  // Records numbered from 1; slot 0 is unused and stays empty.
  std::array<Prommer_Array_Record, Kapazitaet + 1> Prommer_Array{};
  int32_t Prommer_Anzahl = 0;

  // programmverzeichnis/tv_prommer/prommer_array.txt
  static std::filesystem::path Tabellenpfad(const std::filesystem::path& programmverzeichnis);

  // Reads the table anew, keys BEZ, PID, PIC, DNA, CON and END. A missing or
  // unreadable file keeps the previous content. The closing line counts the
  // programmers read. Messages are appended to `meldungen`.
  void Prommer_Array_einlesen(const std::filesystem::path& programmverzeichnis,
                              std::vector<std::string>& meldungen);

  // The record of list index `index` (counted from 0), or nullptr when the
  // table holds no such record.
  const Prommer_Array_Record* Datensatz(int32_t index) const;

  // The list entries: BEZ + " (" + PID + ")" per record, in table order.
  std::vector<std::string> Listeneintraege() const;
};

}  // namespace tivora
