// Text files as line lists. Bytes pass through unchanged (a Windows-1252
// source stays Windows-1252); only line ends and a UTF-8 byte-order mark at
// the start are interpreted.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tivora::plattform {

// Reads a file into lines split at CR LF, LF or CR. A UTF-8 byte-order mark
// at the start is dropped. False when the file cannot be read.
bool Textdatei_lesen(const std::filesystem::path& pfad, std::vector<std::string>& zeilen);

// Splits a text the same way Textdatei_lesen splits a file.
std::vector<std::string> Text_in_Zeilen(std::string_view text);

// Writes lines, each ended by LF. False when the file cannot be written.
bool Textdatei_schreiben(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen);

}  // namespace tivora::plattform
