// Where the outside assembler and the files it includes are: the program
// itself, its own folder of device definitions and the folders it searches
// for an included file. The device selection reads the device include from
// there, the assembler run hands the same folders to the assembler.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tivora {

// The assembler program: "avra" found in PATH as an absolute path, or the
// bare name when PATH does not hold it (the run then reports it cannot start).
std::filesystem::path Assembler_Programm();

// The assembler's own folder of device definitions ("m328Pdef.inc", ...),
// beside its installation; empty when none is found.
std::filesystem::path Assembler_Includeordner();

// The folders the assembler run looks in for an included file, in its
// order: the folder of the main source (the run's working folder, which
// the assembler searches first; it is handed the ".asm" file by its bare
// name there, so that it names every file it reports on by its real path),
// the assembler's own folder of device definitions, "tv_assembler" in the
// program folder and that folder's "include".
std::vector<std::filesystem::path> Assembler_Suchordner(const std::filesystem::path& quellordner);

// The file the assembler reads for `.INCLUDE "name"`; empty when none of
// its folders holds it.
std::filesystem::path Include_Datei_finden(std::string_view name, const std::filesystem::path& quellordner);

}  // namespace tivora
