// The program folder: the folder of the running executable, which holds the
// data folders (tv_device, tv_asm_up, tv_assembler, ...) beside it.
#pragma once

#include <filesystem>

namespace tivora::plattform {

// The folder of the running program. The environment variable
// TIVORA_PROGRAMMVERZEICHNIS overrides it (used by tests that lay out a
// folder of their own).
std::filesystem::path Programmverzeichnis();

}  // namespace tivora::plattform
