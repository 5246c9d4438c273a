// Writing a whole file so that a crash or a full disk never leaves it half
// written: the bytes go to a temporary file beside it, reach the disk, and
// the temporary file is then renamed over the old one (which keeps its
// permissions; a symbolic link keeps pointing at the file it names).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>


namespace tivora {

// False when the file could not be written; an old file is then unchanged
// and `fehlernummer`, when given, receives the reason as an errno value
// (EACCES for a file marked read-only). A file marked read-only is not
// written. A file that already holds exactly these bytes is left untouched
// (true, when it could have been written).
bool Datei_sicher_schreiben(const std::filesystem::path& pfad, std::string_view bytes, int* fehlernummer = nullptr);

// Whether Datei_sicher_schreiben could replace the file now: 0 when it
// could, otherwise the reason as an errno value (the file marked read-only
// or not ours to write, a folder that takes no new file, a read-only mount).
int Schreibhindernis(const std::filesystem::path& pfad);

// Whether a new file can be made beside `pfad` (in its folder): 0 when it
// can, otherwise the reason as an errno value.
int Ordner_Schreibhindernis(const std::filesystem::path& pfad);

}  // namespace tivora
