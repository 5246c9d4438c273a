// Fuse descriptions: per controller a text file in tv_device/fuse (named by
// the FUS field of the controller table) that names every bit of the fuse
// bytes and offers up to three ready-made settings (presets C, D and E),
// and the conversion between a fuse byte and the check list that shows it.
//
// File syntax: lines of four characters or fewer are ignored; characters
// 1 to 3 are the key, character 4 is not examined, the value is the rest of
// the line, unchanged. Keys (upper case, compared exactly):
//   "B" + list + bit   text of one bit; list "H" high, "L" low, "E"
//                      extended fuse, "O" lock byte; bit "0" to "7". The
//                      value "not used" marks a bit that cannot be changed.
//   preset + "BH"/"BL" H or L value of preset "C", "D" or "E": two
//                      hexadecimal digits, anything else makes it invalid
//   preset + "TC"      caption of its button, 1 to 29 characters
//   preset + "T1".."T4" text lines, 1 to 29 characters
//   preset + "IN"      image index, one digit
// Caption and texts are taken only while the preset's H value is valid, so
// its BH line comes first. Other lines are ignored; later lines overwrite
// earlier ones.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/controller_tabelle.h"

namespace tivora {

// The four check lists of the fuse page.
enum class Fuse_Liste : int32_t {
  H = 0,     // "Fuse High-Byte"
  L = 1,     // "Fuse Low-Byte"
  E = 2,     // "Fuse Extended-Byte"
  Lock = 3,  // "Lock-Byte"
};
inline constexpr std::size_t FUSE_LISTEN = 4;
inline constexpr std::size_t FUSE_BITS = 8;

// One item of a check list; item i (from 0) stands for bit 7 - i.
struct Fuse_Eintrag {
  std::string Text;
  bool Aktiv = false;  // false: the bit is not used and cannot be toggled

  bool operator==(const Fuse_Eintrag&) const = default;
};
using Fuse_Eintraege = std::array<Fuse_Eintrag, FUSE_BITS>;

// The check marks of a list: a checked item means the bit is 0 (programmed).
using Fuse_Haken = std::array<bool, FUSE_BITS>;

// Item i is checked exactly when bit 7 - i of `byte` is 0.
Fuse_Haken Fuse_Byte_in_Liste(uint8_t byte);
// The byte whose bit 7 - i is 1 exactly when item i is unchecked.
uint8_t Fuse_Byte_aus_Liste(const Fuse_Haken& haken);
// Exactly two hexadecimal digits (either case); nothing otherwise.
std::optional<uint8_t> Fuse_Byte_lesen(std::string_view text);

// Every item of the four lists gets an empty text and is disabled.
void Fuse_Listen_leeren(std::array<Fuse_Eintraege, FUSE_LISTEN>& listen);

// One preset.
struct REC_Button_Fuses {
  uint8_t H = 0xFF;
  uint8_t L = 0xFF;
  bool H_gueltig = false;
  bool L_gueltig = false;
  std::string Caption;
  std::array<std::string, 4> T;  // T1 to T3 are shown, T4 is kept
  int32_t Bild_Index = 0;

  bool operator==(const REC_Button_Fuses&) const = default;
};

inline constexpr std::size_t FUSE_PRESETS = 3;  // C, D, E
inline constexpr char PRESET_BUCHSTABEN[FUSE_PRESETS] = {'C', 'D', 'E'};

// A preset before any file is read: captions "Original Fuses",
// "Fuses Board", "Fuses Board 2"; values $FF, not valid.
REC_Button_Fuses Preset_Vorgabe(std::size_t preset);

// What a description file gave.
struct Fuse_Info {
  // A constructor of its own and no "{}" for the lists: clang 14 crashes on
  // the list-initialisation of an array of such arrays. Every item is empty
  // and disabled by its member initialisers.
  Fuse_Info() {}
  std::array<Fuse_Eintraege, FUSE_LISTEN> Listen;
  std::array<REC_Button_Fuses, FUSE_PRESETS> Button_Fuses{
      Preset_Vorgabe(0), Preset_Vorgabe(1), Preset_Vorgabe(2)};
};

// Evaluates the lines of a description into `info` (which keeps what no
// line mentions). `bilder_anzahl` is the number of images a preset may
// name; a higher index becomes 0.
void Fuse_Zeilen_auswerten(const std::vector<std::string>& zeilen, Fuse_Info& info,
                           int32_t bilder_anzahl);

// programmverzeichnis/tv_device/fuse/<FUS>
std::filesystem::path Fuse_Datei_Pfad(const std::filesystem::path& programmverzeichnis,
                                      const ATMEGA_Array_Record& controller);

// The description of `controller` (nullptr: none selected): presets reset,
// lists emptied, then the file read. Without a controller, without FUS or
// without the file a message goes to `meldungen` and the lists stay empty.
Fuse_Info Fuse_Info_laden(const ATMEGA_Array_Record* controller,
                          const std::filesystem::path& programmverzeichnis,
                          std::vector<std::string>& meldungen, int32_t bilder_anzahl = 1);

// A preset can be shown and written: both of its values are valid (a
// missing L value must not be written as $FF).
bool Preset_gueltig(const REC_Button_Fuses& p);
// Which presets the page shows: C when valid, D when valid and C is shown,
// E when valid and D is shown.
std::array<bool, FUSE_PRESETS> Presets_gezeigt(const Fuse_Info& info);
// The first label of a preset: "H=D9H  L=FFH".
std::string Preset_Werte_Text(const REC_Button_Fuses& p);

}  // namespace tivora
