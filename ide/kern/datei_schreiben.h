// Writing a whole file so that a crash or a full disk never leaves it half
// written: the bytes go to a temporary file beside it, reach the disk, and
// the temporary file is then renamed over the old one (which keeps its
// permissions; a symbolic link keeps pointing at the file it names).
#pragma once

#include <filesystem>
#include <string_view>

namespace tivora {

// False when the file could not be written; an old file is then unchanged.
// A file marked read-only is not written. A file that already holds exactly
// these bytes is left untouched (true, when it could have been written).
bool Datei_sicher_schreiben(const std::filesystem::path& pfad, std::string_view bytes);

}  // namespace tivora
