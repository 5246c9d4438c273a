// The program folder: the folder of the running executable, which holds the
// data folders (tv_device, tv_asm_up, tv_assembler, ...) beside it.
#pragma once

#include <filesystem>

namespace tivora::plattform {

// The folder of the running program. The environment variable
// TIVORA_PROGRAMMVERZEICHNIS overrides it (used by tests that lay out a
// folder of their own).
std::filesystem::path Programmverzeichnis();

// Makes `ordner` the program folder of this process from now on, before the
// environment variable and the executable's folder. The development
// environment sets it once at start when it keeps its data in a folder of
// the user's own (the executable's folder being read-only), so the compile
// road reads the same data folders as the windows.
void Programmverzeichnis_setzen(const std::filesystem::path& ordner);

// The folder of the running executable itself, whatever was set.
std::filesystem::path Programmdatei_Ordner();

}  // namespace tivora::plattform
