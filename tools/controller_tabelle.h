// The controller table "atmega_array.txt" in tv_device: the microcontrollers
// the system knows, their part ids, include files and instruction-set
// properties. The device window holds one table; the compiler's device
// selection asks it which entry a program's DEVICE clause names. The table is
// data: looking a name up changes nothing in it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {

// One controller, one record of the table.
struct ATMEGA_Array_Record {
  std::string BEZ;  // display name
  std::string PAS;  // name in the DEVICE clause (compared without regard to case)
  std::string DUD;  // part id of the programming tool ("-p")
  std::string INC;  // assembler include file
  std::string REG;  // register definition file in tv_register
  std::string IMG;  // picture file in tv_device/picture
  std::string PDF;  // data sheet in tv_device/pdf
  std::string FUS;  // fuse description in tv_device/fuse
  std::string SIG;  // signature as the programming tool prints it, 6 hex digits
  int32_t ILA = 0;  // number of interrupt vectors, the reset vector included
  bool SPH = false; // the stack pointer has a high byte
  bool MOV = false; // MOVW exists
  bool MUL = false; // the multiply instructions exist
  bool LPM = false; // flash beyond 64 KB: ELPM with RAMPZ
  int32_t JMP = 0;  // jump reach: 1 RJMP/RCALL, 2 JMP/CALL, 0 unknown
};

class Controller_Tabelle {
 public:
  static constexpr int32_t Kapazitaet = 101;      // records the table can hold
  static constexpr int32_t max_Datensaetze = 99;  // records the reader fills at most

  // Records numbered from 1; slot 0 is unused and stays empty.
  std::array<ATMEGA_Array_Record, Kapazitaet + 1> ATMEGA_Array{};
  int32_t ATMEGA_Anzahl = 0;

  // programmverzeichnis/tv_device/atmega_array.txt
  static std::filesystem::path Tabellenpfad(const std::filesystem::path& programmverzeichnis);
  // programmverzeichnis/tv_device/device_names.txt
  static std::filesystem::path Device_Namen_Pfad(const std::filesystem::path& programmverzeichnis);

  // Reads the table anew. A missing or unreadable file keeps the previous
  // content. The closing line counts the controllers read. Messages are
  // appended to `meldungen`.
  void ATMEGA_Array_einlesen(const std::filesystem::path& programmverzeichnis,
                             std::vector<std::string>& meldungen);

  // Looks up the controller of a DEVICE clause: the index (counted from 0;
  // its record is ATMEGA_Array[index + 1]) of the last record whose PAS
  // equals `name` without regard to case, -1 when there is none.
  int32_t DEFINE_NAME_IN_uC(std::string_view name) const;

  // The PAS names of all records, sorted without regard to case; of names
  // equal without regard to case only the first one read is kept.
  std::vector<std::string> Device_Namen() const;

  // Writes Device_Namen() to device_names.txt, lines ended by CR LF. False,
  // with a message in `meldungen`, when the file cannot be written.
  bool Device_Namen_schreiben(const std::filesystem::path& programmverzeichnis,
                              std::vector<std::string>& meldungen) const;
};

}  // namespace tivora
