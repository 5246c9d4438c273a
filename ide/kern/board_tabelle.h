// The board table "board_array.txt" in tv_device: the ready-made boards the
// new-program dialog offers, each with its controller, its ready program in
// tv_templates and its picture in tv_device/picture.
//
// The table uses the line syntax of the data tables, with one difference:
// no key opens a record. Every key line sets its field of the record being
// filled, and the IMG line closes that record, so each board's lines end
// with its IMG line. Board 0, the first board of the file, stands for no
// board at all: a freely chosen controller and a generated skeleton program.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tivora {

// One board, one record of the table.
struct Board_Array_Record {
  std::string BEZ;  // board name: entry of the board list
  std::string BEM;  // remark, kept with the board
  std::string PAS;  // controller name as written in the DEVICE clause
  std::string DAT;  // ready program in tv_templates
  std::string IMG;  // picture in tv_device/picture; its line closes the record
};

class Board_Tabelle {
 public:
  static constexpr int32_t Kapazitaet = 101;  // boards the table holds

  std::array<Board_Array_Record, Kapazitaet> Board_Array{};
  int32_t Board_Anzahl = 0;  // boards read

  // datenordner/tv_device/board_array.txt
  static std::filesystem::path Tabellenpfad(const std::filesystem::path& datenordner);

  // Reads the table anew: every field of every record starts empty, so a
  // board without a DAT or PAS line never keeps a value of an earlier
  // reading. A missing or unreadable file leaves no board. Key lines after
  // the 101st IMG line and every line after END are not read. The messages
  // (the closing one counts the boards) are appended to `meldungen`.
  void Boards_einlesen(const std::filesystem::path& datenordner,
                       std::vector<std::string>& meldungen);
};

}  // namespace tivora
