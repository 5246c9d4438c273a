// Text files as line lists. Bytes pass through unchanged (a Windows-1252
// source stays Windows-1252); only line ends and a UTF-8 byte-order mark at
// the start are interpreted.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tivora::plattform {

// Largest text file that is read. A source file of 10,000 lines stays far
// below it; larger files (a sparse file, a file of the system that never
// ends) are refused before they can exhaust memory or time.
inline constexpr std::size_t MAX_TEXTDATEI_BYTES = 64 * 1024 * 1024;

enum class Leseergebnis {
  gelesen,
  nicht_lesbar,  // missing, a folder, no access or a read error
  zu_gross,      // more than MAX_TEXTDATEI_BYTES (or the limit asked for)
};

// Reads a whole file as it is, at most `grenze` + 1 bytes whatever size the
// file claims (more is `zu_gross`). On failure `inhalt` is left empty.
Leseergebnis Datei_einlesen(const std::filesystem::path& pfad, std::string& inhalt,
                            std::size_t grenze = MAX_TEXTDATEI_BYTES);

// Reads a file into lines split at CR LF, LF or CR. A UTF-8 byte-order mark
// at the start is dropped. Reads at most MAX_TEXTDATEI_BYTES + 1 bytes,
// whatever size the file claims; on failure the lines are left empty.
Leseergebnis Textdatei_einlesen(const std::filesystem::path& pfad, std::vector<std::string>& zeilen);

// As Textdatei_einlesen; false when the file was not read.
bool Textdatei_lesen(const std::filesystem::path& pfad, std::vector<std::string>& zeilen);

// Splits a text the same way Textdatei_lesen splits a file.
std::vector<std::string> Text_in_Zeilen(std::string_view text);

// Writes lines, each ended by LF, through a temporary file that is renamed
// onto the target (see ausgabedatei.h). False when the file cannot be
// written; an old file at the target then stays as it was, and
// `fehlernummer`, when given, receives the reason as an errno value.
bool Textdatei_schreiben(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen,
                         int* fehlernummer = nullptr);

}  // namespace tivora::plattform
