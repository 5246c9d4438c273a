// Whether the images the assembler wrote read whole. The assembler does not
// check its own writes: on a full disk it ends with success and leaves a
// ".hex" cut anywhere, even inside a record. An image is taken only when
// every line is a well-formed Intel HEX record with its checksum, the end
// record comes last, and its data bytes agree with what the assembler
// reported for its segment.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivora {

// The segment sizes the assembler reports at its end
// ("Code      :         2 words (4 bytes)", "EEPROM    :         3 bytes");
// absent where its output does not hold the line.
struct Segment_Groessen {
  std::optional<std::size_t> Code_Bytes;
  std::optional<std::size_t> EEPROM_Bytes;
};
Segment_Groessen Segment_Groessen_lesen(const std::vector<std::string>& ausgabe);

// An Intel HEX text checked record by record: the data bytes it holds when
// it reads whole, otherwise what is wrong with it in German ("die
// Pruefsumme in Zeile 3 stimmt nicht").
struct HEX_Befund {
  std::size_t Daten_Bytes = 0;
  std::string Fehler;  // empty: the text reads whole
};
HEX_Befund HEX_Text_pruefen(std::string_view text);

// The data bytes an image must hold: from `mindestens` to `hoechstens`.
struct Abbild_Groesse {
  std::size_t mindestens = 0;
  std::size_t hoechstens = std::numeric_limits<std::size_t>::max();
};

// Checks the image file `datei` that is to take the place of `ziel`: whole,
// and holding as many data bytes as `groesse` allows. An empty file passes
// only with `leer_erlaubt` (an EEPROM image of a program without EEPROM
// data). Empty when it can be taken, otherwise the reason, which names
// `ziel`.
std::string Abbild_pruefen(const std::filesystem::path& datei, const std::filesystem::path& ziel,
                           Abbild_Groesse groesse, bool leer_erlaubt);

// Checks the flash image `datei` that is to be written into a controller
// before the programming tool reads it: it is there, is a file that can be
// read, and reads whole (any number of data bytes). Empty when it can be
// written, otherwise the reason, which names it.
std::string Abbild_zum_Schreiben_pruefen(const std::filesystem::path& datei);

// Checks the ".hex" and ".eep" the assembler wrote (`hex`, `eep`, which are
// to take the places of `hex_ziel`, `eep_ziel`) against the sizes in its
// output `ausgabe`: the flash image holds exactly the code bytes reported;
// the EEPROM image at most the EEPROM bytes reported, since space reserved
// there (".byte") is counted but not written, and it may be empty only
// where none are reported. Empty when both can be taken, otherwise the
// reason.
std::string Abbilder_pruefen(const std::filesystem::path& hex, const std::filesystem::path& hex_ziel,
                             const std::filesystem::path& eep, const std::filesystem::path& eep_ziel,
                             const std::vector<std::string>& ausgabe);

}  // namespace tivora
