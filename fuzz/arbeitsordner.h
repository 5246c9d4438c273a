// A temporary folder of one fuzz process (or one test) that the runs write
// their files into and empty again; removed with everything in it when the
// object goes. Nothing a run writes lands outside it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace tivora::fuzz {

class Arbeitsordner {
 public:
  Arbeitsordner() {
    namespace fs = std::filesystem;
    std::string muster = (fs::temp_directory_path() / "tivora_fuzz_XXXXXX").string();
    if (mkdtemp(muster.data()) != nullptr) pfad_ = muster;
  }
  ~Arbeitsordner() {
    std::error_code ec;
    if (!pfad_.empty()) std::filesystem::remove_all(pfad_, ec);
  }
  Arbeitsordner(const Arbeitsordner&) = delete;
  Arbeitsordner& operator=(const Arbeitsordner&) = delete;

  const std::filesystem::path& pfad() const { return pfad_; }

  // Removes everything in the folder (a run may leave files and folders).
  void leeren() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(pfad_, ec), ende; !ec && it != ende; it.increment(ec))
      fs::remove_all(it->path(), ec);
  }

 private:
  std::filesystem::path pfad_;
};

}  // namespace tivora::fuzz
